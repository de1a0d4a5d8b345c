#include "worklist/WorklistDisplayRows.h"

#include "components/ComError.h"
#include "dialogs/DialogTexts.h"
#include "platform/controls/ListSort.h"
#include "worklist/frmWorklistDisplay.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <numeric>

namespace {

constexpr qint32 NotStartedText = 399;
constexpr qint32 LinkedText = 1387;
constexpr qint32 DoneText = 471;
constexpr qint32 InProcessText = 256;
constexpr qint32 FailedText = 216;
// Numbers shown in three places or fewer sort as their texts do.
constexpr qint32 LastOfThreePlaces = 999;
// The width of a creation time's sort key: the milliseconds since 1970, padded.
constexpr qint64 TimeKeyLimit = 1'000'000'000'000'000;

const QString KindLetters[] = {QString(), QStringLiteral("P"), QStringLiteral("C"),
                               QStringLiteral("A"), QStringLiteral("V")};

using Display = frmWorklistDisplay;

// A per-test status code, read as a whole number the way the codes were written: blanks around
// it allowed, a fraction rounded to the even neighbour. Anything else ends the re-read.
qint32 StatusCode(const QString &sStatus)
{
    bool ok = false;
    const double dCode = sStatus.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(dCode) || std::fabs(dCode) > 32767)
        throw ComError(13, QStringLiteral("TESSARYN"),
                       QStringLiteral("The test status \"%1\" is not a number.").arg(sStatus));
    return static_cast<qint32>(std::nearbyint(dCode));
}

// The status a test's code shows.
QString TestStatusText(qint32 lCode)
{
    switch (lCode) {
    case 0:
        return DialogText(NotStartedText);
    case 1:
        return DialogText(DoneText);
    case 2:
    case 3:
        return DialogText(InProcessText);
    default:
        return lCode < 10 ? QString::number(lCode) : DialogText(FailedText);
    }
}

WorklistRowTexts::TestStatus TestStatusOf(const QString &sStatus)
{
    const qint32 lCode = StatusCode(sStatus);
    return {lCode, TestStatusText(lCode)};
}

// A whole number as QString::number writes it, without its locale machinery.
QString DecimalText(qint32 number)
{
    char digits[16];
    const char *end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    return QString::fromLatin1(digits, end - digits);
}

QString PatientName(const QString &sLastName, const QString &sFirstName)
{
    if (!sLastName.trimmed().isEmpty() && !sFirstName.trimmed().isEmpty())
        return sLastName + QStringLiteral(", ") + sFirstName;
    return sLastName + sFirstName;
}

// The moment an entry was made, in local time; none when its stored time is none.
QDateTime CreatedOf(const WorklistListingBlock::Entry &entry)
{
    return entry.createdValid ? QDateTime::fromMSecsSinceEpoch(entry.created, Qt::LocalTime)
                              : QDateTime();
}

} // namespace

void WorklistDisplayRows::SortsByNumbers::take(const WorklistListingBlock::Entry &entry)
{
    const auto threePlaces = [](qint32 number) {
        return number >= 0 && number <= LastOfThreePlaces;
    };
    // Cup 0 shows no text, before every cup; an adjustor shows no dilution, before every one.
    cups = cups && threePlaces(entry.sampleCupNum);
    dilutions =
        dilutions && (entry.kind == WorklistKind::Adjustor || threePlaces(entry.manDilFact));
    times = times && entry.createdValid && entry.created >= 0 && entry.created < TimeKeyLimit;
}

WorklistDisplayRows::WorklistDisplayRows(std::shared_ptr<const WorklistListingBlock> listing,
                                         bool bExtendedView, const Formatter &formatter,
                                         qint32 lDateFormat, qint32 lTimeFormat)
    : m_blocks{std::move(listing)}, m_bExtendedView(bExtendedView), m_formatter(formatter),
      m_lDateFormat(lDateFormat), m_lTimeFormat(lTimeFormat)
{
    // Room for a row per entry and per test at most, made once: grown row by row, the rows would
    // be copied into fresh memory again and again.
    m_rows.reserve(m_blocks.front()->entries.size() + m_blocks.front()->tests.size());
}

const WorklistListingBlock::Entry &WorklistDisplayRows::entryOf(qint32 row) const
{
    return entryAt(m_rows[size_t(row)]);
}

