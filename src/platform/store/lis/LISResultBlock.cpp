/*
 * Reads the LIS result list in two layers. ReadLISResults runs one query for the small numeric
 * fields of every selected result. It then fills in cups from a query over the span of sample keys
 * and test indices from a name-deduplicated test list, and drops rows whose sample or test is
 * gone. The heavier texts (accession, order time, name, composed result text) are read only when
 * asked for, by LISResultTextReader. The reader reads one key at a time through a reused query, or
 * the whole selection at once. Both the numbers query and the whole-selection texts query filter
 * with the same Selected clause and the same bindings.
 */
#include "platform/store/lis/LISResultBlock.h"

#include "platform/store/Database.h"
#include "platform/store/RoomForEveryRow.h"
#include "platform/store/SqliteRows.h"
#include "platform/store/StoreError.h"
#include "platform/store/StoredTime.h"
#include "platform/store/catalogue/CatalogueTables.h"
#include "platform/store/configuration/ConfigTable.h"
#include "platform/store/review/ResultTextColumns.h"
#include "platform/store/run/SampleTables.h"
#include "platform/store/worklist/LISOrdersTable.h"

#include <algorithm>

namespace {

// The result types the list can show at once; a slot left empty names no type.
constexpr qint32 TypeSlots = 4;
// The texts statement takes a name only for these two type codes: a person's name for patients and
// the control name for controls. Every other type gets an empty name.
constexpr qint32 PatientType = 1;
constexpr qint32 ControlType = 2;

// The results on the list: not cleared from it, created strictly inside the range when there
// is one, of the types listed.
QString Selected(bool inRange)
{
    using namespace ResultsTable;
    // The :anyType placeholder is bound true when the selection lists no types, which makes the IN
    // list irrelevant. Unused slots are bound 0. For example, types {1, 2} bind type0=1, type1=2,
    // type2=0, type3=0 and anyType false. The time bounds are strict, so a result created exactly
    // at start or at end is left out.
    return QStringLiteral(" WHERE %1 = 0%2 AND (:anyType OR %3 IN (:type0, :type1, :type2,"
                          " :type3))")
        .arg(ClearedFromLIS,
             inRange ? QStringLiteral(" AND %1 > :start AND %1 < :end").arg(TimeCreated)
                     : QString(),
             Type);
}

// Both ends must be valid. A selection with only one end set is not filtered by time at all.
bool InRange(const LISResultSelection &selection)
{
    return selection.start.isValid() && selection.end.isValid();
}

// The numbers of the results, all from the index of the results on the list.
QString NumbersStatement(bool inRange)
{
    using namespace ResultsTable;
    // ORDER BY the key gives the block its rising key order, which rowOf's binary search depends
    // on.
    return QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8 FROM %9")
               .arg(Id, Type, SamplesId, TestsId, Status, SentStatus, Tagged, Dilution, Name) +
           Selected(inRange) + QStringLiteral(" ORDER BY %1").arg(Id);
}

// The texts of results: accession, time of the order, number format, name, then the columns of
// the result text.
constexpr int TextFirst = 5;
// The columns are: 0 the key; 1 the patient's accession, else the verifier's, else ''; 2 the
// earliest order received for the result; 3 the number format from the config table; 4 the name;
// then the result text columns from TextFirst on. The caller appends the WHERE clause.
QString TextsStatement(const QString &where)
{
    using namespace ResultsTable;
    namespace P = PatientSamplesTable;
    namespace V = VerifierSamplesTable;
    namespace C = ControlSamplesTable;
    namespace O = LISOrdersTable;
    return QStringLiteral("SELECT %1, COALESCE(%2, %3, ''), (SELECT MIN(%4) FROM %5 WHERE %6 = %1),"
                          " (SELECT %7 FROM %8),")
               .arg(Id, P::AccNum, V::AccNum, O::Received, O::Name, O::ResultsId,
                    ConfigTable::NumberFormat, ConfigTable::Name) +
           QStringLiteral(" COALESCE(CASE %1 WHEN %2 THEN %3 WHEN %4 THEN %5 END, ''), %6")
               .arg(Type, QString::number(PatientType), LISPersonName(P::LastName, P::FirstName),
                    QString::number(ControlType), C::ControlName, ResultTextSelect()) +
           QStringLiteral(" FROM %1 LEFT JOIN %2 ON %3 = %4 LEFT JOIN %5 ON %6 = %4"
                          " LEFT JOIN %7 ON %8 = %4 %9")
               .arg(Name, P::Name, P::SamplesId, SamplesId, V::Name, V::SamplesId, C::Name,
                    C::SamplesId, ResultTextJoins()) +
           where;
}

} // namespace

