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
// them is measured by the delegate. Texts the bound does not cover are measured whole, once each.
// A character or pair of the font not measured yet costs about what a cell measured whole costs:
// it is measured when fewer of them are missing than cells need them, and the cells are measured
// whole otherwise, so that a sizing is never slower than measuring every cell.
class WidestCell
{
public:
    // `bounds` of the list's font, or none (texts that wrap: every text is measured whole);
    // `text` gives a row's text again; `measure` the delegate's width of a row's cell.
    WidestCell(TextWidthBound *bounds, std::function<QString(int row)> text,
               std::function<int(int row)> measure);

    void add(int row, const QString &text, qint64 picture);
    // The same for a text that stays as it is until width() has answered: it is not copied.
    void addKept(int row, QStringView text, qint64 picture);
    // 0 when no cell was added.
    int width();

private:
    struct Candidate
    {
        qreal bound;
        int row;
        bool operator<(const Candidate &other) const { return bound < other.bound; }
    };
    // The cells of one picture: a picture moves its texts right by its own width.
    struct Group
    {
        // The widest natural width laid out, and its row (-1: none yet).
        qreal widest = -1;
        int widestRow = -1;
        // The highest bound laid out as the cells came.
        qreal highest = -1;
        int laidOutAhead = 0;
        QSet<QString> laidOut;
        // The cells that may still be wider than the widest laid out.
        std::vector<Candidate> candidates;
    };
    struct Cell
    {
        int row;
        qint64 picture;
    };

    // Whether the cell has the text and picture of the row added just before it.
    bool repeats(QStringView text, qint64 picture) const;
    void place(int row, QStringView text, qint64 picture);
    Group &groupOf(qint64 picture);
    void bounded(Group &group, int row, QStringView text, qreal bound);
    void layOut(Group &group, int row, const QString &text);
    int measuredWhole(int row, const QString &text, qint64 picture);
    int widestOf(Group &group);

    TextWidthBound *m_bounds;
    std::function<QString(int)> m_text;
    std::function<int(int)> m_measure;
    std::map<qint64, Group> m_groups;
    Group *m_lastGroup = nullptr;
    qint64 m_lastPicture = 0;
    // The cells whose bound needs what is not measured yet (the bound counts it).
    std::vector<Cell> m_unmeasuredCells;
    QHash<std::pair<QString, qint64>, int> m_measured;
    // The text of the cell added last, and where it is kept when it was handed as a QString.
    QStringView m_previous;
    qint64 m_previousPicture = 0;
    bool m_anyAdded = false;
    QString m_kept;
    int m_width = 0;
};
