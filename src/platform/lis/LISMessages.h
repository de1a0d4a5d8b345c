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

// An accession or a test code longer than these is refused.
inline constexpr int MaxAccession = 20;
inline constexpr int MaxTestCode = 10;
inline constexpr int MaxName = 40;

struct Incoming
{
    QList<LISOrderItem> orders;
    // The terminator's code: 'N' normal, 'I' no order for the query, 'Q' the query failed ...
    char termination = 'N';
    // Each record or value refused, with its reason.
    QStringList refusals;
};
Incoming Read(const QList<QByteArray> &records);

} // namespace LISMessages
