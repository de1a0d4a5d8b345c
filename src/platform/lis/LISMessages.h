#pragma once

#include "components/LISOutbox.h"
#include "platform/lis/AstmRecord.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

// What goes to the host and what comes from it, as records: results as patient, order and
// result records under one header per sample, the host query, and the host's orders read back
// with every value checked before it is used.
namespace LISMessages {

struct Outgoing
{
    QList<QByteArray> records;
    QList<qint32> resultIDs;
};

// One message per run of results of the same sample, in the order given.
QList<Outgoing> Results(const QList<LISResultItem> &items, const AstmRecords::HeaderIDs &ids,
                        const QDateTime &when);
QList<QByteArray> HostQuery(const QString &sAccession, const AstmRecords::HeaderIDs &ids,
                            const QDateTime &when);

struct Incoming
{
    // One order a test: the tests of an order record are its Universal Test ID's repeats.
    QList<LISOrderItem> orders;
    // The terminator's code: 'N' normal, 'I' no order for the query, 'Q' the query failed ...
    char termination = 'N';
    // Each record refused whole, named before the value it quotes, with its reason. A refused
    // patient record refuses the orders under it: they would be stored without their patient.
    QStringList refusals;
};
// A text longer than its field takes (rules/FieldLimits.h) refuses its record.
Incoming Read(const QList<QByteArray> &records);

} // namespace LISMessages
