#include "worklist/WorklistDisplayRows.h"

#include "components/ComError.h"
#include "dialogs/DialogTexts.h"
#include "platform/controls/ListSort.h"
#include "worklist/frmWorklistDisplay.h"

#include <array>
#include <charconv>
#include <cmath>
#include <iterator>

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

QString PatientName(const WorklistListingEntry &entry)
{
    if (!entry.LastName.trimmed().isEmpty() && !entry.FirstName.trimmed().isEmpty())
        return entry.LastName + QStringLiteral(", ") + entry.FirstName;
    return entry.LastName + entry.FirstName;
}

// The test, kit lot and status code a row of an entry shows: none for the one row of an entry
// not started; a started entry's test row with none of the three shows done.
struct TestCells
{
    QString test;
    QString kitLot;
    QString status;
};

TestCells TestCellsOf(const WorklistListingEntry &entry, qint32 test)
{
    if (test < 0)
        return {};
    const TestKitInfoItem &item = entry.Tests.at(test);
    if (item.TestCode.isEmpty() && item.KitLot.isEmpty() && item.Status.isEmpty())
        return {QString(), QString(), QStringLiteral("1")};
    return {item.TestCode, item.KitLot, item.Status};
}

// The cell of columns 1 to 7 of an entry's row.
QString EntryCell(const WorklistListingEntry &entry, int column, const TestCells &test,
                  const QString &sStatusText, const QString &sDilution)
{
    const bool adjustor = entry.Kind == WorklistKind::Adjustor;
    switch (column) {
    case Display::KindColumn:
        return KindLetters[entry.Kind];
    case Display::AccessionColumn:
        return entry.Kind == WorklistKind::Patient || entry.Kind == WorklistKind::Verifier
                   ? entry.AccNum
                   : QString();
    case Display::NameColumn:
        return entry.Kind == WorklistKind::Patient   ? PatientName(entry)
               : entry.Kind == WorklistKind::Control ? entry.ControlName
                                                     : QString();
    case Display::TestColumn:
        return adjustor ? entry.AdjustorTestName : test.test;
    case Display::DilutionColumn:
        return adjustor ? QString() : sDilution;
    case Display::KitLotColumn:
        return adjustor ? DecimalText(entry.AdjustorKitLot) : test.kitLot;
    case Display::StatusColumn:
        return sStatusText;
    default:
        return {};
    }
}

} // namespace

WorklistDisplayRows::WorklistDisplayRows(QList<WorklistListingEntry> entries, bool bExtendedView,
                                         const Formatter &formatter, qint32 lDateFormat,
                                         qint32 lTimeFormat)
    : m_entries(std::move(entries)), m_bExtendedView(bExtendedView), m_formatter(formatter),
      m_lDateFormat(lDateFormat), m_lTimeFormat(lTimeFormat)
{}

const WorklistListingEntry &WorklistDisplayRows::entryOf(qint32 row) const
{
    return m_entries.at(m_rows[size_t(row)].entry);
}

// What the row of an entry (and of one of its tests, once started) stands for, and the status
// text it shows.
std::pair<QVariant, QString> WorklistDisplayRows::status(const Row &row) const
{
    const WorklistListingEntry &entry = m_entries.at(row.entry);
    if (entry.SampleStatus == 0) {
        const bool bLinked = entry.Kind == WorklistKind::Patient && entry.LinkToSampleID > 0;
        return {QVariant::fromValue(Display::RowFacts{entry.Kind, entry.SampleStatus, bLinked}),
                DialogText(bLinked ? LinkedText : NotStartedText)};
    }
    const WorklistRowTexts::TestStatus &shown =
        m_texts.testStatus(TestCellsOf(entry, row.test).status, &TestStatusOf);
    return {QVariant::fromValue(Display::RowFacts{entry.Kind, shown.code, false}), shown.shown};
}

