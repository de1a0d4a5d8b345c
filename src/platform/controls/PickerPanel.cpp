#include "platform/controls/PickerPanel.h"

#include <QDialogButtonBox>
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
}

QLocale LocaleOfLocaleID(qint32 lLocaleID)
{
    for (const LocaleIdEntry &entry : LocaleIds) {
        if (entry.lLocaleID == lLocaleID)
            return QLocale(entry.language, entry.territory);
    }
    return QLocale(QLocale::English, QLocale::UnitedStates);
}
