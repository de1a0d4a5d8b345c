/*
 * A text box that starts as a QLineEdit and switches for good to a QPlainTextEdit once MultiLine
 * is set; every property checks m_multiLine to choose which editor to use. m_settingText marks
 * text the program puts in, so MaxLength cuts only what the operator types. Change is raised for
 * both. A selection made while the window is inactive is kept and restored when the window comes
 * back, and a selection made in GotFocus survives the click that brought focus.
 */
#include "platform/controls/TextBox.h"

#include "platform/controls/VbError.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>

namespace {

// QLineEdit's own ceiling, used for "no limit".
constexpr qint32 UnlimitedLength = 32767;

} // namespace

TextBox::TextBox(ControlContainer *container, const QString &name, qint16 index)
    : Control(container, name, index), m_line(new QLineEdit(containerArea()))
{
    initColors(vbWindowBackground, vbWindowText);
    // Starts with no limit, and applyMaxLength later lowers it to the chosen one.
    m_line->setMaxLength(UnlimitedLength);
    connect(m_line, &QLineEdit::textChanged, this, &TextBox::textChanged);
    attachWidget(m_line);
}

TextBox::~TextBox()
{
    // The single-line editor stays behind, hidden, once the box became multi-line.
    if (m_multiLine)
        delete m_line;
}

QString TextBox::Text() const
{
    return m_multiLine ? m_multiLine->toPlainText() : m_line->text();
}

void TextBox::setText(const QString &text)
{
    // The flag is reset when the function returns, so textChanged sees program text for this call
    // only.
    QScopedValueRollback<bool> setting(m_settingText, true);
    if (m_multiLine) {
        // Equal text is not set again, so no Change is raised for it.
        if (text != m_multiLine->toPlainText())
            m_multiLine->setPlainText(text);
        return;
    }
    // The line editor's limit is raised before setText so Qt does not cut the text. It is lowered
    // after, to the larger of MaxLength and the text's length. With MaxLength 5 and "abcdefgh",
    // the limit becomes 8; with MaxLength 5, "abc" and an old limit of 32767, setText runs first
    // and the limit then drops to 5.
    const qint32 limit = m_maxLength > 0 ? m_maxLength : UnlimitedLength;
    const int wanted = qMax(static_cast<int>(limit), static_cast<int>(text.size()));
    if (wanted > m_line->maxLength())
        m_line->setMaxLength(wanted);
    m_line->setText(text);
    if (m_line->maxLength() != wanted)
        m_line->setMaxLength(wanted);
    // A box the operator is not typing in shows where its text starts, not where it ends.
    if (!m_line->hasFocus())
        m_line->setCursorPosition(0);
}

void TextBox::textChanged()
{
    // Only operator edits are held to MaxLength.
    if (!m_settingText)
        applyMaxLength();
    emit Change();
}

void TextBox::setMaxLength(qint32 maxLength)
{
    if (maxLength < 0)
        RaiseVbError(VbError::InvalidPropertyValue, Name() + QStringLiteral(".MaxLength"));
    m_maxLength = maxLength;
    applyMaxLength();
}

// The box never cuts text the program put in: while that text is longer than the limit the
// box holds it whole and takes no longer text; once the operator shortens it the limit applies.
void TextBox::applyMaxLength()
{
    const qint32 limit = m_maxLength > 0 ? m_maxLength : UnlimitedLength;
    if (m_multiLine) {
        const QString text = m_multiLine->toPlainText();
        // QPlainTextEdit has no length limit, so over-long text is cut here. The caret is clamped:
        // with a 10-character limit and the caret at 14, the text keeps 10 characters and the
        // caret moves to 10.
        if (m_maxLength > 0 && text.size() > limit) {
            QTextCursor cursor = m_multiLine->textCursor();
            const int position = qMin(cursor.position(), limit);
            m_multiLine->setPlainText(text.left(limit));
            cursor = m_multiLine->textCursor();
            cursor.setPosition(position);
            m_multiLine->setTextCursor(cursor);
        }
        return;
    }
    const int held = static_cast<int>(m_line->text().size());
    // The limit never drops below what the box already holds. After the operator shortens an
    // 8-character text to 6 with MaxLength 5, the limit becomes 6.
    const int wanted = qMax(static_cast<int>(limit), held);
    if (m_line->maxLength() == wanted)
        return;
    // The caret and the selection are read before setMaxLength and put back after it, so a limit
    // change while typing leaves them where the operator had them.
    const int cursor = m_line->cursorPosition();
    const int selectionStart = m_line->selectionStart();
    const int selectionLength = static_cast<int>(m_line->selectedText().size());
    m_line->setMaxLength(wanted);
    // selectionStart is -1 when nothing is selected, and then only the caret is put back.
    if (selectionStart >= 0)
        m_line->setSelection(selectionStart, selectionLength);
    else
        m_line->setCursorPosition(cursor);
}

