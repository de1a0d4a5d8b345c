#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The records of the journal of received lines that could not be read back (a byte damaged on
// the disk, a record a stop cut short). None of their values is stored, since none can be
// trusted; yet the operator must learn which samples to run again, so each is named as far as it
// still reads, and its bytes are kept whole for a person to read (UnfiledResults) before the
// journal lets them go.
namespace UnreadableRecords {

// The record named as far as it reads: "sample 5001 (cup 3, accession A100)", "test status of
// entry 45 (TSH)", or "a record that names no sample"; every line whose bytes are in it, where a
// damaged line end joined records ("sample 5001 (cup 3) and sample 5002 (cup 4)").
QString Name(const QByteArray &record);

struct Kept
{
    // For the operator: which records, and where their bytes are.
    QString report;
    // Every record's bytes are in the file of unfiled results.
    bool keptElsewhere = false;
};
// Appends each record's bytes to the file of unfiled results, and says which they are.
Kept KeepForAPerson(const QList<QByteArray> &records, const QString &sJournalPath);

} // namespace UnreadableRecords
