/*
 * Gives the adjustment log screens five row sets, each with a current position: the configuration
 * settings, the adjustments, the tests, the replicates of one adjustment and the previous slope.
 * Each Select call replaces one set's rows with a fresh query. Eof, Bof, MoveFirst and MoveNext
 * reach a set by its AdjLogRecordset number through onRecordset. The readers return the row under
 * a set's position, so the matching Select must come first. Only the settings are read when the
 * wrapper is made.
 */
#include "platform/store/AdjLogDAWrapperClass.h"

#include "platform/store/AdjLogStatements.h"
#include "platform/store/Database.h"

AdjLogDAWrapperClass::AdjLogDAWrapperClass(std::shared_ptr<Database> database)
    : m_database(std::move(database))
{
    // The settings query gives a single value, wrapped as a list of one so it moves like the other
    // sets.
    m_settings.reset({AdjLogStatements::Settings(*m_database)});
}

// Maps a recordset number to its row set and applies the action to it, so each navigation method
// is one generic lambda; a number outside the five cases goes to StoreError::Raise with
// UnknownRecordset.
template <typename Action> auto AdjLogDAWrapperClass::onRecordset(qint16 nRecordset, Action action)
{
    switch (nRecordset) {
    case AdjLogRecordset::Settings:
        return action(m_settings);
    case AdjLogRecordset::Adjustments:
        return action(m_adjustments);
    case AdjLogRecordset::Tests:
        return action(m_tests);
    case AdjLogRecordset::Replicates:
        return action(m_replicates);
    case AdjLogRecordset::PreviousAdjustment:
        return action(m_previous);
    default:
        StoreError::Raise(StoreError::UnknownRecordset,
                          QStringLiteral("AdjLogDAWrapper has no recordset %1.").arg(nRecordset));
    }
}

void AdjLogDAWrapperClass::SelectAdjustments(const AdjLogFilter &filter, AdjLogOrder order)
{
    m_adjustments.reset(AdjLogStatements::Adjustments(*m_database, filter, order));
}

void AdjLogDAWrapperClass::ClearAdjustments()
{
    // Replaces the rows with an empty list rather than running a query.
    m_adjustments.reset({});
}

void AdjLogDAWrapperClass::SelectTests(const QDateTime &dtFrom, const QDateTime &dtTo)
{
    m_tests.reset(AdjLogStatements::Tests(*m_database, dtFrom, dtTo));
}

void AdjLogDAWrapperClass::SelectReplicates(qint32 lAdjHistID)
{
    m_replicates.reset(AdjLogStatements::Replicates(*m_database, lAdjHistID));
}

void AdjLogDAWrapperClass::SelectPreviousAdjustment(const QString &sTestName,
                                                    const QString &sKitLot, qint32 lAdjHistID)
{
    m_previous.reset(AdjLogStatements::PreviousSlopes(*m_database, sTestName, sKitLot, lAdjHistID));
}

bool AdjLogDAWrapperClass::Eof(qint16 nRecordset)
{
    return onRecordset(nRecordset, [](const auto &rows) { return rows.eof(); });
}

bool AdjLogDAWrapperClass::Bof(qint16 nRecordset)
{
    return onRecordset(nRecordset, [](const auto &rows) { return rows.bof(); });
}

bool AdjLogDAWrapperClass::MoveFirst(qint16 nRecordset)
{
    return onRecordset(nRecordset, [](auto &rows) { return rows.moveFirst(); });
}

bool AdjLogDAWrapperClass::MoveNext(qint16 nRecordset)
{
    return onRecordset(nRecordset, [](auto &rows) { return rows.moveNext(); });
}

// Searches only the adjustments last selected, so an ID outside the current filter is not found.
bool AdjLogDAWrapperClass::FindAdjustment(qint32 lAdjHistID)
{
    return m_adjustments.find(
        [lAdjHistID](const AdjLogAdjustment &row) { return row.AdjHistID == lAdjHistID; });
}

bool AdjLogDAWrapperClass::FindTest(const QString &sTestName)
{
    return m_tests.find([&sTestName](const AdjLogTest &row) { return row.TestName == sTestName; });
}

AdjLogConfSettings AdjLogDAWrapperClass::ConfSettings()
{
    return m_settings.current("ConfSettings");
}

AdjLogAdjustment AdjLogDAWrapperClass::Adjustment()
{
    return m_adjustments.current("Adjustment");
}

AdjLogTest AdjLogDAWrapperClass::Test()
{
    return m_tests.current("Test");
}

AdjLogReplicate AdjLogDAWrapperClass::Replicate()
{
    return m_replicates.current("Replicate");
}

double AdjLogDAWrapperClass::PreviousSlope()
{
    // With no earlier adjustment for this test and kit lot, the slope is 0 instead of a read past
    // the end.
    return m_previous.eof() ? 0 : m_previous.current("PreviousSlope");
}

AdjLogReference AdjLogDAWrapperClass::Reference(qint32 lAdjHistID)
{
    // Queries the database directly and touches no row set, so no Select is needed first.
    return AdjLogStatements::Reference(*m_database, lAdjHistID);
}