// What the row of an entry (and of one of its tests, once started) stands for, and the status
// text it shows. A started entry's test row with no test, kit lot or status shows done.
std::pair<QVariant, QString> WorklistDisplayRows::status(const Row &row) const
{
    const WorklistListingBlock &block = blockOf(row);
    const WorklistListingBlock::Entry &entry = entryAt(row);
    if (entry.sampleStatus == 0) {
        const bool bLinked = entry.kind == WorklistKind::Patient && entry.linkToSampleID > 0;
        return {QVariant::fromValue(Display::RowFacts{entry.kind, entry.sampleStatus, bLinked}),
                DialogText(bLinked ? LinkedText : NotStartedText)};
    }
    const WorklistListingBlock::Test &test = block.testsOf(entry)[size_t(row.test)];
    const bool bBlank = test.code == WorklistListingBlock::NoText &&
                        test.kitLot == WorklistListingBlock::NoText &&
                        test.status == WorklistListingBlock::NoText;
    const WorklistRowTexts::TestStatus &shown =
        m_texts.testStatus(bBlank ? QStringLiteral("1") : block.text(test.status), &TestStatusOf);
    return {QVariant::fromValue(Display::RowFacts{entry.kind, shown.code, false}), shown.shown};
}

void WorklistDisplayRows::append(qint32 entry, qint32 test)
{
    appendOf(0, entry, test);
}

std::vector<qint32> WorklistDisplayRows::TestsShown(const WorklistListingBlock::Entry &entry)
{
    if (entry.sampleStatus == 0)
        return {-1};
    std::vector<qint32> tests(size_t(qMax(entry.tests, 0)));
    std::iota(tests.begin(), tests.end(), 0);
    return tests;
}

void WorklistDisplayRows::appendOf(qint16 block, qint32 entry, qint32 test)
{
    const WorklistListingBlock::Entry &listed = m_blocks[size_t(block)]->entries[size_t(entry)];
    if (listed.kind < WorklistKind::Patient || listed.kind > WorklistKind::Verifier)
        return;
    const Row row{entry, listed.sampleStatus == 0 ? -1 : test, block, listed.sampleCupNum};
    m_sortsByNumbers.take(listed);
    if (row.test >= 0)
        status(row);
    // A valid time shows as every time does; a time that is none goes to the formatter now, to
    // be refused as it refuses it, and so does the first, for formats it refuses.
    if (m_bExtendedView && (m_rows.empty() || !listed.createdValid))
        m_texts.created(CreatedOf(listed), m_formatter, m_lDateFormat, m_lTimeFormat);
    m_rows.push_back(row);
}

std::optional<qint32> WorklistDisplayRows::rowOf(qint32 primaryKey, const QString &sTest) const
{
    std::optional<qint32> first;
    for (qint32 row = 0; row < Count(); ++row) {
        if (entryOf(row).primaryKey != primaryKey)
            continue;
        if (Text(row, Display::TestColumn) == sTest)
            return row;
        if (!first)
            first = row;
    }
    return first;
}

std::shared_ptr<WorklistDisplayRows>
WorklistDisplayRows::withEntriesRead(std::shared_ptr<const WorklistListingBlock> read,
                                     const QList<qint32> &primaryKeys) const
{
    auto shown = std::make_shared<WorklistDisplayRows>(*this);
    shown->m_rows.clear();
    shown->m_rows.reserve(m_rows.size() + read->tests.size() + read->entries.size());
    shown->m_blocks.push_back(std::move(read));
    const auto readBlock = qint16(shown->m_blocks.size() - 1);
    const WorklistListingBlock &entriesRead = *shown->m_blocks.back();
    std::vector<qint32> replaced(primaryKeys.cbegin(), primaryKeys.cend());
    std::sort(replaced.begin(), replaced.end());
    // A full reading lists the entries by kind, each kind in the order of its keys, as these rows
    // and the entries read stand.
    const auto before = [](const WorklistListingBlock::Entry &one,
                           const WorklistListingBlock::Entry &other) {
        return std::pair(one.kind, one.primaryKey) < std::pair(other.kind, other.primaryKey);
    };
    qint32 next = 0;
    const auto addReadUpTo = [&](const WorklistListingBlock::Entry *limit) {
        for (; next < qint32(entriesRead.entries.size()); ++next) {
            const WorklistListingBlock::Entry &entry = entriesRead.entries[size_t(next)];
            if (limit && !before(entry, *limit))
                return;
            for (const qint32 test : TestsShown(entry))
                shown->appendOf(readBlock, next, test);
        }
    };
    for (const Row &row : m_rows) {
        const WorklistListingBlock::Entry &entry = entryAt(row);
        addReadUpTo(&entry);
        if (!std::binary_search(replaced.cbegin(), replaced.cend(), entry.primaryKey))
            shown->m_rows.push_back(row);
    }
    addReadUpTo(nullptr);
    return shown;
}