LISResultTextReader::LISResultTextReader(std::shared_ptr<Database> database,
                                         const LISResultSelection &selection)
    : m_database(std::move(database)), m_selection(selection),
      m_one(*m_database, TextsStatement(QStringLiteral(" WHERE %1 = :key").arg(ResultsTable::Id)))
{
    // The :mainRange placeholder comes from the result-text part of the statement. It is bound
    // once here, and each read rebinds only :key.
    m_one.bind(QStringLiteral(":mainRange"), TestRangesTable::MainRange);
}

// Text and flags stay empty when ComposeResultText yields nothing. The number format in column 3
// decides how ComposeResultText composes the text.
LISResultTexts LISResultTextReader::texts(const SqlQuery &row)
{
    LISResultTexts texts;
    texts.accession = row.value<QString>(1);
    texts.orderRecd = ReadStoredTime(row.value<QString>(2));
    texts.name = row.value<QString>(4);
    const ResultTextSource source = ReadResultTextSource(row, TextFirst);
    if (const std::optional<ResultTextParts> parts =
            ComposeResultText(source, row.value<qint32>(3))) {
        texts.text = parts->text;
        texts.flags = parts->flags;
    }
    return texts;
}

// finish() releases the reused query after each key, so the next read can bind and run it again.
LISResultTexts LISResultTextReader::read(qint32 key)
{
    m_one.bind(QStringLiteral(":key"), key).exec();
    // A result taken off the store since the list was read shows no texts.
    const LISResultTexts read = m_one.next() ? texts(m_one) : LISResultTexts{};
    m_one.finish();
    return read;
}

// These bindings mirror the ones ReadLISResults makes, so readAll selects the same results the
// block was built from. Missing type slots are filled with 0.
void LISResultTextReader::bindSelection(SqlQuery &query) const
{
    if (InRange(m_selection))
        query.bind(QStringLiteral(":start"), StoredTime(m_selection.start))
            .bind(QStringLiteral(":end"), StoredTime(m_selection.end));
    query.bind(QStringLiteral(":mainRange"), TestRangesTable::MainRange)
        .bind(QStringLiteral(":anyType"), m_selection.types.isEmpty());
    for (qint32 slot = 0; slot < TypeSlots; ++slot)
        query.bind(QStringLiteral(":type%1").arg(slot), m_selection.types.value(slot, 0));
}

// A fresh query is built for each call. It can return results that were added after the block was
// read, and ReadTexts discards those.
void LISResultTextReader::readAll(const std::function<void(qint32 key, LISResultTexts texts)> &each)
{
    SqlQuery all(*m_database, TextsStatement(Selected(InRange(m_selection))));
    bindSelection(all);
    all.exec();
    while (all.next())
        each(all.value<qint32>(0), texts(all));
    all.finish();
}

// Example: last " Smith " and first "Ann" give "Smith, Ann". Last "Smith" and first "" give
// "Smith". Both empty give ''. A NULL part makes the whole expression NULL.
QString LISPersonName(QLatin1String last, QLatin1String first)
{
    return QStringLiteral("CASE WHEN trim(%1) = '' OR trim(%2) = '' THEN trim(%1) || trim(%2)"
                          " ELSE trim(%1) || ', ' || trim(%2) END")
        .arg(last, first);
}

// Example: with keys {3, 7, 9}, key 7 gives row 1. Key 8 stops lower_bound at 9, which does not
// match, so the result is nothing.
std::optional<qint32> LISResultBlock::rowOf(qint32 key) const
{
    const auto found =
        std::lower_bound(rows.begin(), rows.end(), key,
                         [](const LISResultRow &row, qint32 wanted) { return row.key < wanted; });
    if (found == rows.end() || found->key != key)
        return std::nullopt;
    return qint32(found - rows.begin());
}

// Texts are cached by key. An uncached key costs one single-row query. A block built without a
// reader, such as a default-constructed one, raises instead.
const LISResultTexts &LISResultBlock::textsOf(qint32 row) const
{
    const qint32 key = at(row).key;
    auto texts = m_texts.constFind(key);
    if (texts == m_texts.cend()) {
        if (!m_reader)
            StoreError::Raise(StoreError::NotOpen,
                              QStringLiteral("The LIS list's results were not read."));
        texts = m_texts.insert(key, m_reader->read(key));
    }
    return *texts;
}

