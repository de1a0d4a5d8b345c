#include "platform/instrument/StoredSystemSettings.h"

#include "components/ComponentRegistry.h"
#include "components/InstrumentLink.h"
#include "components/InstrumentSystem.h"
#include "components/Registry.h"

std::shared_ptr<SystemSettings> StoredSystemSettings()
{
    auto settings = std::make_shared<SystemSettings>();
    const auto registry = New<Registry>();
    const QString text = registry->Get(Settings::SimulationMode);
    if (text.trimmed().isEmpty())
        return settings;
    const std::optional<bool> simulated = registry->GetBoolean(Settings::SimulationMode);
    if (!simulated)
        throw ComError(InstrumentLinkError::InvalidSetting, QStringLiteral("InstrumentSystem"),
                       QStringLiteral("The setting %1 in section %2 is \"%3\"; it must be True "
                                      "(a simulated instrument) or False (the serial line).")
                           .arg(QString::fromLatin1(Settings::SimulationMode.key),
                                QString::fromLatin1(Settings::SimulationMode.section), text));
    settings->SimulationMode = *simulated;
    return settings;
}