void TextBox::setLocked(bool locked)
{
    // Stored so that a multi-line editor made later starts locked as well.
    m_locked = locked;
    if (m_multiLine)
        m_multiLine->setReadOnly(locked);
    else
        m_line->setReadOnly(locked);
}

void TextBox::setPasswordChar(const QString &passwordChar)
{
    // Only the first character is stored. Qt's password mode draws its own mask, so the character
    // only decides whether text is masked.
    m_passwordChar = passwordChar.left(1);
    m_line->setEchoMode(m_passwordChar.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
}

void TextBox::setAlignment(qint16 alignment)
{
    if (alignment < vbLeftJustify || alignment > vbCenter)
        RaiseVbError(VbError::InvalidPropertyValue, Name() + QStringLiteral(".Alignment"));
    m_alignment = alignment;
    m_line->setAlignment(Qt::AlignVCenter | horizontalAlignment(alignment));
}

void TextBox::setMultiLine(bool multiLine)
{
    // Setting the current value again does nothing, and only the change from single-line to
    // multi-line is allowed.
    if (multiLine == MultiLine())
        return;
    if (!multiLine) {
        RaiseVbError(VbError::InvalidPropertyValue,
                     Name() + QStringLiteral(".MultiLine is a design setting"));
    }
    // The text and the lock carry over. The old editor is hidden but kept, since the destructor
    // deletes it.
    const QString text = m_line->text();
    m_multiLine = new QPlainTextEdit(containerArea());
    m_multiLine->setPlainText(text);
    m_multiLine->setReadOnly(m_locked);
    // Tab moves to the next control instead of typing a tab character.
    m_multiLine->setTabChangesFocus(true);
    connect(m_multiLine, &QPlainTextEdit::textChanged, this, &TextBox::textChanged);
    m_line->hide();
    attachWidget(m_multiLine);
    // A QPlainTextEdit gets its mouse events on its viewport, so that is the widget watched.
    watchWidget(m_multiLine->viewport());
}

void TextBox::applyColors()
{
    setPaletteColors({QPalette::Base}, {QPalette::Text}, false);
    if (!widget())
        return;
    // A disabled box shows so: greyed ground and text, whatever colours the screen gave it.
    QPalette palette = widget()->palette();
    // Only the Disabled colour group is set, so an enabled box keeps the colours it was given.
    palette.setColor(QPalette::Disabled, QPalette::Base, ToQColor(vbButtonFace));
    palette.setColor(QPalette::Disabled, QPalette::Text, ToQColor(vbGrayText));
    widget()->setPalette(palette);
}

bool TextBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_line) {
        switch (event->type()) {
        case QEvent::FocusIn: {
            // Focus reached by a click is recorded for the press and release below. A window
            // coming back restores the kept selection, and any other entry drops it.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            m_enteredByPress = reason == Qt::MouseFocusReason;
            if (reason == Qt::ActiveWindowFocusReason)
                restoreKeptSelection();
            m_keptSelection.reset();
            break;
        }
        case QEvent::FocusOut:
            m_enteredByPress = false;
            // Only losing focus because the window went inactive keeps the selection; moving to
            // another control does not.
            if (static_cast<QFocusEvent *>(event)->reason() == Qt::ActiveWindowFocusReason)
                keepSelection();
            break;
        case QEvent::MouseButtonPress:
            // GotFocus has run by now; the press is about to place the caret.
            if (m_enteredByPress) {
                // This records whatever GotFocus selected before the click moves the caret.
                m_entrySelStart = SelStart();
                m_entrySelLength = SelLength();
            }
            break;
        case QEvent::MouseButtonRelease:
            if (m_enteredByPress) {
                m_enteredByPress = false;
                // If the click wiped a selection made in GotFocus, it is put back. For example,
                // all 8 characters selected, then a click at 3, gives 0 and 8 again. A drag that
                // made its own selection is left alone.
                if (m_entrySelLength > 0 && !m_line->hasSelectedText())
                    m_line->setSelection(m_entrySelStart, m_entrySelLength);
            }
            break;
        default:
            break;
        }
    }
    // Every event still goes on to Control's filter, these included.
    return Control::eventFilter(watched, event);
}

