#include "platform/controls/WidestCell.h"

#include <algorithm>
#include <cmath>
#include <optional>

WidestCell::WidestCell(TextWidthBound *bounds, int rows, std::function<int(int)> measure)
    : m_bounds(bounds), m_rows(rows), m_measure(std::move(measure))
{}

void WidestCell::add(int row, const QString &text, qint64 picture)
{
    if (const std::optional<qreal> bound = m_bounds ? m_bounds->upTo(text) : std::nullopt) {
        std::vector<Candidate> &candidates = m_candidates[picture];
        if (candidates.empty())
            candidates.reserve(std::size_t(m_rows));
        // A run of rows with one text (a column that repeats a value) needs one of them.
        if (candidates.empty() || candidates.back().text != text)
            candidates.push_back({*bound, row, text});
        return;
    }
    const std::pair<QString, qint64> cell{text, picture};
    auto known = m_measured.constFind(cell);
    if (known == m_measured.cend())
        known = m_measured.insert(cell, m_measure(row));
    m_width = qMax(m_width, *known);
}

int WidestCell::width()
{
    for (auto &[picture, candidates] : m_candidates)
        m_width = qMax(m_width, widestOf(candidates));
    m_candidates.clear();
    return m_width;
}

// The texts are laid out from the highest bound down until no bound left can round up past the
// widest natural width found: a text no wider than that whole number of pixels is measured no
// wider by the delegate.
int WidestCell::widestOf(std::vector<Candidate> &candidates)
{
    std::make_heap(candidates.begin(), candidates.end());
    qreal widest = -1;
    int widestRow = -1;
    QSet<QString> laidOut;
    while (!candidates.empty() && (widestRow < 0 || candidates.front().bound > std::ceil(widest))) {
        std::pop_heap(candidates.begin(), candidates.end());
        const Candidate candidate = std::move(candidates.back());
        candidates.pop_back();
        if (laidOut.contains(candidate.text))
            continue;
        laidOut.insert(candidate.text);
        const qreal natural = m_bounds->natural(candidate.text);
        if (natural > widest) {
            widest = natural;
            widestRow = candidate.row;
        }
    }
    return widestRow < 0 ? 0 : m_measure(widestRow);
}
