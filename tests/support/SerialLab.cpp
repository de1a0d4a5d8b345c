/*
 * Sets up the folders, settings and current database that the program finds through the
 * environment, in the order these need: folders and variables first, then the services'
 * registration and the registry saves, then the open database before the store's components
 * register. CloseDatabase clears the current database so that another process can have the file.
 */
#include "support/SerialLab.h"

#include "components/ComponentRegistry.h"
#include "components/Registry.h"
#include "platform/instrument/ReceivedJournal.h"
#include "platform/services/RegisterServices.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/RegisterStore.h"
#include "support/RunSamples.h"

#include <QDir>

QString SerialLab::Prepare(const QString &root)
{
    m_settings = root + QStringLiteral("/settings");
    m_data = root + QStringLiteral("/data");
    if (!QDir().mkpath(m_settings) || !QDir().mkpath(m_data))
        return QStringLiteral("%1 and %2 could not be made").arg(m_settings, m_data);
    qputenv("TESSARYN_SETTINGS_DIR", m_settings.toLocal8Bit());
    qputenv("TESSARYN_DATA_DIR", m_data.toLocal8Bit());
    RegisterServiceComponents();
    const auto registry = New<Registry>();
    registry->Save(Settings::SimulationMode, QStringLiteral("False"));
    registry->Save(Settings::SerialBaudRate, QStringLiteral("9600"));
    // On failure the open's message is the result, and no database has been made current.
    OpenResult opened = Database::open(DatabasePath());
    if (!opened.isOpen())
        return opened.message;
    m_database = std::move(opened.database);
    SetCurrentDatabase(m_database);
    RegisterStoreComponents();
    // Reads through the store's components registered just above.
    m_kitLot = RunSamples::KitLotOf(*m_database, QStringLiteral("TSH"));
    return QString();
}

void SerialLab::UseDevice(const QString &device) const
{
    New<Registry>()->Save(Settings::SerialDevice, device);
}

void SerialLab::CloseDatabase()
{
    SetCurrentDatabase(nullptr);
    // The current database is cleared before the lab's own reference is dropped.
    m_database.reset();
}

qsizetype SerialLab::Waiting() const
{
    // Reads the journal file again on every call.
    return ReceivedJournal(JournalPath()).Read().waiting.size();
}
