#pragma once

#include "components/QCLogData.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/qclog/QCLogRows.h"

#include <memory>

class Database;

// The statements behind the QC log's recordsets, prepared once. A range is bound in the one
// form the store keeps times in, from its first second to the end of its last.
class QCLogStatements
{
public:
    explicit QCLogStatements(const Database &database);

    // Recordset 108: the runs of the selection, newest first, into an empty block.
    void runs(const QCLogSelection &selection, QCLogRunBlock &into);
    // Recordset 109: the tests with runs inside the selection's range, by name.
    QList<QCLogTestRow> tests(const QCLogSelection &selection);

private:
    const Database &m_database;
    SqlQuery m_testsInRange;
};
