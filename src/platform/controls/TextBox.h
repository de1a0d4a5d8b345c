#pragma once

#include "platform/controls/Control.h"

#include <optional>

class QLineEdit;
class QPlainTextEdit;

// A text entry box. KeyPress sees each typed character and may discard or change it; text
// that the program sets is taken as it is (neither filtered nor cut to MaxLength), while the
// operator cannot type or paste beyond MaxLength. Change runs after every change of the text,
// by the operator or by the program. A selection that GotFocus makes stands whether the box was
// entered by Tab or by a click (a click that drags selects what it dragged over instead).
class TextBox : public Control
{
    Q_OBJECT

public:
    TextBox(ControlContainer *container, const QString &name, qint16 index = -1);
    ~TextBox() override;

    ControlKind Kind() const override { return ControlKind::TextBox; }

    QString Text() const;
    void setText(const QString &text);
    // 0 means no limit.
    qint32 MaxLength() const { return m_maxLength; }
    void setMaxLength(qint32 maxLength);
    // A locked box shows its text and lets the operator select it, but not change it.
    bool Locked() const { return m_locked; }
    void setLocked(bool locked);
    // A non-empty character hides the text as a password.
    QString PasswordChar() const { return m_passwordChar; }
    void setPasswordChar(const QString &passwordChar);
    // A multi-line box wraps its text and takes Enter as a new line (a design setting: set it
    // before the form loads).
    bool MultiLine() const { return m_multiLine != nullptr; }
    void setMultiLine(bool multiLine);
    // vbLeftJustify, vbRightJustify or vbCenter.
    qint16 Alignment() const { return m_alignment; }
    void setAlignment(qint16 alignment);

    // Selection, counted in characters from 0; a length beyond the text stops at its end.
    qint32 SelStart() const;
    void setSelStart(qint32 start);
    qint32 SelLength() const;
    void setSelLength(qint32 length);
    QString SelText() const;
    void setSelText(const QString &text);

signals:
    void Change();

protected:
    bool canTakeFocus() const override { return true; }
    void applyColors() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct KeptSelection
    {
        qint32 start;
        qint32 length;
        QString text;
    };

    void select(qint32 start, qint32 length);
    void textChanged();
    void applyMaxLength();
    void keepSelection();
    void restoreKeptSelection();

    QLineEdit *m_line;
    QPlainTextEdit *m_multiLine = nullptr;
    qint32 m_maxLength = 0;
    bool m_locked = false;
    QString m_passwordChar;
    qint16 m_alignment = vbLeftJustify;
    bool m_settingText = false;
    // The box took the focus from a mouse press: the selection its GotFocus made, which the
    // press would otherwise drop for a caret where it landed.
    bool m_enteredByPress = false;
    qint32 m_entrySelStart = 0;
    qint32 m_entrySelLength = 0;
    // The selection of a box whose window is not the active one: a desktop's edit box keeps it
    // until the keyboard comes back (a value a screen selected whole is replaced by what is typed
    // next), where Qt drops it when the window is activated and let go again before the box has
    // the focus back.
    std::optional<KeptSelection> m_keptSelection;
};
