/*
 * Declares the results record and record object. FetchBySample reads a sample's results into a
 * list, and the move, end and FindResult calls pick the current one. Each getter reads one field
 * of the current result.
 */
#pragma once

#include "components/ReviewData.h"
#include "platform/store/ReviewRows.h"
#include "platform/store/SqlQuery.h"

#include <memory>

class Database;

// One result row with its test's name, assay type and unit factor. The fields are filled in the
// order of Columns in the .cpp file.
struct ResultRecord
{
    qint32 id = 0;
    QString testName;
    qint32 status = 0;
    qint32 assayType = 0;
    qint32 kitLot = 0;
    double cps = 0;
    QString resultTime;
    qint32 patRangesKey = 0;
    qint32 ctlRangesKey = 0;
    qint32 dilution = 1;
    QString extraText;
    double rangeFactor = 1;
    qint32 decimals = 0;
    double unitFactor = 0;
};

// The results of one stored sample.
class ResultsCollabClass final : public ResultsCollab
{
public:
    explicit ResultsCollabClass(std::shared_ptr<Database> database);

    bool FetchBySample(qint32 lSampleKey, const QString &sTestName) override;
    bool MoveFirst() override { return m_rows.moveFirst(); }
    bool MoveNext() override { return m_rows.moveNext(); }
    bool Eof() override { return m_rows.eof(); }
    bool Bof() override { return m_rows.bof(); }
    bool FindResult(qint32 lResultID) override;
    void Close() override { m_rows.close(); }

    qint32 ResultID() override { return m_rows.current("ResultID").id; }
    QString TestName() override { return m_rows.current("TestName").testName; }
    qint32 Status() override { return m_rows.current("Status").status; }
    // ResultType returns the test's assay type.
    qint32 ResultType() override { return m_rows.current("ResultType").assayType; }
    qint32 KitLot() override { return m_rows.current("KitLot").kitLot; }
    double CPS() override { return m_rows.current("CPS").cps; }
    QDateTime ResultTime() override;
    qint32 PatRangesKey() override { return m_rows.current("PatRangesKey").patRangesKey; }
    qint32 CtlRangesKey() override { return m_rows.current("CtlRangesKey").ctlRangesKey; }
    qint32 Dilution() override { return m_rows.current("Dilution").dilution; }
    QString ExtraText() override { return m_rows.current("ExtraText").extraText; }
    double RangeFactor() override { return m_rows.current("RangeFactor").rangeFactor; }
    // The stored decimals are narrowed to qint16.
    qint16 Decimals() override { return qint16(m_rows.current("Decimals").decimals); }
    double UnitFactor() override { return m_rows.current("UnitFactor").unitFactor; }

private:
    std::shared_ptr<Database> m_database;
    // Bound and run on each FetchBySample. Its rows are copied into m_rows, so the statement is
    // not used between calls.
    SqlQuery m_fetch;
    ReviewRows<ResultRecord> m_rows{"ResultsCollab"};
};
