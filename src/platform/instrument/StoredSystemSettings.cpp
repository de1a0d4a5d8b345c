/*
 * Reads the simulator and system settings through a new Registry instance for each call. A value
 * that cannot be understood goes to RefuseSetting, which throws InvalidSetting naming the key, the
 * section and the text found there. ReadStoredDisplayFormats copies the three display formats from
 * the collab settings and then closes them.
 */
#include "platform/instrument/StoredSystemSettings.h"

#include "components/ComponentRegistry.h"
#include "components/InstrumentLink.h"
#include "components/InstrumentSystem.h"
#include "components/OutsideText.h"
#include "components/Registry.h"
#include "components/WorklistData.h"

namespace {

[[noreturn]] void RefuseSetting(const RegistrySetting &setting, const QString &sText,
                                const QString &sAllowed)
{
    throw ComError(InstrumentLinkError::InvalidSetting, QStringLiteral("InstrumentSystem"),
                   QStringLiteral("The setting %1 in section %2 is \"%3\"; it must be %4.")
                       .arg(QString::fromLatin1(setting.key), QString::fromLatin1(setting.section),
                            ShownOutsideText(sText), sAllowed));
}

} // namespace

std::shared_ptr<SystemSettings> StoredSystemSettings()
{
    auto settings = std::make_shared<SystemSettings>();
    const auto registry = New<Registry>();
    const QString text = registry->Get(Settings::SimulationMode);
    // A blank value returns the settings as SystemSettings sets them by default.
    if (text.trimmed().isEmpty())
        return settings;
    // GetBoolean gives no value for text it cannot read as a boolean; the untrimmed text is
    // reported.
    const std::optional<bool> simulated = registry->GetBoolean(Settings::SimulationMode);
    if (!simulated)
        RefuseSetting(Settings::SimulationMode, text,
                      QStringLiteral("True (a simulated instrument) or False (the serial line)"));
    settings->SimulationMode = *simulated;
    return settings;
}

void ReadStoredDisplayFormats(SystemSettings &settings)
{
    const auto stored = New<CollabFactory>()->GetCollabSettings();
    settings.DateFormat = stored->DateFormat();
    settings.TimeFormat = stored->TimeFormat();
    settings.NumberFormat = stored->NumberFormat();
    // The settings object is closed once the three formats have been copied.
    stored->Close();
}

RunSpeed StoredRunSpeed()
{
    const QString text = New<Registry>()->Get(Settings::SimulatorSpeed);
    const QString value = text.trimmed();
    if (value.isEmpty() || value.compare(QLatin1String("RealTime"), Qt::CaseInsensitive) == 0)
        return RunSpeed::RealTime;
    if (value.compare(QLatin1String("NoWait"), Qt::CaseInsensitive) == 0)
        return RunSpeed::NoWait;
    // RefuseSetting never returns, so the function needs no return after it.
    RefuseSetting(Settings::SimulatorSpeed, text,
                  QStringLiteral("RealTime (a cycle every two seconds) or NoWait (no waiting)"));
}

QString StoredKeptReagentsFile()
{
    // The path is returned as stored, untrimmed; an empty value means no counts are kept.
    return New<Registry>()->Get(Settings::SimulatorReagents);
}
