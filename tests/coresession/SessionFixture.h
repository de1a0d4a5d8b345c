#pragma once

#include "SessionFakes.h"
#include "components/InstrumentSystem.h"
#include "components/Registry.h"
#include "support/StoreFixture.h"

#include <QStringList>
#include <memory>

// A session's world without hardware: the real services, store, instrument and core components
// on the test's own settings and database, a quiet simulator, and in place of the error monitor
// and the event log two fakes that write what reaches them into one journal.
class SessionFixture : public StoreFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    void setSetting(const RegistrySetting &setting, const QString &value);
    QString setting(const RegistrySetting &setting) const;
    // The system settings every system object of the test shares.
    SystemSettings &systemSettings() { return *m_systemSettings; }

    // The instrument is "real" (not simulated): its serial line leads to the simulator, and it
    // answers "ready for a download" as chosen.
    void useInstrumentOnSerialLine(bool bReadyForDownload);
    // The names of the files the instrument received, in order (from the simulator's log).
    QStringList sentFiles() const;
    QString writeFile(const QString &relativePath, const QByteArray &content = "data\n") const;

    std::shared_ptr<ReportJournal> m_journal = std::make_shared<ReportJournal>();
    std::shared_ptr<FakeErrorMonitor> m_monitor = std::make_shared<FakeErrorMonitor>(m_journal);

private:
    void resetSessionObjects();
    void endScreensTouched();

    std::shared_ptr<SystemSettings> m_systemSettings;
};
