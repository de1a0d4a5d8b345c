#include "platform/controls/PickerPanel.h"

#include "platform/controls/Twips.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

namespace {

struct LocaleIdEntry
{
    qint32 lLocaleID;
    QLocale::Language language;
    QLocale::Territory territory;
};

constexpr std::array<LocaleIdEntry, 10> LocaleIds = {{
    {1033, QLocale::English, QLocale::UnitedStates},
    {1036, QLocale::French, QLocale::France},
    {1031, QLocale::German, QLocale::Germany},
    {1040, QLocale::Italian, QLocale::Italy},
    {2070, QLocale::Portuguese, QLocale::Portugal},
    {1034, QLocale::Spanish, QLocale::Spain},
    {1045, QLocale::Polish, QLocale::Poland},
    {1055, QLocale::Turkish, QLocale::Turkey},
    {2052, QLocale::Chinese, QLocale::China},
    {1049, QLocale::Russian, QLocale::Russia},
}};

} // namespace

PickerPanel::PickerPanel(QWidget *parent, QWidget *content)
    : QWidget(parent),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    auto *layout = new QVBoxLayout(this);
    content->setParent(this);
    layout->addWidget(content, 1);
    layout->addWidget(m_buttons);
    setAutoFillBackground(true);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &PickerPanel::accepted);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &PickerPanel::cancelled);
    // The desktop's sizes, which the display scale then grows.
    for (const QToolButton *button : findChildren<QToolButton *>())
        m_designIconSize = m_designIconSize.expandedTo(button->iconSize());
    for (const QAbstractButton *button : m_buttons->buttons())
        m_designButtonSize = m_designButtonSize.expandedTo(button->sizeHint());
}

// The picker stands where a dialog would: Escape leaves it as its Cancel does.
void PickerPanel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        emit cancelled();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PickerPanel::spreadFont()
{
    // A calendar's month and year buttons hold a bold font of their own, set when it was made,
    // and its arrows a picture of the desktop's size; the OK and Cancel buttons keep the
    // desktop's smallest size. All of them grow with the display as the panel's font does.
    const QFont shown = font();
    QFont bold = shown;
    bold.setBold(true);
    for (QToolButton *button : findChildren<QToolButton *>()) {
        button->setFont(bold);
        button->setIconSize(m_designIconSize * DisplayScale());
    }
    for (QAbstractButton *button : m_buttons->buttons()) {
        button->setFont(shown);
        button->setMinimumSize(m_designButtonSize * DisplayScale());
    }
}

QLocale LocaleOfLocaleID(qint32 lLocaleID)
{
    for (const LocaleIdEntry &entry : LocaleIds) {
        if (entry.lLocaleID == lLocaleID)
            return QLocale(entry.language, entry.territory);
    }
    return QLocale(QLocale::English, QLocale::UnitedStates);
}