void WorklistDisplayRows::append(qint32 entry, qint32 test)
{
    const WorklistListingEntry &listed = m_entries.at(entry);
    if (listed.Kind < WorklistKind::Patient || listed.Kind > WorklistKind::Verifier)
        return;
    const Row row{entry, listed.SampleStatus == 0 ? -1 : test};
    status(row);
    // A valid time shows as every time does; a time that is none goes to the formatter now, to
    // be refused as it refuses it, and so does the first, for formats it refuses.
    if (m_bExtendedView && (m_rows.empty() || !listed.TimeCreated.isValid()))
        m_texts.created(listed.TimeCreated, m_formatter, m_lDateFormat, m_lTimeFormat);
    m_rows.push_back(row);
}

qint32 WorklistDisplayRows::Count() const
{
    return qint32(m_rows.size());
}

QString WorklistDisplayRows::Text(qint32 row, int column) const
{
    const Row &at = m_rows[size_t(row)];
    const WorklistListingEntry &entry = m_entries.at(at.entry);
    switch (column) {
    case Display::CupColumn:
        return m_texts.cup(entry.SampleCupNum);
    case Display::TimeSortColumn:
    case Display::TimeDisplayColumn: {
        if (!m_bExtendedView)
            return {};
        const WorklistRowTexts::CreationTexts created =
            m_texts.created(entry.TimeCreated, m_formatter, m_lDateFormat, m_lTimeFormat);
        return column == Display::TimeSortColumn ? created.sortKey : created.shown;
    }
    default:
        return EntryCell(entry, column, TestCellsOf(entry, at.test), status(at).second,
                         m_texts.dilution(entry.ManDilFact));
    }
}

std::optional<OleColor> WorklistDisplayRows::ForeColor(qint32 row, int column) const
{
    const int lastColumn = m_bExtendedView ? Display::TimeDisplayColumn : Display::StatusColumn;
    if (column > lastColumn)
        return std::nullopt;
    return entryOf(row).SampleStatus != 0 ? vbGrayText : vbBlack;
}

QString WorklistDisplayRows::Tag(qint32 row) const
{
    return DecimalText(entryOf(row).PrimaryKey);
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
    const auto allRows = [this](auto &&holds) {
        for (qint32 row = 0; row < Count(); ++row) {
            if (!holds(entryOf(row)))
                return false;
        }
        return true;
    };
    const auto threePlaces = [](qint32 number) {
        return number >= 0 && number <= LastOfThreePlaces;
    };
    switch (column) {
    case Display::CupColumn:
        // Cup 0 shows no text, before every cup.
        if (allRows(
                [&](const WorklistListingEntry &entry) { return threePlaces(entry.SampleCupNum); }))
            return ListSort::ByNumber(
                rows, [this](qint32 row) { return entryOf(row).SampleCupNum; }, descending);
        break;
    case Display::KindColumn:
        return ListSort::ByGroupText(
            rows, qint32(std::size(KindLetters)), [this](qint32 row) { return entryOf(row).Kind; },
            [this](qint32 row) { return Text(row, Display::KindColumn); }, descending);
    case Display::DilutionColumn:
        // An adjustor shows none, before every dilution.
        if (allRows([&](const WorklistListingEntry &entry) {
                return entry.Kind == WorklistKind::Adjustor || threePlaces(entry.ManDilFact);
            }))
            return ListSort::ByNumber(
                rows,
                [this](qint32 row) {
                    const WorklistListingEntry &entry = entryOf(row);
                    return entry.Kind == WorklistKind::Adjustor ? -1 : entry.ManDilFact;
                },
                descending);
        break;
    case Display::TimeSortColumn:
        if (!m_bExtendedView)
            return;
        if (allRows([](const WorklistListingEntry &entry) {
                const qint64 msecs = entry.TimeCreated.toMSecsSinceEpoch();
                return entry.TimeCreated.isValid() && msecs >= 0 && msecs < TimeKeyLimit;
            }))
            return ListSort::ByNumber(
                rows, [this](qint32 row) { return entryOf(row).TimeCreated.toMSecsSinceEpoch(); },
                descending);
        break;
    default:
        break;
    }
    ListRows::Sort(rows, column, descending);
}
