#pragma once

#include "components/SampleKinds.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

// A stored result as it goes to the LIS host: what identifies the sample, the test and the
// result's text, units, flags and main range as every report shows them.
struct LISResultItem
{
    qint32 resultID = 0;
    // 1 patient, 2 control, 3 adjustor, 4 verifier.
    qint32 type = 1;
    // The accession of a patient or verifier sample; the control's name for a control, the
    // test's name for an adjustor.
    QString specimen;
    QString patientID;
    QString lastName;
    QString firstName;
    QDate birthDate;
    // 0 none, 1 male, 2 female.
    qint32 sex = 0;
    QString physician;
    QString testCode;
    QDateTime resultTime;
    QString text;
    QString units;
    QString flags;
    // "low-high", "<high" or ">low"; "" without a range.
    QString range;
};

// An order of the host: one ordered test for an accession, with the patient it names.
struct LISOrderItem
{
    QString accession;
    // WorklistKind::Patient or WorklistKind::Verifier.
    qint32 kind = WorklistKind::Patient;
    QString testCode;
    QString patientID;
    QString lastName;
    QString firstName;
    QDate birthDate;
    qint32 sex = 0;
    QString physician;
};

// What the LIS link keeps in the store: the results marked to go, which stay marked across a
// restart until the host has acknowledged them, and the orders the host sent.
class LISOutbox
{
public:
    virtual ~LISOutbox() = default;
    // Marks the results to go (again, for one already sent); unknown keys are passed over.
    virtual void Enqueue(const QList<qint32> &resultIDs) = 0;
    // Marks to go, oldest first, the results that go without the operator asking: those the
    // LIS settings sent automatically when they were stored (the store marks them due in the
    // same transaction), still valid and never sent, marked nor cleared since. Their due mark
    // goes in the same transaction. Gives their keys. It follows each stored result, where the
    // screens and the instrument's line are handled: a database another program holds locked
    // raises StoreError::Locked at once instead of being waited for, and the marks stay due.
    virtual QList<qint32> EnqueueDue() = 0;
    // Every marked result, in the order they were marked, with its text in number format
    // nNumberFormat (1 or 2).
    virtual QList<LISResultItem> Queued(qint32 nNumberFormat) = 0;
    // The host has them: each is unmarked, untagged and counted as sent once more.
    virtual void MarkSent(const QList<qint32> &resultIDs) = 0;
    // Adds the orders as pending in one transaction; an order already pending for the same
    // accession, kind and test is not added twice.
    virtual void AddOrders(const QList<LISOrderItem> &orders) = 0;
};
