#pragma once

#include <QString>
#include <algorithm>
#include <array>
#include <span>
#include <vector>

// Stable sorts of a list's rows (row numbers, in the order shown) by a key of each row, made
// once per row rather than at every comparison. Rows of equal keys keep their order. The
// room for the keys is kept for the next sort.
namespace ListSort {

// A row, where it stood, and its key.
struct NumberKey
{
    qint64 key;
    qint32 at;
    qint32 row;
};

// A row's text folded to one case, with its first units packed into numbers that order as the
// texts do, so that most comparisons never read the text.
struct TextKey
{
    std::array<quint64, 3> prefix;
    QString text;
    qint32 at;
    qint32 row;
};

// The keys of the sort under way, empty with room for `rows`.
std::vector<NumberKey> &NumberKeys(std::size_t rows);
std::vector<TextKey> &TextKeys(std::size_t rows);
// Sorts the keys made and puts `rows` in their order.
void SortNumbers(std::span<qint32> rows, bool descending);
void SortTexts(std::span<qint32> rows, bool descending);
TextKey MakeTextKey(const QString &text, qint32 at, qint32 row);
// Keys within a range a few times the rows are counted rather than compared: no key is kept.
bool Countable(qint64 least, qint64 most, std::size_t rows);
// Room for a count of each key from least to most, all 0, and for the rows in their new order.
std::vector<qint32> &KeyCounts(qint64 least, qint64 most);
std::vector<qint32> &Placed(std::size_t rows);
// Gives each group of the text keys made its rank among their texts, equal texts one rank.
void RankTexts(std::vector<qint32> &ranks);
// Whether the rows are 0, 1, 2, ... in that order.
bool InOwnOrder(std::span<const qint32> rows);

// By whole numbers: keyOf(row) gives each row's, asked again for each pass.
template <typename KeyOf> void ByNumber(std::span<qint32> rows, KeyOf keyOf, bool descending)
{
    if (rows.empty())
        return;
    qint64 least = qint64(keyOf(rows[0]));
    qint64 most = least;
    for (const qint32 row : rows) {
        const auto key = qint64(keyOf(row));
        least = qMin(least, key);
        most = qMax(most, key);
    }
    if (!Countable(least, most, rows.size())) {
        std::vector<NumberKey> &keys = NumberKeys(rows.size());
        for (std::size_t at = 0; at < rows.size(); ++at)
            keys.push_back({qint64(keyOf(rows[at])), qint32(at), rows[at]});
        SortNumbers(rows, descending);
        return;
    }
    // Each key's rows start where the keys before it (in the order asked for) end.
    const auto slot = [&](qint32 row) {
        const qint64 key = qint64(keyOf(row));
        return std::size_t(descending ? most - key : key - least);
    };
    std::vector<qint32> &counts = KeyCounts(least, most);
    for (const qint32 row : rows)
        ++counts[slot(row) + 1];
    for (std::size_t key = 1; key < counts.size(); ++key)
        counts[key] += counts[key - 1];
    // Rows in their own order, as a list sorts them first, are placed straight into it.
    if (InOwnOrder(rows)) {
        for (qint32 row = 0; row < qint32(rows.size()); ++row)
            rows[std::size_t(counts[slot(row)]++)] = row;
        return;
    }
    std::vector<qint32> &placed = Placed(rows.size());
    for (const qint32 row : rows)
        placed[std::size_t(counts[slot(row)]++)] = row;
    std::copy(placed.begin(), placed.end(), rows.begin());
}

// By texts ignoring case, as QString's operator< orders the texts folded to one case: textOf(row)
// gives each row's.
template <typename TextOf> void ByText(std::span<qint32> rows, TextOf textOf, bool descending)
{
    std::vector<TextKey> &keys = TextKeys(rows.size());
    for (std::size_t at = 0; at < rows.size(); ++at)
        keys.push_back(MakeTextKey(textOf(rows[at]).toCaseFolded(), qint32(at), rows[at]));
    SortTexts(rows, descending);
}

// By the texts of a few groups the rows fall into (a test, a status): groupOf(row) gives the
// row's group, from 0 to groups - 1, textOf(row) the text of a row's group. Each group's text is
// written and compared once.
template <typename GroupOf, typename TextOf>
void ByGroupText(std::span<qint32> rows, qint32 groups, GroupOf groupOf, TextOf textOf,
                 bool descending)
{
    std::vector<qint32> ranks(std::size_t(qMax(groups, 0)), -1);
    for (const qint32 row : rows) {
        qint32 &first = ranks[std::size_t(groupOf(row))];
        if (first < 0)
            first = row;
    }
    std::vector<TextKey> &keys = TextKeys(ranks.size());
    for (qint32 group = 0; group < groups; ++group) {
        if (const qint32 row = ranks[std::size_t(group)]; row >= 0)
            keys.push_back(MakeTextKey(textOf(row).toCaseFolded(), group, group));
    }
    RankTexts(ranks);
    ByNumber(
        rows, [&](qint32 row) { return ranks[std::size_t(groupOf(row))]; }, descending);
}

// Whether rows 0, 1, 2, ... already stand in the order of keyOf(row).
template <typename KeyOf> bool InOrderBy(qint32 count, KeyOf keyOf, bool descending)
{
    for (qint32 row = 1; row < count; ++row) {
        const auto before = keyOf(row - 1);
        const auto key = keyOf(row);
        if (descending ? before < key : key < before)
            return false;
    }
    return true;
}

} // namespace ListSort
