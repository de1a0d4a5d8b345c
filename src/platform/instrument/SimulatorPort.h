#pragma once

#include <QStringList>
#include <QTimer>

#include "platform/instrument/PortBase.h"
#include "platform/instrument/SimulatedInstrument.h"
#include "platform/instrument/SimulatorLog.h"
#include "platform/instrument/SimulatorScript.h"

// Stands in for the instrument: replays the message file (MessageFile) as if the instrument had
// sent it, answers what the program sends, and logs both directions to MessageLog.
class SimulatorPort final : public PortBase
{
public:
    explicit SimulatorPort(std::shared_ptr<EventChannel> channel);
    ~SimulatorPort() override;

    QString Description() const override;
    // Reads the message file (its unreadable lines are logged and left out) and starts the
    // replay. Raises InstrumentLinkError::PortNotOpened when the file cannot be read.
    void Open() override;
    void Close() override;
    bool IsOpen() const override { return m_open; }
    // Drops answers not yet delivered; nDrainMs does not apply, nothing waits to be sent.
    void PrepareForRun(qint32 nDrainMs) override;
    void Send(const QString &sLine) override;

private:
    void ScheduleNext();
    void ReplayNext();
    void DeliverAnswers();

    QTimer m_replayTimer;
    QTimer m_answerTimer;
    SimulatorScript m_script;
    qsizetype m_next = 0;
    SimulatorLog m_log;
    SimulatedInstrument m_instrument;
    QStringList m_answers;
    bool m_open = false;
};
