#include "results/SampleSearch.h"

#include "results/ReviewRules.h"

namespace SampleSearch {

namespace {

// The dialog's search type by kind.
constexpr qint32 DialogTypes[] = {5, 6, 7, 3};

} // namespace

bool Offered(bool bEnable, qint32 lChoice, bool bNoSamples)
{
    return bEnable && lChoice != 0 && !bNoSamples;
}

qint32 DialogType(qint32 lKind)
{
    return lKind >= 1 && lKind <= 4 ? DialogTypes[lKind - 1] : 0;
}

Request RequestFor(qint32 lKind, const QStringList &fields)
{
    using namespace ReviewRules;
    const auto field = [&fields](qsizetype index) {
        return fields.value(index);
    };
    const qint16 nCup = NumberCriterion(field(0));
    switch (lKind) {
    case 1:
        return {field(5),
                PatSampleSearchCriteria{nCup, field(1), field(2), field(3), field(4), field(6)}};
    case 2:
        return {field(1), AdjSampleSearchCriteria{nCup, field(1), NumberCriterion(field(2))}};
    case 3:
        return {field(3), CtlSampleSearchCriteria{nCup, field(1), field(2)}};
    case 4:
        return {QString(),
                VerSampleSearchCriteria{nCup, field(1), field(2), LevelCriterion(field(3))}};
    default:
        return {};
    }
}

bool ChecksEachSample(qint32 lKind, const QString &sTestFilter)
{
    return !sTestFilter.isEmpty() && (lKind == 1 || lKind == 3);
}

Next AfterSearch(bool bSearched, bool bNoneMatched)
{
    if (!bSearched)
        return BackFailed;
    return bNoneMatched ? BackNothingFound : ListFound;
}

Next AfterListing(bool bWalked, qint32 lListed)
{
    if (!bWalked)
        return BackFailed;
    return lListed == 0 ? BackNothingFound : ListFound;
}

} // namespace SampleSearch
