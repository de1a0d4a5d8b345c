#pragma once

// What a screen benchmark runs in: its own settings and data folders (set before the
// application is made), a new database made current, the registered services, core and store
// components, the session's string table, formatter and error channel, whose reports the
// counter takes. Undone in reverse when it goes.

#include "BenchDatabase.h"
#include "BenchErrors.h"
#include "components/ComponentRegistry.h"
#include "components/EventChannel.h"
#include "components/Formatter.h"
#include "components/StringTable.h"
#include "core/modMain.h"
#include "platform/services/CoreComponentRegistration.h"
#include "platform/services/RegisterServices.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/RegisterStore.h"

#include <QTemporaryDir>

// Made before the QApplication: the folders the program reads at its start.
class BenchFolders
{
public:
    BenchFolders()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("TESSARYN_SETTINGS_DIR", m_dir.filePath(QStringLiteral("settings")).toUtf8());
        qputenv("TESSARYN_DATA_DIR", m_dir.filePath(QStringLiteral("data")).toUtf8());
    }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

class BenchScreenSession
{
public:
    BenchScreenSession(const BenchFolders &folders, BenchErrors::ErrorCounter &errors)
        : m_database(OpenBenchDatabase(folders.filePath(QStringLiteral("tessaryn.db"))))
    {
        if (!m_database)
            return;
        SetCurrentDatabase(m_database);
        RegisterServiceComponents();
        RegisterCoreComponents();
        RegisterStoreComponents();
        g_objStringTable = New<StringTable>();
        g_objFormatter = New<Formatter>();
        g_objErrorChannel = New<EventChannelFactory>()->GetChannel(1, true, 60);
        m_cookie = g_objErrorChannel->Subscribe(0, &errors);
    }
    ~BenchScreenSession()
    {
        if (!m_database)
            return;
        g_objErrorChannel->Unsubscribe(0, m_cookie);
        g_objErrorChannel.reset();
        g_objFormatter.reset();
        g_objStringTable.reset();
        SetCurrentDatabase(nullptr);
    }
    BenchScreenSession(const BenchScreenSession &) = delete;
    BenchScreenSession &operator=(const BenchScreenSession &) = delete;

    // False when the database could not be made (the reason is on standard error).
    bool IsOpen() const { return m_database != nullptr; }

private:
    std::shared_ptr<Database> m_database;
    qint32 m_cookie = 0;
};
