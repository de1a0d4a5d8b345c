/*
 * Maps each row struct of the settings screen to its table's columns. Each function builds its
 * column list and RowTable once, on the first call, as function-local statics. It then returns the
 * same object every time, so the references it hands out stay valid for the rest of the program.
 */
#include "platform/store/configuration/ConfigRows.h"

#include "platform/store/catalogue/CatalogueTables.h"

namespace ConfigRows {

const RowTable<EntryLabelRow> &EntryLabels()
{
    using namespace ConfigEntryLabelTable;
    static const RecordColumn<EntryLabelRow> columns[] = {
        {Position, &EntryLabelRow::position},
        {Label, &EntryLabelRow::label},
    };
    static const RowTable<EntryLabelRow> table{Name, Name, columns, Position};
    return table;
}

const RowTable<TestRow> &Tests()
{
    using namespace TestsTable;
    // The Units column fills defaultUnit. CurrentUnit is a separate column, which
    // AddSettingsScreenData starts out as a copy of Units.
    static const RecordColumn<TestRow> columns[] = {
        {Id, &TestRow::id},
        {TestName, &TestRow::name},
        {AssayType, &TestRow::assayType},
        {Decimals, &TestRow::decimals},
        {Units, &TestRow::defaultUnit},
        {CurrentUnit, &TestRow::currentUnit},
        {UnitFactor, &TestRow::unitFactor},
        {AlternateUnit, &TestRow::alternateUnit},
        {AlternateUnitFactor, &TestRow::alternateUnitFactor},
        {RepetitiveTests, &TestRow::repetitiveTests},
    };
    static const RowTable<TestRow> table{Name, Name, columns, Id};
    return table;
}

const RowTable<TestRangeRow> &TestRanges()
{
    using namespace TestRangesTable;
    static const RecordColumn<TestRangeRow> columns[] = {
        {Id, &TestRangeRow::id},
        {TestsId, &TestRangeRow::testId},
        {RangeNum, &TestRangeRow::rangeNum},
        {RangeName, &TestRangeRow::rangeName},
        {LowLimit, &TestRangeRow::lowLimit},
        {HighLimit, &TestRangeRow::highLimit},
        {LowOperator, &TestRangeRow::lowOperator},
        {HighOperator, &TestRangeRow::highOperator},
    };
    // Unlike the other tables, this one passes RangeNum in the fourth place rather than its Id
    // column.
    static const RowTable<TestRangeRow> table{Name, Name, columns, RangeNum};
    return table;
}

const RowTable<RatioDefRow> &RatioDefs()
{
    using namespace RatioDefConfigTable;
    // The table's Active column fills the member named available. Visible is read, though
    // RatioDefConfigClass never exposes it.
    static const RecordColumn<RatioDefRow> columns[] = {
        {Id, &RatioDefRow::id},
        {RatioName, &RatioDefRow::name},
        {Test1Id, &RatioDefRow::test1Id},
        {Test2Id, &RatioDefRow::test2Id},
        {Active, &RatioDefRow::available},
        {Visible, &RatioDefRow::visible},
        {Editable, &RatioDefRow::editable},
    };
    static const RowTable<RatioDefRow> table{Name, Name, columns, Id};
    return table;
}

const RowTable<RatioTestRow> &RatioTests()
{
    using namespace RatioTestsTable;
    // TestsTable::TestName belongs to the joined Tests table, so this table has to read from the
    // join below.
    static const RecordColumn<RatioTestRow> columns[] = {
        {Id, &RatioTestRow::id},
        {RatioDefConfigId, &RatioTestRow::ratioDefId},
        {Operand, &RatioTestRow::operand},
        {TestsTable::TestName, &RatioTestRow::testName},
    };
    // Only this table passes a join as its second argument and the trailing false. Its rows carry
    // a test name that RatioTests itself does not hold.
    static const RowTable<RatioTestRow> table{
        Name, QLatin1String("RatioTests JOIN Tests ON Tests_ID = RT_TestsID"), columns, Id, false};
    return table;
}

} // namespace ConfigRows
