/*
 * Record objects for the settings screen, each a thin view of the current row of one RowRecordset.
 * RowObject<Interface, Row, Number> does the binding: Attach() finds recordset Number of type
 * RowRecordset<Row> and keeps a shared reference to it. Every accessor goes through row(), which
 * raises NotOpen before a successful Attach() or after Close(). Setters change only that held row.
 */
#pragma once

#include "components/ConfigData.h"
#include "platform/store/RecordsetCollection.h"
#include "platform/store/configuration/ConfigRows.h"

#include <memory>

// A record object bound to a recordset of rows: it reads and assigns the current row.
template <typename Interface, typename Row, qint32 Number> class RowObject : public Interface
{
public:
    void Attach(const std::shared_ptr<ConfigRecordsets> &objRecordsets) override
    {
        // A null objRecordsets, a collection that is not a RecordsetCollection, or no recordset of
        // this number and row type all end in the NotOpen raise. m_recordset is replaced only once
        // the lookup has succeeded.
        const auto recordsets = std::dynamic_pointer_cast<RecordsetCollection>(objRecordsets);
        auto recordset = recordsets ? recordsets->find<RowRecordset<Row>>(Number) : nullptr;
        if (!recordset)
            StoreError::Raise(StoreError::NotOpen,
                              QStringLiteral("Recordset %1 is not open.").arg(Number));
        m_recordset = std::move(recordset);
    }
    // Releases only this object's share of the recordset; nothing here closes the recordset
    // itself.
    void Close() override { m_recordset.reset(); }

protected:
    // Returns the reference that record() gives, so an assignment through it changes the
    // recordset's row, not a copy held here.
    Row &row() const
    {
        if (!m_recordset)
            StoreError::Raise(StoreError::NotOpen,
                              QStringLiteral("Recordset %1 is not attached.").arg(Number));
        return m_recordset->record();
    }

private:
    std::shared_ptr<RowRecordset<Row>> m_recordset;
};

// Entry labels: the label can be changed, the position can only be read.
class ConfigEntryLabelClass final
    : public RowObject<ConfigEntryLabel, EntryLabelRow, EntryLabelRecordsetNumber>
{
public:
    qint32 Position() const override { return row().position; }
    QString Label() const override { return row().label; }
    void SetLabel(const QString &sLabel) override { row().label = sLabel; }
};

// Tests: only the current unit, unit factor and repetitive-test count are writable; the id, name,
// assay type, decimals and the default and alternate units are read-only here.
class ConfigTestClass final : public RowObject<ConfigTest, TestRow, TestRecordsetNumber>
{
public:
    qint32 TestID() const override { return row().id; }
    QString TestName() const override { return row().name; }
    qint16 AssayType() const override { return qint16(row().assayType); }
    qint16 Decimals() const override { return qint16(row().decimals); }
    QString DefaultUnit() const override { return row().defaultUnit; }
    QString AlternateUnit() const override { return row().alternateUnit; }
    double AlternateUnitFactor() const override { return row().alternateUnitFactor; }
    QString CurrentUnit() const override { return row().currentUnit; }
    void SetCurrentUnit(const QString &sCurrentUnit) override { row().currentUnit = sCurrentUnit; }
    double UnitFactor() const override { return row().unitFactor; }
    void SetUnitFactor(double dUnitFactor) override { row().unitFactor = dUnitFactor; }
    qint16 RepetitiveTests() const override { return qint16(row().repetitiveTests); }
    // Any qint16 is stored in the row, but the Tests_RepetitiveTests column, as
    // AddSettingsScreenData creates it, accepts only 0 or 2.
    void SetRepetitiveTests(qint16 nRepetitiveTests) override
    {
        row().repetitiveTests = nRepetitiveTests;
    }
};

// Test ranges: every field except the row's own id is writable, including the test id and the
// range number.
class ConfigTestRangeClass final
    : public RowObject<ConfigTestRange, TestRangeRow, TestRangeRecordsetNumber>
{
public:
    qint32 TestID() const override { return row().testId; }
    void SetTestID(qint32 lTestID) override { row().testId = lTestID; }
    qint16 RangeNum() const override { return qint16(row().rangeNum); }
    void SetRangeNum(qint16 nRangeNum) override { row().rangeNum = nRangeNum; }
    QString RangeName() const override { return row().rangeName; }
    void SetRangeName(const QString &sRangeName) override { row().rangeName = sRangeName; }
    double LowLimit() const override { return row().lowLimit; }
    void SetLowLimit(double dLowLimit) override { row().lowLimit = dLowLimit; }
    double HighLimit() const override { return row().highLimit; }
    void SetHighLimit(double dHighLimit) override { row().highLimit = dHighLimit; }
    qint16 LowOperator() const override { return qint16(row().lowOperator); }
    void SetLowOperator(qint16 nLowOperator) override { row().lowOperator = nLowOperator; }
    qint16 HighOperator() const override { return qint16(row().highOperator); }
    void SetHighOperator(qint16 nHighOperator) override { row().highOperator = nHighOperator; }
};

// Ratio definitions: only the two operand test ids and Available can be set. Editable is
// read-only, and the row's visible flag is not exposed at all.
class RatioDefConfigClass final
    : public RowObject<RatioDefConfig, RatioDefRow, RatioDefRecordsetNumber>
{
public:
    qint32 RatioDefID() const override { return row().id; }
    QString RatioName() const override { return row().name; }
    qint32 Test1ID() const override { return row().test1Id; }
    void SetTest1ID(qint32 lTest1ID) override { row().test1Id = lTest1ID; }
    qint32 Test2ID() const override { return row().test2Id; }
    void SetTest2ID(qint32 lTest2ID) override { row().test2Id = lTest2ID; }
    qint16 Available() const override { return qint16(row().available); }
    void SetAvailable(qint16 nAvailable) override { row().available = nAvailable; }
    bool Editable() const override { return row().editable; }
};

// Ratio test candidates come from a join and are only read here. The interface gives the operand
// and the test's name, not the row ids.
class RatioTestClass final : public RowObject<RatioTest, RatioTestRow, RatioTestRecordsetNumber>
{
public:
    qint16 Operand() const override { return qint16(row().operand); }
    QString TestName() const override { return row().testName; }
};
