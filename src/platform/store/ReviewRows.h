#pragma once

#include "platform/store/StoreError.h"

#include <QList>
#include <QString>
#include <algorithm>

// The rows a review record object has read and where it stands in them: on a row, before the
// first (BOF) or past the last (EOF). The moves answer whether a row became current, so a walk
// "until EOF" always ends. Every call raises once the object is closed.
template <typename Row> class ReviewRows
{
public:
    explicit ReviewRows(const char *object) : m_object(object) {}

    void reset(QList<Row> rows)
    {
        requireOpen();
        m_rows = std::move(rows);
        m_index = 0;
    }

    // A stable sort; stands on the first row, as a new selection does.
    template <typename Less> void sort(Less less)
    {
        requireOpen();
        // Rows read in the order asked for, as they mostly are, need no sort's buffer.
        if (!std::is_sorted(m_rows.begin(), m_rows.end(), less))
            std::stable_sort(m_rows.begin(), m_rows.end(), less);
        m_index = 0;
    }

    bool eof() const { return requireOpen(), m_rows.isEmpty() || m_index >= m_rows.size(); }
    bool bof() const { return requireOpen(), m_rows.isEmpty() || m_index < 0; }

    bool moveFirst()
    {
        requireOpen();
        m_index = 0;
        return !m_rows.isEmpty();
    }

    bool moveLast()
    {
        requireOpen();
        m_index = std::max<qsizetype>(m_rows.size() - 1, 0);
        return !m_rows.isEmpty();
    }

    bool moveNext()
    {
        if (!eof())
            ++m_index;
        return !eof();
    }

    bool movePrevious()
    {
        if (!bof())
            --m_index;
        return !bof();
    }

    // Makes the first row that matches current; none matching leaves the position at EOF.
    template <typename Match> bool find(Match match)
    {
        requireOpen();
        m_index = std::find_if(m_rows.cbegin(), m_rows.cend(), match) - m_rows.cbegin();
        return !eof();
    }

    // Every row, in order.
    const QList<Row> &rows() const { return requireOpen(), m_rows; }
    // Where the current row stands in them, from 0.
    qsizetype position() const { return m_index; }

    // The current row; raises when none is (at either end, after a failed find).
    const Row &current(const char *property) const
    {
        if (eof() || bof())
            StoreError::Raise(StoreError::NoCurrentRow,
                              QStringLiteral("%1.%2: no row is current.")
                                  .arg(QLatin1String(m_object), QLatin1String(property)));
        return m_rows.at(m_index);
    }

    void close()
    {
        m_closed = true;
        m_rows.clear();
    }

    void requireOpen() const
    {
        if (m_closed)
            StoreError::Raise(StoreError::NotOpen,
                              QStringLiteral("%1 is closed.").arg(QLatin1String(m_object)));
    }

private:
    const char *m_object;
    QList<Row> m_rows;
    // -1 BOF, size() EOF.
    qsizetype m_index = 0;
    bool m_closed = false;
};