qint32 TextBox::SelStart() const
{
    if (m_multiLine)
        return m_multiLine->textCursor().selectionStart();
    // With nothing selected, SelStart is the caret position.
    return m_line->hasSelectedText() ? m_line->selectionStart() : m_line->cursorPosition();
}

qint32 TextBox::SelLength() const
{
    if (m_multiLine) {
        const QTextCursor cursor = m_multiLine->textCursor();
        return cursor.selectionEnd() - cursor.selectionStart();
    }
    return static_cast<qint32>(m_line->selectedText().size());
}

QString TextBox::SelText() const
{
    // QTextCursor returns line breaks as U+2029, and they are given back as '\n'.
    if (m_multiLine)
        return m_multiLine->textCursor().selectedText().replace(QChar::ParagraphSeparator, '\n');
    return m_line->selectedText();
}

void TextBox::setSelStart(qint32 start)
{
    if (start < 0)
        RaiseVbError(VbError::InvalidPropertyValue, Name() + QStringLiteral(".SelStart"));
    // Setting SelStart makes the selection empty at that position.
    select(start, 0);
}

void TextBox::setSelLength(qint32 length)
{
    if (length < 0)
        RaiseVbError(VbError::InvalidPropertyValue, Name() + QStringLiteral(".SelLength"));
    // Setting SelLength keeps the current start.
    select(SelStart(), length);
}

void TextBox::select(qint32 start, qint32 length)
{
    // Out-of-range values are clamped, not refused: in a 5-character text, select(7, 3) puts the
    // caret at 5, and select(2, 10) selects 3 characters.
    const auto size = static_cast<qint32>(Text().size());
    const qint32 from = qMin(start, size);
    const qint32 count = qMin(length, size - from);
    if (m_multiLine) {
        QTextCursor cursor = m_multiLine->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(from + count, QTextCursor::KeepAnchor);
        m_multiLine->setTextCursor(cursor);
    } else if (count > 0) {
        m_line->setSelection(from, count);
    } else {
        m_line->setCursorPosition(from);
    }
    // Chosen by the program while its window is not the active one: kept for when it is.
    if (!m_multiLine && !m_line->hasFocus())
        keepSelection();
}

void TextBox::keepSelection()
{
    // Cleared first, so a call with nothing selected forgets an older kept selection.
    m_keptSelection.reset();
    if (!m_multiLine && m_line->hasSelectedText())
        m_keptSelection =
            KeptSelection{m_line->selectionStart(),
                          static_cast<qint32>(m_line->selectedText().size()), m_line->text()};
}

// Only while the text is still the one it was selected in, and nothing is selected now.
void TextBox::restoreKeptSelection()
{
    if (m_keptSelection && !m_line->hasSelectedText() && m_line->text() == m_keptSelection->text)
        m_line->setSelection(m_keptSelection->start, m_keptSelection->length);
}

void TextBox::setSelText(const QString &text)
{
    QScopedValueRollback<bool> setting(m_settingText, true);
    if (m_multiLine) {
        // insertText replaces the selection, or inserts at the caret when nothing is selected.
        m_multiLine->textCursor().insertText(text);
        return;
    }
    const QString current = m_line->text();
    const qint32 start = SelStart();
    // For "hello" with SelStart 1 and SelLength 3, "X" gives "hXo" and the caret ends at 2. Going
    // through setText means MaxLength does not cut the result.
    const QString replaced = current.left(start) + text + current.mid(start + SelLength());
    setText(replaced);
    m_line->setCursorPosition(static_cast<int>(start + text.size()));
}