qint32 WorklistDisplayRows::Count() const
{
    return qint32(m_rows.size());
}

QString WorklistDisplayRows::entryCell(const Row &row, int column) const
{
    const WorklistListingBlock &block = blockOf(row);
    const WorklistListingBlock::Entry &entry = entryAt(row);
    const WorklistListingBlock::Test *test =
        row.test < 0 ? nullptr : &block.testsOf(entry)[size_t(row.test)];
    const auto testText = [&](qint32 WorklistListingBlock::Test::*cell) {
        return test ? block.text(test->*cell) : QString();
    };
    const bool adjustor = entry.kind == WorklistKind::Adjustor;
    switch (column) {
    case Display::KindColumn:
        return KindLetters[entry.kind];
    case Display::AccessionColumn:
        return entry.kind == WorklistKind::Patient || entry.kind == WorklistKind::Verifier
                   ? block.text(entry.accNum)
                   : QString();
    case Display::NameColumn:
        return entry.kind == WorklistKind::Patient
                   ? PatientName(block.text(entry.lastName), block.text(entry.firstName))
               : entry.kind == WorklistKind::Control ? block.text(entry.catalogueName)
                                                     : QString();
    case Display::TestColumn:
        return adjustor ? block.text(entry.catalogueName)
                        : testText(&WorklistListingBlock::Test::code);
    case Display::DilutionColumn:
        return adjustor ? QString() : m_texts.dilution(entry.manDilFact);
    case Display::KitLotColumn:
        return adjustor ? DecimalText(entry.adjustorKitLot)
                        : testText(&WorklistListingBlock::Test::kitLot);
    case Display::StatusColumn:
        return status(row).second;
    default:
        return {};
    }
}

QString WorklistDisplayRows::Text(qint32 row, int column) const
{
    const Row &at = m_rows[size_t(row)];
    const WorklistListingBlock::Entry &entry = entryAt(at);
    switch (column) {
    case Display::CupColumn:
        return m_texts.cup(entry.sampleCupNum);
    case Display::TimeSortColumn:
    case Display::TimeDisplayColumn: {
        if (!m_bExtendedView)
            return {};
        const WorklistRowTexts::CreationTexts created =
            m_texts.created(CreatedOf(entry), m_formatter, m_lDateFormat, m_lTimeFormat);
        return column == Display::TimeSortColumn ? created.sortKey : created.shown;
    }
    default:
        return entryCell(at, column);
    }
}

std::optional<OleColor> WorklistDisplayRows::ForeColor(qint32 row, int column) const
{
    const int lastColumn = m_bExtendedView ? Display::TimeDisplayColumn : Display::StatusColumn;
    if (column > lastColumn)
        return std::nullopt;
    return entryOf(row).sampleStatus != 0 ? vbGrayText : vbBlack;
}

QString WorklistDisplayRows::Tag(qint32 row) const
{
    return DecimalText(entryOf(row).primaryKey);
}

QVariant WorklistDisplayRows::ItemData(qint32 row) const
{
    return status(m_rows[size_t(row)]).first;
}

QString WorklistDisplayRows::SmallIcon(qint32) const
{
    return QStringLiteral("Dummy");
}

void WorklistDisplayRows::Sort(std::span<qint32> rows, int column, bool descending) const
{
    switch (column) {
    case Display::CupColumn:
        // Cup 0 shows no text, before every cup.
        if (m_sortsByNumbers.cups)
            return ListSort::ByNumber(
                rows, [this](qint32 row) { return m_rows[size_t(row)].cup; }, descending);
        break;
    case Display::KindColumn:
        return ListSort::ByGroupText(
            rows, qint32(std::size(KindLetters)), [this](qint32 row) { return entryOf(row).kind; },
            [this](qint32 row) { return Text(row, Display::KindColumn); }, descending);
    case Display::DilutionColumn:
        // An adjustor shows none, before every dilution.
        if (m_sortsByNumbers.dilutions)
            return ListSort::ByNumber(
                rows,
                [this](qint32 row) {
                    const WorklistListingBlock::Entry &entry = entryOf(row);
                    return entry.kind == WorklistKind::Adjustor ? -1 : entry.manDilFact;
                },
                descending);
        break;
    case Display::TimeSortColumn:
        if (!m_bExtendedView)
            return;
        if (m_sortsByNumbers.times)
            return ListSort::ByNumber(
                rows, [this](qint32 row) { return entryOf(row).created; }, descending);
        break;
    default:
        break;
    }
    ListRows::Sort(rows, column, descending);
}
