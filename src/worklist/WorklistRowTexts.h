#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QtGlobal>

class Formatter;

// The texts many rows of the worklist display share, made once for each value while the list is
// filled: cups, dilutions and test statuses repeat across entries, and a creation time across the
// tests of an entry and the entries an import wrote in the same second. Cleared before each fill,
// so a changed date or time format is met.
class WorklistRowTexts
{
public:
    // The hidden sort key of a creation time (the instant as a number of fixed width, which
    // sorts in time order) and the time as the list shows it.
    struct CreationTexts
    {
        QString sortKey;
        QString shown;
    };

    // A test's status code and the status it shows.
    struct TestStatus
    {
        qint32 code = 0;
        QString shown;
    };

    void clear();
    const QString &cup(qint16 cup);
    const QString &dilution(qint16 dilution);
    // The status of a test's code as written, made by `make` the first time a code comes; a code
    // `make` refuses (by raising) is refused each time.
    const TestStatus &testStatus(const QString &code, TestStatus (*make)(const QString &));
    // A time that is no time is passed to the formatter each time, to refuse it as it does.
    CreationTexts created(const QDateTime &time, const Formatter &formatter, qint32 dateFormat,
                          qint32 timeFormat);

private:
    QHash<qint16, QString> m_cups;
    QHash<qint16, QString> m_dilutions;
    QHash<QString, TestStatus> m_testStatuses;
    QHash<qint64, CreationTexts> m_created;
};
