#pragma once

#include <QString>

#include "components/InstrumentRun.h"
#include "platform/instrument/InstrumentMessage.h"

// The messages that carry a run's progress and results (resources/simulator/FORMAT.md):
// TESTSTATUS, a test of a worklist entry changed status, and FINISHED, a sample whose every
// test ended, with all its results. The instrument writes them, the system object reads them.
namespace RunMessage {

struct TestStatus
{
    qint32 WorklistID = 0;
    QString TestName;
    qint32 KitLot = 0;
    qint32 Status = RunStatus::Pending;
};

// The sample statuses the instrument reports in its SAMPLE messages (and the system object
// gives a finished sample): below 40 the sample is still under way.
namespace SampleStatus {
inline constexpr qint32 InProcess = 10;
inline constexpr qint32 Done = 30;
inline constexpr qint32 TestFailed = 41;
} // namespace SampleStatus

// Each raises InstrumentLinkError::MessageNotUnderstood for a message of another keyword, and
// ReadFinished also for what its grammar cannot say: a field its kind needs, a result that has
// not ended or a finished one without a value.
TestStatus ReadTestStatus(const InstrumentMessage &message);
FinishedSample ReadFinished(const InstrumentMessage &message);

// One line each, written by MessageLine.
QString WriteTestStatus(const TestStatus &status);
QString WriteFinished(const FinishedSample &sample);

// What a finished sample's summary shows: Done, or TestFailed when a result has no value.
qint32 SampleStatusOf(const FinishedSample &sample);

} // namespace RunMessage
