/*
 * Serves the QC log's two recordsets, the runs and the tests in a selection. Open creates a
 * recordset's row holder in the shared QCLogRecordsetsClass and reads it. Requery reads again into
 * the holder already there. Eof and MoveNext step the current row. Records attached to
 * Recordsets() look up the holders at each read, so they follow a recordset that is opened again.
 */
#include "platform/store/qclog/QCLogDAWrapperClass.h"

#include "platform/store/Database.h"

QCLogDAWrapperClass::QCLogDAWrapperClass(std::shared_ptr<Database> database)
    : m_database(std::move(database)), m_statements(*m_database),
      m_recordsets(std::make_shared<QCLogRecordsetsClass>())
{}

void QCLogDAWrapperClass::Open(qint32 lRecordset, const QCLogSelection &selection)
{
    // A fresh holder replaces any earlier one; an attached record then reads the new holder, with
    // its row reset to the first.
    switch (lRecordset) {
    case QCLogRunsRecordset:
        m_recordsets->runs = std::make_shared<QCLogRunRows>("108");
        break;
    case QCLogTestsRecordset:
        m_recordsets->tests = std::make_shared<QCLogRows<QCLogTestRow>>("109");
        break;
    default:
        // raiseUnknown does not return, so an unknown number never reaches read.
        raiseUnknown(lRecordset);
    }
    // read runs only after the holder exists, since it checks that the holder is there.
    read(lRecordset, selection);
}

void QCLogDAWrapperClass::Requery(const QCLogSelection &selection, qint32 lRecordset)
{
    // Requery on a recordset that was never opened reaches raiseUnknown in read.
    read(lRecordset, selection);
}

bool QCLogDAWrapperClass::Eof(qint32 lRecordset)
{
    if (lRecordset == QCLogRunsRecordset && m_recordsets->runs)
        return m_recordsets->runs->eof();
    if (lRecordset == QCLogTestsRecordset && m_recordsets->tests)
        return m_recordsets->tests->eof();
    // Also reached for a known number whose recordset is not open yet.
    raiseUnknown(lRecordset);
}

void QCLogDAWrapperClass::MoveNext(qint32 lRecordset)
{
    if (lRecordset == QCLogRunsRecordset && m_recordsets->runs)
        return m_recordsets->runs->moveNext();
    if (lRecordset == QCLogTestsRecordset && m_recordsets->tests)
        return m_recordsets->tests->moveNext();
    raiseUnknown(lRecordset);
}

std::shared_ptr<const QCLogRunList> QCLogDAWrapperClass::Runs()
{
    // Before the runs are opened, an empty block is returned instead of null.
    if (!m_recordsets->runs)
        return std::make_shared<QCLogRunBlock>();
    return m_recordsets->runs->runs();
}

// The rows are read before the old ones are dropped: a failed read leaves the recordset as it
// was.
void QCLogDAWrapperClass::read(qint32 lRecordset, const QCLogSelection &selection)
{
    if (lRecordset == QCLogRunsRecordset && m_recordsets->runs) {
        // The block is taken from m_runBlocks and filled before replace. A statement error leaves
        // the current block in place.
        const std::shared_ptr<QCLogRunBlock> runs = m_runBlocks.take();
        m_statements.runs(selection, *runs);
        return m_recordsets->runs->replace(runs);
    }
    if (lRecordset == QCLogTestsRecordset && m_recordsets->tests)
        return m_recordsets->tests->replace(m_statements.tests(selection));
    raiseUnknown(lRecordset);
}

void QCLogDAWrapperClass::raiseUnknown(qint32 lRecordset)
{
    StoreError::Raise(StoreError::UnknownRecordset,
                      QStringLiteral("The QC log has no open recordset %1.").arg(lRecordset));
}
