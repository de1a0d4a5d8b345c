#include "platform/controls/WidestCell.h"

#include <algorithm>
#include <cmath>

namespace {

// How many texts of a picture are laid out as they come, each with a bound above all before it:
// in rows that come in no order of width the widest are among the first few such texts, and
// every text whose bound cannot reach theirs is passed over at once.
constexpr int LaidOutAhead = 32;

} // namespace

WidestCell::WidestCell(TextWidthBound *bounds, std::function<QString(int)> text,
                       std::function<int(int)> measure)
    : m_bounds(bounds), m_text(std::move(text)), m_measure(std::move(measure))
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

void WidestCell::addKept(int row, QStringView text, qint64 picture)
{
    if (!repeats(text, picture))
        place(row, text, picture);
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
    case TextWidthBound::Coverage::Measured:
        bounded(groupOf(picture), row, text, bound);
        return;
    }
}

WidestCell::Group &WidestCell::groupOf(qint64 picture)
{
    if (!m_lastGroup || picture != m_lastPicture) {
        m_lastGroup = &m_groups[picture];
        m_lastPicture = picture;
    }
    return *m_lastGroup;
}

// A text no wider than a whole number of pixels that a text laid out reaches is measured no wider
// by the delegate: it is passed over.
void WidestCell::bounded(Group &group, int row, QStringView text, qreal bound)
{
    if (group.widestRow >= 0 && bound <= std::ceil(group.widest))
        return;
    if (bound > group.highest && group.laidOutAhead < LaidOutAhead) {
        group.highest = bound;
        ++group.laidOutAhead;
        layOut(group, row, text.toString());
        return;
    }
    group.candidates.push_back({bound, row});
}

void WidestCell::layOut(Group &group, int row, const QString &text)
{
    if (group.laidOut.contains(text))
        return;
    group.laidOut.insert(text);
    const qreal natural = m_bounds->natural(text);
    if (natural > group.widest) {
        group.widest = natural;
        group.widestRow = row;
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
            groupOf(cell.picture).candidates.push_back({*m_bounds->upTo(text), cell.row});
    }
    m_unmeasuredCells.clear();
    if (m_bounds)
        m_bounds->forgetUnmeasured();
    for (auto &[picture, group] : m_groups)
        m_width = qMax(m_width, widestOf(group));
    m_groups.clear();
    m_lastGroup = nullptr;
    return m_width;
}

// The texts left are laid out from the highest bound down until no bound left can round up past
// the widest natural width found.
int WidestCell::widestOf(Group &group)
{
    std::vector<Candidate> &candidates = group.candidates;
    std::make_heap(candidates.begin(), candidates.end());
    while (!candidates.empty() &&
           (group.widestRow < 0 || candidates.front().bound > std::ceil(group.widest))) {
        std::pop_heap(candidates.begin(), candidates.end());
        const int row = candidates.back().row;
        candidates.pop_back();
        layOut(group, row, m_text(row));
    }
    return group.widestRow < 0 ? 0 : m_measure(group.widestRow);
}
