/*
 * Turns the search dialog's texts into a per-kind criteria request and decides, from the answers
 * of the search and the listing, whether the matches are listed or the previous sample returns.
 * The review screen calls DialogType, then RequestFor, AfterSearch, ChecksEachSample and
 * AfterListing; each is a pure decision on its arguments.
 */
#include "results/SampleSearch.h"

#include "dialogs/SearchFieldTable.h"
#include "results/ReviewRules.h"

namespace SampleSearch {

namespace {

constexpr qint32 NoDialog = 0;

} // namespace

bool Offered(bool bEnable, qint32 lChoice, bool bNoSamples)
{
    return bEnable && lChoice != ReviewKind::AllTypes && !bNoSamples;
}

qint32 DialogType(qint32 lKind)
{
    switch (lKind) {
    case ReviewKind::PatientType:
        return SearchFieldTable::ReviewPatients;
    case ReviewKind::AdjustorType:
        return SearchFieldTable::ReviewAdjustors;
    case ReviewKind::ControlType:
        return SearchFieldTable::ReviewControls;
    case ReviewKind::VerifierType:
        return SearchFieldTable::Verifiers;
    default:
        return NoDialog;
    }
}

Request RequestFor(qint32 lKind, const QStringList &fields)
{
    using namespace ReviewRules;
    const auto field = [&fields](qsizetype index) {
        // value() gives "" for a missing index, so a list shorter than seven restricts nothing
        // rather than failing.
        return fields.value(index);
    };
    // Text field 0 is the cup number for every kind.
    const qint16 nCup = NumberCriterion(field(0));
    switch (lKind) {
    case ReviewKind::PatientType:
        // A patient's test (field 5) goes only into the test filter, which is checked per sample
        // after the search.
        return {field(5),
                PatSampleSearchCriteria{nCup, field(1), field(2), field(3), field(4), field(6)}};
    case ReviewKind::AdjustorType:
        // An adjustor's test (field 1) is both a criterion and the test filter.
        return {field(1), AdjSampleSearchCriteria{nCup, field(1), NumberCriterion(field(2))}};
    case ReviewKind::ControlType:
        return {field(3), CtlSampleSearchCriteria{nCup, field(1), field(2)}};
    case ReviewKind::VerifierType:
        return {QString(),
                VerSampleSearchCriteria{nCup, field(1), field(2), LevelCriterion(field(3))}};
    default:
        return {};
    }
}

bool ChecksEachSample(qint32 lKind, const QString &sTestFilter)
{
    return !sTestFilter.isEmpty() &&
           (lKind == ReviewKind::PatientType || lKind == ReviewKind::ControlType);
}

Next AfterSearch(bool bSearched, bool bNoneMatched)
{
    // A failure takes precedence over an empty result.
    if (!bSearched)
        return BackFailed;
    return bNoneMatched ? BackNothingFound : ListFound;
}

Next AfterListing(bool bWalked, qint32 lListed)
{
    // Example: a walk that ended without error but kept 0 rows gives BackNothingFound.
    if (!bWalked)
        return BackFailed;
    return lListed == 0 ? BackNothingFound : ListFound;
}

} // namespace SampleSearch
