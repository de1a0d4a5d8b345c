#pragma once

#include <QString>
#include <QtGlobal>
#include <span>

// The fields of the search dialog by search type.
namespace SearchFieldTable {

// The dialog's searches, by the number a screen gives frmSearch::SetCaptions. The worklist entry
// screen and results review share the verifier search.
enum Search : qint32 {
    WorklistPatients = 0,
    WorklistAdjustors = 1,
    WorklistControls = 2,
    Verifiers = 3,
    KitLots = 4,
    ReviewPatients = 5,
    ReviewAdjustors = 6,
    ReviewControls = 7,
};
inline constexpr qint32 FirstType = WorklistPatients;
inline constexpr qint32 LastType = ReviewControls;
inline constexpr qint16 FieldCount = 7;

// One listed field of a type. A text field shows caption lCaption and takes the keys of
// sAcceptedKeys (nullptr: any key) up to nLength characters (0: no limit); with bMaxLength the
// length also bounds what is pasted. A test-list row keeps its field hidden and shows the
// dialog's list of tests in its place; the chosen test goes into the hidden field.
struct Field
{
    qint16 nIndex;
    qint32 lCaption;
    qint16 nLength;
    bool bMaxLength;
    const char *sAcceptedKeys;
    bool bTestList;
    // 0 keeps the design width.
    double dWidth;
};

struct SearchType
{
    qint32 lTitle;
    std::span<const Field> fields;
};

// nullptr for a type outside FirstType..LastType.
const SearchType *TypeOf(qint32 enSearchType);
// nullptr when the type does not list the field.
const Field *FieldOf(qint32 enSearchType, qint16 nIndex);
// The field standing under the test list of the type, or nullptr when the type has none.
const Field *TestListFieldOf(qint32 enSearchType);

// Whether a typed character may go into a field holding sText: Backspace always; otherwise
// only a character of sAllowed (an empty set allows any) and only while the field holds
// fewer than nLimit characters (0 or less: no limit), selection or not.
bool ValidCharacter(const QString &sAllowed, qint16 nChar, const QString &sText, qint16 nLimit);

} // namespace SearchFieldTable
