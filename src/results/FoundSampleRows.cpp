/*
 * Serves the found-results list's cells straight from a shared sample listing. The constructor
 * picks the kind's static column table, append or appendAll choose which listing rows are shown,
 * and Text or TextView look each cell up by its column's Source when the list asks. TextView hands
 * out views of texts that already exist (listing text, the test, a cached cup), and Text writes
 * the rest: listed numbers, uncached cups and the key.
 */
#include "results/FoundSampleRows.h"

#include "components/ReviewData.h"
#include "components/SampleKinds.h"
#include "results/ReviewRules.h"

#include <array>

namespace {

using Source = FoundSampleRows::Source;
using Sources = std::array<Source, FoundSampleRows::KeyColumn>;

constexpr qint16 CupsKept = 1000;

QString CupText(qint16 nCup)
{
    return QString::number(nCup);
}

QString AdjustorLotText(qint32 lLot)
{
    return QString::number(qint16(lLot));
}

QString VerifierLevelText(qint32 lLevel)
{
    return ReviewRules::LevelText(quint8(lLevel));
}

constexpr Source Cup{Source::Cup};
constexpr Source Test{Source::Test};

constexpr Source Text(qint32 lField)
{
    return {Source::ListedText, lField};
}

// What each kind's columns show, from the cup on; the columns left out are empty.
const Sources &SourcesOf(qint32 lKind)
{
    // The tables are function statics, so the pointer the constructor keeps into one stays valid
    // for the life of the program. A table given fewer than seven sources, such as Control's four,
    // leaves the rest Empty.
    static const Sources Patient{Cup,
                                 Text(PatSampleCollab::ListedAccNum),
                                 Text(PatSampleCollab::ListedLastName),
                                 Text(PatSampleCollab::ListedFirstName),
                                 Text(PatSampleCollab::ListedIdentifier),
                                 Test,
                                 Text(PatSampleCollab::ListedPhysicianName)};
    static const Sources Adjustor{
        Cup, Text(AdjSampleCollab::ListedTestName),
        Source{Source::ListedNumber, AdjSampleCollab::ListedAdjustorLot, AdjustorLotText}};
    static const Sources Control{Cup, Text(CtlSampleCollab::ListedControlName),
                                 Text(CtlSampleCollab::ListedControlLot), Test};
    static const Sources Verifier{
        Cup, Text(VerSampleCollab::ListedAccNum), Text(VerSampleCollab::ListedVerifierLotNum),
        Source{Source::ListedNumber, VerSampleCollab::ListedVerifierLevel, VerifierLevelText}};
    // An unknown kind gets all-Empty columns: every text is empty, and only the key column still
    // shows the primary key.
    static const Sources None{};
    switch (lKind) {
    case ReviewKind::PatientType:
        return Patient;
    case ReviewKind::AdjustorType:
        return Adjustor;
    case ReviewKind::ControlType:
        return Control;
    case ReviewKind::VerifierType:
        return Verifier;
    default:
        return None;
    }
}

} // namespace

FoundSampleRows::FoundSampleRows(qint32 lKind, std::shared_ptr<const SampleListing> listing,
                                 QString sTest)
    : m_sources(SourcesOf(lKind).data()), m_listing(std::move(listing)), m_sTest(std::move(sTest))
{}

void FoundSampleRows::append(qint32 listingRow)
{
    m_rows.push_back(listingRow);
}

void FoundSampleRows::appendAll()
{
    // From here Count and listingRow follow the listing itself, so a shown row is its listing row
    // and rows appended earlier are dropped.
    m_rows.clear();
    m_bAll = true;
}

qint32 FoundSampleRows::Count() const
{
    return m_bAll ? m_listing->Count() : qint32(m_rows.size());
}

qint32 FoundSampleRows::listingRow(qint32 row) const
{
    return m_bAll ? row : m_rows[std::size_t(row)];
}

QString FoundSampleRows::Text(qint32 row, int column) const
{
    // The key column is answered first, since TextView declines it and it has no entry in the
    // kind's table.
    if (column == KeyColumn)
        return QString::number(m_listing->PrimaryKey(listingRow(row)));
    if (const std::optional<QStringView> kept = TextView(row, column))
        return kept->toString();
    if (column < 0 || column > KeyColumn)
        return {};
    const Source &source = m_sources[column];
    if (source.what == Source::ListedNumber)
        return source.write(m_listing->Number(listingRow(row), source.lField));
    // Reached only for a cup outside 0 to 999, e.g. cup 1200 or -1, which TextView declines; that
    // cup is written here each time and not kept.
    return CupText(m_listing->SampleCupNum(listingRow(row)));
}

std::optional<QStringView> FoundSampleRows::TextView(qint32 row, int column) const
{
    if (column < 0 || column >= KeyColumn)
        return std::nullopt;
    const Source &source = m_sources[column];
    switch (source.what) {
    case Source::Empty:
        return QStringView();
    case Source::Test:
        return QStringView(m_sTest);
    case Source::ListedText:
        return m_listing->Text(listingRow(row), source.lField);
    case Source::Cup: {
        const qint16 nCup = m_listing->SampleCupNum(listingRow(row));
        if (nCup < 0 || nCup >= CupsKept)
            return std::nullopt;
        // The cache is sized once, to every cup there can be, and never resized, so a view
        // returned into one of its strings stays valid. A null string marks a cup not yet written:
        // cup 57 is written as "57" on its first request and reused after.
        if (m_cupTexts.empty())
            m_cupTexts.resize(CupsKept);
        QString &text = m_cupTexts[std::size_t(nCup)];
        if (text.isNull())
            text = CupText(nCup);
        return QStringView(text);
    }
    case Source::ListedNumber:
        return std::nullopt;
    }
    return std::nullopt;
}
