/*
 * Holds the key buffers and the non-template steps of the ListSort templates. A template fills the
 * buffer that NumberKeys or TextKeys hands back and then calls SortNumbers, SortTexts or
 * RankTexts. Those sort the buffer, read the new order out and clear it, keeping its room. The
 * buffers are file-level statics, so only one sort may be under way at a time.
 */
#include "platform/controls/ListSort.h"

#include <algorithm>

namespace ListSort {

namespace {

constexpr qsizetype UnitsPerWord = 4;
// A word holds four 16-bit units, the first unit in the high bits, and the prefix holds twelve
// units.
constexpr qsizetype PrefixUnits = 3 * UnitsPerWord;

// The order of QString's operator< on the texts.
bool TextBefore(const TextKey &left, const TextKey &right)
{
    // Words compare as their leading units do. A text shorter than the prefix is padded with
    // zeros, so "ab" sorts before "abc".
    if (left.prefix != right.prefix)
        return left.prefix < right.prefix;
    // Equal so far: texts that end within the prefix differ only in length.
    if (left.text.size() <= PrefixUnits && right.text.size() <= PrefixUnits)
        return left.text.size() < right.text.size();
    // Past twelve units, or when only one text ends inside the prefix, the whole texts decide.
    return left.text < right.text;
}

// The rows in the keys' new order; the keys are let go, their room kept.
template <typename Key> void TakeOrder(std::span<qint32> rows, std::vector<Key> &keys)
{
    for (std::size_t at = 0; at < keys.size(); ++at)
        rows[at] = keys[at].row;
    keys.clear();
}

} // namespace

namespace {

std::vector<NumberKey> s_numberKeys;
std::vector<TextKey> s_textKeys;
std::vector<qint32> s_counts;
std::vector<qint32> s_placed;

} // namespace

std::vector<NumberKey> &NumberKeys(std::size_t rows)
{
    s_numberKeys.clear();
    s_numberKeys.reserve(rows);
    return s_numberKeys;
}

bool Countable(qint64 least, qint64 most, std::size_t rows)
{
    // The subtraction is unsigned so the span stays exact across signs: least -2^63 and most
    // 2^63-1 give 2^64-1, which fails the test.
    const quint64 range = quint64(most) - quint64(least);
    return range < quint64(qMax<std::size_t>(rows, 1024));
}

std::vector<qint32> &KeyCounts(qint64 least, qint64 most)
{
    // There is one slot per key and one more. ByNumber counts each key into the slot after its
    // own, and the running sums then make each slot the first place of its key's rows. With least
    // 3 and most 5 there are four slots.
    s_counts.assign(std::size_t(quint64(most) - quint64(least)) + 2, 0);
    return s_counts;
}

std::vector<qint32> &Placed(std::size_t rows)
{
    s_placed.resize(rows);
    return s_placed;
}

bool InOwnOrder(std::span<const qint32> rows)
{
    for (std::size_t at = 0; at < rows.size(); ++at) {
        if (rows[at] != qint32(at))
            return false;
    }
    return true;
}

std::vector<TextKey> &TextKeys(std::size_t rows)
{
    s_textKeys.clear();
    s_textKeys.reserve(rows);
    return s_textKeys;
}

// Equal keys keep the order they stood in: the place breaks the tie, so a plain sort is stable.
void SortNumbers(std::span<qint32> rows, bool descending)
{
    std::vector<NumberKey> &keys = s_numberKeys;
    std::sort(keys.begin(), keys.end(),
              [descending](const NumberKey &left, const NumberKey &right) {
                  if (left.key != right.key)
                      return descending ? right.key < left.key : left.key < right.key;
                  return left.at < right.at;
              });
    TakeOrder(rows, keys);
}

void SortTexts(std::span<qint32> rows, bool descending)
{
    std::vector<TextKey> &keys = s_textKeys;
    std::sort(keys.begin(), keys.end(), [descending](const TextKey &left, const TextKey &right) {
        // TextBefore has no equality test, so two tests find a tie. Only then does the position
        // decide, so descending reverses the texts but not the ties.
        if (descending ? TextBefore(right, left) : TextBefore(left, right))
            return true;
        if (descending ? TextBefore(left, right) : TextBefore(right, left))
            return false;
        return left.at < right.at;
    });
    TakeOrder(rows, keys);
}

void RankTexts(std::vector<qint32> &ranks)
{
    std::vector<TextKey> &keys = s_textKeys;
    std::sort(keys.begin(), keys.end(), TextBefore);
    qint32 rank = 0;
    for (std::size_t at = 0; at < keys.size(); ++at) {
        // Sorting makes equal texts neighbours, and the rank rises only when a text is strictly
        // after the one before it, so ranks run 0, 1, 2 without gaps.
        if (at > 0 && TextBefore(keys[at - 1], keys[at]))
            ++rank;
        // ByGroupText puts the group number into row, so ranks is indexed by group.
        ranks[std::size_t(keys[at].row)] = rank;
    }
    keys.clear();
}

TextKey MakeTextKey(const QString &text, qint32 at, qint32 row)
{
    TextKey key{{}, text, at, row};
    const qsizetype units = qMin(text.size(), PrefixUnits);
    for (qsizetype unit = 0; unit < units; ++unit)
        key.prefix[size_t(unit / UnitsPerWord)] |=
            quint64(text.at(unit).unicode()) << (16 * (UnitsPerWord - 1 - unit % UnitsPerWord));
    return key;
}

} // namespace ListSort
