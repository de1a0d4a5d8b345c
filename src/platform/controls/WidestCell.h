#pragma once

#include "platform/controls/TextWidthBound.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <map>
#include <utility>
#include <vector>

// The width of the widest cell of a column, as the list's delegate measures a cell, asking the
// delegate for few cells: among cells with the same picture the delegate's width grows with the
// natural width of the text (its whole number of pixels, rounded up, and fixed margins), so only
// the texts whose bound can reach the widest natural width are laid out, and only the widest of
// them is measured by the delegate. Texts the bound does not cover are measured as before, once
// each.
class WidestCell
{
public:
    // `measure` gives the delegate's width of a row's cell; `rows` how many rows are coming.
    // Without bounds (texts that wrap) every text is measured.
    WidestCell(TextWidthBound *bounds, int rows, std::function<int(int row)> measure);

    void add(int row, const QString &text, qint64 picture);
    // 0 when no cell was added.
    int width();

private:
    struct Candidate
    {
        qreal bound;
        int row;
        QString text;
        bool operator<(const Candidate &other) const { return bound < other.bound; }
    };

    int widestOf(std::vector<Candidate> &candidates);

    TextWidthBound *m_bounds;
    int m_rows;
    std::function<int(int)> m_measure;
    // By picture: a picture moves its texts right by its own width.
    std::map<qint64, std::vector<Candidate>> m_candidates;
    QHash<std::pair<QString, qint64>, int> m_measured;
    int m_width = 0;
};
