#pragma once

#include <QString>
#include <memory>

class Database;

// The program's settings and database in folders of their own, as its first start makes them,
// for the program itself to run on a serial instrument at 9600 baud: the environment names the
// folders, and the database stays open as the current one, with the store's components
// registered, while the test or the benchmark adds the entries the instrument will finish.
class SerialLab
{
public:
    // Makes them under the root, each time under a new one for a run of its own; what failed,
    // empty when all is made.
    QString Prepare(const QString &root);
    // Points the program's serial line at the device.
    void UseDevice(const QString &device) const;
    // Lets go of the database, for a program alone to open.
    void CloseDatabase();

    QString SettingsFolder() const { return m_settings; }
    QString DataFolder() const { return m_data; }
    QString DatabasePath() const { return m_data + QStringLiteral("/tessaryn.db"); }
    QString JournalPath() const { return m_data + QStringLiteral("/received.journal"); }
    // Until CloseDatabase.
    Database &OpenDatabase() const { return *m_database; }
    // The newest TSH kit lot, which the samples' results name.
    qint32 KitLot() const { return m_kitLot; }
    // The lines waiting in the journal.
    qsizetype Waiting() const;

private:
    QString m_settings;
    QString m_data;
    std::shared_ptr<Database> m_database;
    qint32 m_kitLot = 0;
};
