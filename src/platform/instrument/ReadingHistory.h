#pragma once

#include <QList>

// The readings of one temperature zone: the latest, and the mean of the last few.
class ReadingHistory
{
public:
    static constexpr int Depth = 10;

    void Add(double dValue);
    // 0 before the first reading.
    double Latest() const { return m_values.isEmpty() ? 0.0 : m_values.last(); }
    double Average() const;

private:
    QList<double> m_values;
};