// Runs at most once per block. It keeps only keys that are rows of this block, and it overwrites
// any texts already cached one by one.
void LISResultBlock::ReadTexts() const
{
    if (m_allRead || !m_reader || rows.empty())
        return;
    m_texts.reserve(qsizetype(rows.size()));
    m_reader->readAll([this](qint32 key, LISResultTexts texts) {
        if (rowOf(key))
            m_texts.insert(key, std::move(texts));
    });
    m_allRead = true;
}

// Only four type slots exist in the statement, so a selection with more types is refused before
// any query runs.
std::shared_ptr<LISResultBlock> ReadLISResults(const std::shared_ptr<Database> &database,
                                               const LISResultSelection &selection)
{
    if (selection.types.size() > TypeSlots)
        StoreError::Raise(
            StoreError::Refused,
            QStringLiteral("The LIS list narrows to at most %1 result types.").arg(TypeSlots));
    auto block = std::make_shared<LISResultBlock>(
        std::make_unique<LISResultTextReader>(database, selection));
    const bool inRange = InRange(selection);
    SqliteRows numbers(*database, NumbersStatement(inRange));
    if (inRange)
        numbers.bind(":start", StoredTime(selection.start)).bind(":end", StoredTime(selection.end));
    // Here the flag is bound as 1 or 0, matching bindSelection's boolean.
    numbers.bind(":anyType", selection.types.isEmpty() ? 1 : 0);
    for (qint32 slot = 0; slot < TypeSlots; ++slot)
        numbers.bind(QStringLiteral(":type%1").arg(slot).toLatin1().constData(),
                     selection.types.value(slot, 0));
    ReserveRoomForEveryRow(*database, ResultsTable::Name, block->rows);
    // Both bounds start at the opposite extremes, so the first row sets them. They are used only
    // when at least one row was read.
    qint32 lowSample = std::numeric_limits<qint32>::max();
    qint32 highSample = std::numeric_limits<qint32>::min();
    while (numbers.next()) {
        LISResultRow row;
        row.key = numbers.int32(0);
        row.type = quint8(numbers.int32(1));
        row.samplesId = numbers.int32(2);
        row.testId = numbers.int32(3);
        row.status = numbers.int32(4);
        row.sentStatus = qint16(numbers.int32(5));
        row.tagged = numbers.int32(6) != 0;
        row.dilution = numbers.int32(7);
        lowSample = qMin(lowSample, row.samplesId);
        highSample = qMax(highSample, row.samplesId);
        block->rows.push_back(row);
    }
    // An empty block is returned without reading tests, so its test list is empty.
    if (block->rows.empty())
        return block;

    // The cups of the samples, read over the span of their keys: the results on the list are
    // mostly recent, their samples neighbours. A result whose sample or test is no longer kept
    // is not listed, as a join would leave it out.
    QHash<qint32, qint16> cupOf;
    SqliteRows cups(*database,
                    QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 BETWEEN :low AND"
                                   " :high")
                        .arg(SamplesTable::Id, SamplesTable::CupNum, SamplesTable::Name));
    cups.bind(":low", lowSample).bind(":high", highSample);
    // The reserve size is only a hint. The span can also take in samples that have no result on
    // the list, and those are simply never looked up.
    cupOf.reserve(qsizetype(block->rows.size() / 4 + 16));
    while (cups.next())
        cupOf.insert(cups.int32(0), qint16(cups.int32(1)));
    // testOf maps a test key to its index in block->tests. Test keys that share a name share one
    // index. For example, keys 4 and 9 both named "ALT" both map to index 0 if "ALT" came first.
    QHash<qint32, quint16> testOf;
    QHash<QString, quint16> testOfName;
    SqliteRows tests(*database, QStringLiteral("SELECT %1, %2 FROM %3")
                                    .arg(TestsTable::Id, TestsTable::TestName, TestsTable::Name));
    while (tests.next()) {
        const QString name = tests.value<QString>(1);
        auto number = testOfName.constFind(name);
        if (number == testOfName.cend()) {
            block->tests.append(name);
            number = testOfName.insert(name, quint16(block->tests.size() - 1));
        }
        testOf.insert(tests.int32(0), *number);
    }
    // erase_if keeps the surviving rows in their order, so rising-key order holds for rowOf. Cup
    // and test are filled in during the same pass.
    std::erase_if(block->rows, [&](LISResultRow &row) {
        const auto cup = cupOf.constFind(row.samplesId);
        const auto test = testOf.constFind(row.testId);
        if (cup == cupOf.cend() || test == testOf.cend())
            return true;
        row.cup = *cup;
        row.test = *test;
        return false;
    });
    return block;
}
