/*
 * Wraps a QComboBox as a list control whose changes made by the program run silently. Each such
 * change of items or choice runs under a signal blocker, so Qt's activated and editTextChanged
 * signals, wired to Click and Change, fire only for the operator. setListIndex then emits Click
 * itself. A QComboBox subclass runs DropDown just before the popup opens, and the line edit, which
 * exists only while the box takes typing, is watched again whenever Style changes.
 */
#include "platform/controls/ComboBox.h"

#include "platform/controls/VbError.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <functional>

namespace {

class DropDownComboBox : public QComboBox
{
public:
    DropDownComboBox(QWidget *parent, std::function<void()> aboutToDrop)
        : QComboBox(parent), m_aboutToDrop(std::move(aboutToDrop))
    {}

    void showPopup() override
    {
        // Runs before the popup is built, so items that a DropDown handler adds are already in the
        // list it shows.
        m_aboutToDrop();
        QComboBox::showPopup();
    }

private:
    std::function<void()> m_aboutToDrop;
};

} // namespace

ComboBox::ComboBox(ControlContainer *container, const QString &name, qint16 index)
    : ListControl(container, name, index),
      m_combo(new DropDownComboBox(containerArea(), [this] { emit DropDown(); }))
{
    initColors(vbWindowBackground, vbWindowText);
    m_combo->setModel(m_model);
    m_combo->setEditable(true);
    // Enter in the edit field does not add the typed text as an item.
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    m_combo->setCurrentIndex(-1);
    connect(m_combo, &QComboBox::activated, this, &Control::Click);
    connect(m_combo, &QComboBox::editTextChanged, this, &ComboBox::Change);
    attachWidget(m_combo);
    // Done after attachWidget, for the line edit that the editable box has made.
    watchLineEdit();
}

void ComboBox::AddItem(const QString &item, std::optional<qint32> index)
{
    const qint32 before = ListIndex();
    const QString editText = m_combo->currentText();
    {
        const QSignalBlocker blocker(m_combo);
        // Blocked so that the add runs neither Click nor Change; -1 stands for no index given.
        m_newIndex = m_items.add(item, index.value_or(-1), m_sorted);
    }
    keepNoChoice(before, editText);
}

// QComboBox chooses the first item that arrives in an empty list; a combo box has no choice
// until one is made.
void ComboBox::keepNoChoice(qint32 before, const QString &editText)
{
    // Acts only when nothing was chosen before the add and Qt then chose an item. Example: with an
    // empty list and "ab" typed, AddItem makes Qt choose the new item, so the choice goes back to
    // -1 and "ab" is written back.
    if (before != -1 || m_combo->currentIndex() == -1)
        return;
    const QSignalBlocker blocker(m_combo);
    m_combo->setCurrentIndex(-1);
    if (m_combo->isEditable())
        m_combo->setEditText(editText);
}

void ComboBox::RemoveItem(qint32 index)
{
    const QSignalBlocker blocker(m_combo);
    const QString editText = m_combo->currentText();
    m_items.remove(index);
    // When the removal leaves no choice, the text the operator typed stays in the field.
    if (m_combo->isEditable() && m_combo->currentIndex() == -1)
        m_combo->setEditText(editText);
}

void ComboBox::Clear()
{
    const QSignalBlocker blocker(m_combo);
    m_items.clear();
    m_combo->setCurrentIndex(-1);
    if (m_combo->isEditable())
        m_combo->clearEditText();
}

qint32 ComboBox::ListIndex() const
{
    return m_combo->currentIndex();
}

void ComboBox::setListIndex(qint32 index)
{
    checkListIndex(index);
    {
        const QSignalBlocker blocker(m_combo);
        m_combo->setCurrentIndex(index);
        if (index == -1 && m_combo->isEditable())
            m_combo->clearEditText();
    }
    // Emitted outside the blocker, once, even when the index did not change.
    emit Click();
}

qint32 ComboBox::IndexOfItemData(qint32 data) const
{
    for (qint32 index = 0; index < ListCount(); ++index) {
        if (ItemData(index) == data)
            return index;
    }
    return -1;
}

void ComboBox::setSorted(bool sorted)
{
    m_sorted = sorted;
    if (!sorted)
        return;
    // Only a real choice is remembered; sorting moves it, so it is found again by its text.
    const QString current = m_combo->currentIndex() >= 0 ? m_combo->currentText() : QString();
    const QSignalBlocker blocker(m_combo);
    m_items.sort();
    m_combo->setCurrentIndex(current.isEmpty() ? -1 : m_items.find(current));
}

QString ComboBox::Text() const
{
    return m_combo->currentText();
}

void ComboBox::setText(const QString &text)
{
    if (m_combo->isEditable()) {
        m_combo->setEditText(text);
        return;
    }
    const qint32 index = m_items.find(text);
    if (index < 0)
        RaiseVbError(VbError::TextReadOnly, Name());
    setListIndex(index);
}

void ComboBox::setStyle(qint16 style)
{
    if (style < vbComboDropdown || style > vbComboDropdownList)
        RaiseVbError(VbError::InvalidPropertyValue, Name() + QStringLiteral(".Style"));
    m_style = style;
    const QSignalBlocker blocker(m_combo);
    const qint32 index = m_combo->currentIndex();
    m_combo->setEditable(style != vbComboDropdownList);
    if (m_combo->isEditable())
        m_combo->setInsertPolicy(QComboBox::NoInsert);
    m_combo->setCurrentIndex(index);
    watchLineEdit();
    applyColors();
}

void ComboBox::watchLineEdit()
{
    if (QLineEdit *edit = m_combo->lineEdit()) {
        edit->setContextMenuPolicy(Qt::PreventContextMenu);
        watchWidget(edit);
    }
}

void ComboBox::applyColors()
{
    setPaletteColors({QPalette::Base, QPalette::Button}, {QPalette::Text, QPalette::ButtonText},
                     false);
}
