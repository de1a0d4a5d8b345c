#include "platform/controls/WidestCell.h"

#include <algorithm>
#include <cmath>
#include <optional>

WidestCell::WidestCell(TextWidthBound *bounds, int rows, std::function<QString(int)> text,
                       std::function<int(int)> measure)
    : m_bounds(bounds), m_rows(rows), m_text(std::move(text)), m_measure(std::move(measure))
{}

// A run of rows with one text (a column that repeats a value) needs one of them.
bool WidestCell::repeats(QStringView text, qint64 picture) const
{
    return m_anyAdded && picture == m_previousPicture && text == m_previous;
}

void WidestCell::add(int row, const QString &text, qint64 picture)
{
    if (repeats(text, picture))
        return;
    m_kept = text;
    place(row, m_kept, picture);
}

void WidestCell::place(int row, QStringView text, qint64 picture)
{
    m_previous = text;
    m_previousPicture = picture;
    m_anyAdded = true;
    qreal bound = 0;
    switch (m_bounds ? m_bounds->measuredUpTo(text, bound) : TextWidthBound::Coverage::Uncovered) {
    case TextWidthBound::Coverage::Uncovered:
        m_width = qMax(m_width, measuredWhole(row, text.toString(), picture));
        return;
    case TextWidthBound::Coverage::Unmeasured:
        m_unmeasuredCells.push_back({row, picture});
        return;
    case TextWidthBound::Coverage::Measured: {
        std::vector<Candidate> &candidates = m_candidates[picture];
        if (candidates.empty())
            candidates.reserve(std::size_t(m_rows));
        candidates.push_back({bound, row});
        return;
    }
    }
}

int WidestCell::measuredWhole(int row, const QString &text, qint64 picture)
{
    const std::pair<QString, qint64> cell{text, picture};
    auto known = m_measured.constFind(cell);
    if (known == m_measured.cend())
        known = m_measured.insert(cell, m_measure(row));
    return *known;
}

int WidestCell::width()
{
    const bool bMeasureWhole =
        m_bounds && m_bounds->unmeasured() > qsizetype(m_unmeasuredCells.size());
    for (const Cell &cell : m_unmeasuredCells) {
        const QString text = m_text(cell.row);
        if (bMeasureWhole)
            m_width = qMax(m_width, measuredWhole(cell.row, text, cell.picture));
        else
            m_candidates[cell.picture].push_back({*m_bounds->upTo(text), cell.row});
    }
    m_unmeasuredCells.clear();
    if (m_bounds)
        m_bounds->forgetUnmeasured();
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
        const int row = candidates.back().row;
        candidates.pop_back();
        const QString text = m_text(row);
        if (laidOut.contains(text))
            continue;
        laidOut.insert(text);
        const qreal natural = m_bounds->natural(text);
        if (natural > widest) {
            widest = natural;
            widestRow = row;
        }
    }
    return widestRow < 0 ? 0 : m_measure(widestRow);
}
