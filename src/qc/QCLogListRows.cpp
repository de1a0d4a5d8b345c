/*
 * Gives the QC log list its rows on demand from a shared run list, which the list keeps alive
 * through the shared pointer. Count, Text and Key read the run at a row index, and each status
 * text is built by the screen's callback from the run's status code and rule. InOrder and Sort
 * order rows by the runs' test, verdict and local second, not by their shown text. The formatter
 * is held by reference, so it must outlive these rows.
 */
#include "qc/QCLogListRows.h"

#include "components/Formatter.h"
#include "components/QCLogData.h"
#include "platform/controls/ListSort.h"
#include "qc/frmQCLog.h"

QCLogListRows::QCLogListRows(std::shared_ptr<const QCLogRunList> runs, const Formatter &formatter,
                             qint32 lDateFormat, qint32 lTimeFormat,
                             std::function<QString(qint32, const QString &)> statusText)
    : m_runs(std::move(runs)), m_formatter(formatter), m_lDateFormat(lDateFormat),
      m_lTimeFormat(lTimeFormat), m_statusText(std::move(statusText))
{}

qint32 QCLogListRows::Count() const
{
    return m_runs->Count();
}

QString QCLogListRows::statusText(qint32 row) const
{
    // The callback receives the run's status code and its rule text, and its result is used both
    // for display and for the status sort.
    return m_statusText(m_runs->Status(row), m_runs->Rule(row));
}

QString QCLogListRows::Text(qint32 row, int column) const
{
    switch (column) {
    case frmQCLog::TestColumn:
        return m_runs->TestName(row);
    case frmQCLog::TimeColumn: {
        const QDateTime dtCompleted = m_runs->TimeCompleted(row);
        // Shows the date, two blanks, then the time, each in the display format passed at
        // construction.
        return m_formatter.FormatDate(dtCompleted, 1, m_lDateFormat) + QStringLiteral("  ") +
               m_formatter.FormatTime(dtCompleted, m_lTimeFormat);
    }
    case frmQCLog::StatusColumn:
        return statusText(row);
    case frmQCLog::SORT_DATE_TIME:
        // The year comes first and every field is zero-padded, so comparing two of these texts
        // gives the same order as comparing the two times.
        return m_runs->TimeCompleted(row).toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    default:
        return {};
    }
}

QString QCLogListRows::Key(qint32 row) const
{
    // A run numbered 57 is keyed "A57".
    return QStringLiteral("A%1").arg(m_runs->QCRunID(row));
}

// This reports true only for the hidden time column, and only when the runs' local seconds already
// stand in the asked direction. Every other column reports false.
bool QCLogListRows::InOrder(int column, bool descending) const
{
    // The runs come newest first.
    return column == frmQCLog::SORT_DATE_TIME &&
           ListSort::InOrderBy(
               Count(), [this](qint32 row) { return m_runs->LocalSecond(row); }, descending);
}

void QCLogListRows::Sort(std::span<qint32> rows, int column, bool descending) const
{
    switch (column) {
    case frmQCLog::TestColumn:
        // Rows are grouped by the test that TestOf gives among the run list's tests, and TestName
        // supplies each row's text.
        return ListSort::ByGroupText(
            rows, m_runs->Tests(), [this](qint32 row) { return m_runs->TestOf(row); },
            [this](qint32 row) { return m_runs->TestName(row); }, descending);
    case frmQCLog::StatusColumn:
        return ListSort::ByGroupText(
            rows, m_runs->Verdicts(), [this](qint32 row) { return m_runs->VerdictOf(row); },
            [this](qint32 row) { return statusText(row); }, descending);
    // Sorts on the local second as a number rather than on the hidden column's text.
    case frmQCLog::SORT_DATE_TIME:
        return ListSort::ByNumber(
            rows, [this](qint32 row) { return m_runs->LocalSecond(row); }, descending);
    default:
        // The time column shown on screen and any other column fall back to the base class's sort.
        return ListRows::Sort(rows, column, descending);
    }
}
