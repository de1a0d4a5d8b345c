#pragma once

#include "components/ReviewData.h"
#include "components/SampleKinds.h"

#include <QString>
#include <QStringList>
#include <variant>

// What a results search asks of the displayed kind's record object, worked out from the search
// dialog's seven texts, and where the search goes after each answer. Kinds are numbered as
// ReviewKind.
namespace SampleSearch {

// Whether the Search button is offered: the side buttons are enabled, a single kind is chosen
// rather than All, and it has samples in the range.
bool Offered(bool bEnable, qint32 lChoice, bool bNoSamples);

// The search dialog's type for a kind (a SearchFieldTable::Search); 0 for a kind that cannot be
// searched (under All).
qint32 DialogType(qint32 lKind);

struct Request
{
    // The test a listed patient or control must have a result of, or that an adjustor search
    // asks itself; "" for none and for every verifier search.
    QString testFilter;
    // No criteria: the kind cannot be searched.
    std::variant<std::monostate, PatSampleSearchCriteria, AdjSampleSearchCriteria,
                 CtlSampleSearchCriteria, VerSampleSearchCriteria>
        criteria;
};

// The criteria of the texts the dialog gave (field n is the dialog's text field n - 1); blank
// texts restrict nothing.
Request RequestFor(qint32 lKind, const QStringList &fields);

// Whether each found sample is checked for a result of the test before it is listed: patients
// and controls, when a test was chosen. An adjustor's test is in its search already.
bool ChecksEachSample(qint32 lKind, const QString &sTestFilter);

// Where a search goes next: the found samples are listed, or the sample shown before comes back
// quietly, telling that nothing was found, or logging a failure.
enum class Next {
    BackQuietly,
    BackNothingFound,
    BackFailed,
    ListFound,
};
using enum Next;
// After the record object's search: bSearched its answer, bNoneMatched no sample selected.
Next AfterSearch(bool bSearched, bool bNoneMatched);
// After the walk over the matches: bWalked the walk reached the end, lListed the rows it listed.
Next AfterListing(bool bWalked, qint32 lListed);

} // namespace SampleSearch
