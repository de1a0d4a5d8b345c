#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

class Database;

// The configuration record's report settings that decide the automatic printing.
struct AutoPrintSettings
{
    bool patients = false;
    bool controls = false;
    bool adjustors = false;
    bool verifiers = false;
    bool qc = false;
    qint32 intervalMinutes = 5;
    // The long report format: a patient prints the long report instead of the short one.
    bool longFormat = false;
};

// A finished sample the automatic printing has not printed yet.
struct WaitingSample
{
    qint32 sampleKey = 0;
    qint32 kind = 0;
    QDateTime stored; // when its results were stored
};

// A result of a waiting sample: its key, the rest as its printout names it.
struct WaitingResult
{
    qint32 resultID = 0;
    qint32 cup = 0;
    QString accession; // a control's name
    QString test;
    QDateTime time;
    // What the instrument said of a result that ended without a value; "" for one with a value.
    QString remark;
};

// The numbered reports a finished sample of the kind prints as: its kind's result report (a
// patient's in the report format chosen), and a control's QC run.
QList<qint32> AutoPrintReports(qint32 kind, const AutoPrintSettings &settings);

// The finished samples waiting for the automatic printing and the mark of those printed.
class AutoPrintQueue
{
public:
    explicit AutoPrintQueue(const Database &database);

    AutoPrintSettings settings();
    // Samples of every kind that prints some report, not printed yet: of each kind the `most`
    // stored first, and those stored since `since`, in no order; a sample can come twice. The
    // cost does not grow with a backlog.
    QList<WaitingSample> waiting(const AutoPrintSettings &settings, const QDateTime &since,
                                 qint32 most);
    // A sample's results in the order they were stored, with the sample's cup and accession.
    QList<WaitingResult> results(qint32 sampleKey);
    // The QC runs the sample's results were judged in, in the order they were stored.
    QList<qint32> qcRuns(qint32 sampleKey);
    // Whether the database takes a write now; false at once, without waiting, while another
    // program holds its lock (or the disk is full): the printing runs on the screens' timer,
    // and a printout whose mark could not be written would come out again.
    bool takesMarksNow();
    // Raises StoreError::Locked at once instead of waiting for another program's lock.
    void markPrinted(qint32 sampleKey);

private:
    const Database &m_database;
};
