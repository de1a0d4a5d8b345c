#pragma once

#include "components/SampleKinds.h"
#include "dialogs/SearchFieldTable.h"

#include <QtGlobal>

// What the worklist entry screen keeps per kind of entry: the kind button and panel (index
// kind - 1), their picture key, the search dialog's type, the message states that say the kind
// has no entries and that a search matched none of them, and the kind's text in the duplicate-cup
// list.
struct WorklistKindInfo
{
    qint32 lKind;
    const char *sTag;
    SearchFieldTable::Search lSearchType;
    qint32 lNoEntriesState;
    qint32 lNoMatchState;
    qint32 lDupListText;
};

// The kind's row; nullptr for a number outside 1 to 4.
const WorklistKindInfo *KindInfo(qint32 lKind);

// The kind button and panel of a kind.
inline qint16 KindIndex(qint32 lKind)
{
    return static_cast<qint16>(lKind - 1);
}
