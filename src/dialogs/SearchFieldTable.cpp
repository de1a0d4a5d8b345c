/*
 * Holds, for each search type, the fields the search dialog lists: caption number, length,
 * accepted keys, paste bound, test-list flag and width. It answers lookups by type and field
 * index. TypeOf range-checks the type and indexes Types(), whose order must follow the Search
 * enum. FieldOf and TestListFieldOf scan that type's span. ValidCharacter filters a typed key
 * against a field's key set and length.
 */
#include "dialogs/SearchFieldTable.h"

#include <array>

namespace SearchFieldTable {

namespace {

constexpr const char *Digits = "0123456789";
constexpr const char *LettersDigits =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr const char *LettersDigitsSpace =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
// Lacks '0'. Verifier's one-character field 3 uses it.
constexpr const char *LettersDigitsButZero =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ123456789";
constexpr const char *DigitsSpace = "0123456789 ";
// A null key set means any key is accepted.
constexpr const char *AnyKey = nullptr;

// A length of 0 means no character limit.
constexpr qint16 Unlimited = 0;
constexpr double CupWidth = 500;
// A width of 0 keeps the width the field has in the dialog's design.
constexpr double DesignWidth = 0;

// The cup number leads every search but the kit search.
constexpr Field CupField = {0, 473, 3, true, Digits, false, CupWidth};

// Field nIndex values need not match array positions, which is why FieldOf searches by nIndex
// instead of indexing.
constexpr std::array<Field, 4> WorklistPatient = {{
    CupField,
    {1, 30, 20, true, LettersDigitsSpace, false, DesignWidth},
    {2, 392, 30, true, AnyKey, false, DesignWidth},
    {3, 388, 30, true, AnyKey, false, DesignWidth},
}};

constexpr std::array<Field, 3> WorklistAdjustor = {{
    CupField,
    {1, 539, 4, true, LettersDigits, false, DesignWidth},
    {2, 64, 4, true, Digits, false, DesignWidth},
}};

constexpr std::array<Field, 3> WorklistControl = {{
    CupField,
    {1, 135, Unlimited, true, AnyKey, false, DesignWidth},
    {2, 132, Unlimited, true, AnyKey, false, DesignWidth},
}};

constexpr std::array<Field, 4> Verifier = {{
    CupField,
    {1, 30, 20, true, LettersDigitsSpace, false, DesignWidth},
    {2, 602, 8, true, LettersDigits, false, DesignWidth},
    {3, 600, 1, true, LettersDigitsButZero, false, DesignWidth},
}};

// The kit lot is held to three characters by the key filter alone.
constexpr std::array<Field, 2> KitLot = {{
    {0, 539, 4, true, LettersDigits, false, DesignWidth},
    {1, 284, 3, false, DigitsSpace, false, DesignWidth},
}};

constexpr std::array<Field, 7> ReviewPatient = {{
    CupField,
    {1, 30, 20, true, LettersDigitsSpace, false, DesignWidth},
    {2, 392, 30, true, AnyKey, false, DesignWidth},
    {3, 388, 30, true, AnyKey, false, DesignWidth},
    {4, 389, 20, true, AnyKey, false, DesignWidth},
    {5, 539, Unlimited, false, AnyKey, true, DesignWidth},
    {6, 402, 30, true, AnyKey, false, DesignWidth},
}};

constexpr std::array<Field, 3> ReviewAdjustor = {{
    CupField,
    {1, 539, Unlimited, false, AnyKey, true, DesignWidth},
    {2, 64, 4, true, Digits, false, DesignWidth},
}};

constexpr std::array<Field, 4> ReviewControl = {{
    CupField,
    {1, 135, Unlimited, true, AnyKey, false, DesignWidth},
    {2, 132, Unlimited, true, AnyKey, false, DesignWidth},
    {3, 539, Unlimited, false, AnyKey, true, DesignWidth},
}};

// Entry i must be the type whose Search value is i, because TypeOf indexes by that value. Worklist
// and review variants of patients, adjustors and controls share title numbers 395, 67 and 141. The
// spans point at the namespace-scope arrays, which live for the whole program.
const std::array<SearchType, 8> &Types()
{
    static const std::array<SearchType, 8> types = {{
        {395, WorklistPatient},
        {67, WorklistAdjustor},
        {141, WorklistControl},
        {607, Verifier},
        {289, KitLot},
        {395, ReviewPatient},
        {67, ReviewAdjustor},
        {141, ReviewControl},
    }};
    return types;
}

} // namespace

const SearchType *TypeOf(qint32 enSearchType)
{
    // Rejects any value outside 0..7 before it is used as an array index.
    if (enSearchType < FirstType || enSearchType > LastType)
        return nullptr;
    return &Types()[static_cast<std::size_t>(enSearchType)];
}

const Field *FieldOf(qint32 enSearchType, qint16 nIndex)
{
    const SearchType *type = TypeOf(enSearchType);
    if (!type)
        return nullptr;
    // Returns the first field whose nIndex matches; an index the type doesn't list, such as 4 for
    // WorklistAdjustor, gives nullptr.
    for (const Field &field : type->fields) {
        if (field.nIndex == nIndex)
            return &field;
    }
    return nullptr;
}

const Field *TestListFieldOf(qint32 enSearchType)
{
    const SearchType *type = TypeOf(enSearchType);
    if (!type)
        return nullptr;
    for (const Field &field : type->fields) {
        // Only the review types have a test-list field (ReviewPatient index 5, ReviewAdjustor 1,
        // ReviewControl 3). The worklist, verifier and kit lot types give nullptr.
        if (field.bTestList)
            return &field;
    }
    return nullptr;
}

bool ValidCharacter(const QString &sAllowed, qint16 nChar, const QString &sText, qint16 nLimit)
{
    // Backspace passes before the set and limit checks, so a full field can still be shortened.
    constexpr qint16 Backspace = 8;
    if (nChar == Backspace)
        return true;
    // An empty sAllowed skips this check. Otherwise the key's UTF-16 code must appear in the set,
    // so for Digits a space (32) is refused.
    if (!sAllowed.isEmpty() && !sAllowed.contains(QChar(static_cast<char16_t>(nChar))))
        return false;
    // With the cup field's limit of 3, "12" (size 2) accepts a third digit and "123" refuses a
    // fourth. A limit of 0 accepts any length.
    return nLimit <= 0 || sText.size() < nLimit;
}

} // namespace SearchFieldTable
