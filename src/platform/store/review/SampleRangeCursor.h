#pragma once

#include "platform/store/SqlQuery.h"
#include "platform/store/worklist/WorklistKindNames.h"

#include <QDateTime>
#include <QString>

class Database;

// Where a record object stands among a kind's samples read in a time range, in the order they
// were read, stepped by the index of samples by kind and time: each move reads the one key it
// lands on, so a range of a year costs what the sample shown costs. The samples are those stored
// when the range was chosen (the highest key then bounds it); one removed since is passed over.
// Moves and ends as ReviewRows has them: on a sample, before the first (BOF), past the last
// (EOF), both ends when the range holds none.
class SampleRangeCursor
{
public:
    SampleRangeCursor(const Database &database, const WorklistKindNames &names);

    // The range (a null end leaves that side open); stands on its first sample.
    void select(const QDateTime &from, const QDateTime &to);
    bool eof() const { return m_place == Place::After || m_place == Place::None; }
    bool bof() const { return m_place == Place::Before || m_place == Place::None; }
    bool moveFirst();
    bool moveLast();
    bool moveNext();
    bool movePrevious();
    // Stands on the sample of the key when the range holds it, else past the last.
    bool find(qint32 key);
    // The key of the sample stood on, or nothing.
    std::optional<qint32> current() const;

private:
    // None: the range holds no sample.
    enum class Place { Before, On, After, None };

    // Stands on the first sample after (the last before, `backwards`) the time and key given,
    // within the range; false when there is none.
    bool step(bool backwards, const QString &time, qint32 key);
    // The first sample, or the last.
    bool moveToEnd(bool last);
    // The next sample, or the one before.
    bool move(bool backwards);

    const WorklistKindNames &m_names;
    SqlQuery m_forwards;
    SqlQuery m_backwards;
    SqlQuery m_lastKey;
    SqlQuery m_sampleOfKey;
    // The range as stored times ("" and "~" for open ends) and the highest key it may hold.
    QString m_from;
    QString m_to;
    qint32 m_highestKey = 0;
    Place m_place = Place::None;
    qint32 m_key = 0;
    QString m_time;
};
