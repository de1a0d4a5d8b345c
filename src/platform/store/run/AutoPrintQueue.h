#pragma once

#include <QDateTime>
#include <QList>
#include <QVariantList>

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

// The numbered reports a finished sample of the kind prints as: its kind's result report (a
// patient's in the report format chosen), and a control's QC run.
QList<qint32> AutoPrintReports(qint32 kind, const AutoPrintSettings &settings);
// The waiting samples print together once the oldest of them has waited the interval.
bool AutoPrintDue(const QList<WaitingSample> &waiting, const QDateTime &now,
                  qint32 intervalMinutes);

// The finished samples waiting for the automatic printing and the mark of those printed.
class AutoPrintQueue
{
public:
    explicit AutoPrintQueue(const Database &database);

    AutoPrintSettings settings();
    // The samples of every kind that prints some report, not printed yet, oldest first.
    QList<WaitingSample> waiting(const AutoPrintSettings &settings);
    // A sample's printout: one row per result, with the sample's cup and accession.
    QVariantList resultRows(qint32 sampleKey);
    // Whether the database takes a write now; false at once, without waiting, while another
    // program holds its lock (or the disk is full): the printing runs on the screens' timer,
    // and a printout whose mark could not be written would come out again.
    bool takesMarksNow();
    // Raises StoreError::Locked at once instead of waiting for another program's lock.
    void markPrinted(qint32 sampleKey);

private:
    const Database &m_database;
};
