#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

// A worklist entry found on the cup being checked, as the duplicate-cup list shows it.
struct DupSampleCupRec
{
    qint32 PrimaryKey = 0;
    qint16 SampleCupNum = 0;
    QDateTime TimeCreated;
    QString AccNum;
    QString Name;
    qint32 EntryType = 0;
};

// The name column of a patient: last and first name, each trimmed, joined by ", " when both
// are there, else whichever there is.
QString PatientNameColumn(const QString &sLastName, const QString &sFirstName);
// The name column of a verifier: the lot, "-" and the level character.
QString VerifierNameColumn(const QString &sLotNum, quint8 nLevel);

// Orders the rows newest first by the time they were created (rows of equal time keep their
// order; rows without a time go last), so the list shows them by time rather than by the
// alphabetical order of their date texts.
void SortNewestFirst(QList<DupSampleCupRec> &rows);
