#pragma once

#include "platform/store/RowRecordset.h"

#include <QString>
#include <QtGlobal>

// The rows of the settings screen's recordsets of rows, and where each kind lives.

struct EntryLabelRow
{
    qint32 position = 0;
    QString label;
};

struct TestRow
{
    qint32 id = 0;
    QString name;
    qint32 assayType = 0;
    qint32 decimals = 0;
    QString defaultUnit;
    QString currentUnit;
    double unitFactor = 1.0;
    QString alternateUnit;
    double alternateUnitFactor = 1.0;
    qint32 repetitiveTests = 0;
};

struct TestRangeRow
{
    qint32 id = 0;
    qint32 testId = 0;
    qint32 rangeNum = 0;
    QString rangeName;
    double lowLimit = -1;
    double highLimit = -1;
    qint32 lowOperator = 0;
    qint32 highOperator = 0;
};

struct RatioDefRow
{
    qint32 id = 0;
    QString name;
    qint32 test1Id = 0;
    qint32 test2Id = 0;
    qint32 available = 0;
    bool visible = true;
    bool editable = false;
};

// A candidate operand with its test's name (read from a join: the rows are never written).
struct RatioTestRow
{
    qint32 id = 0;
    qint32 ratioDefId = 0;
    qint32 operand = 0;
    QString testName;
};

namespace ConfigRows {
const RowTable<EntryLabelRow> &EntryLabels();
const RowTable<TestRow> &Tests();
const RowTable<TestRangeRow> &TestRanges();
const RowTable<RatioDefRow> &RatioDefs();
const RowTable<RatioTestRow> &RatioTests();
} // namespace ConfigRows
