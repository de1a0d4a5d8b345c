/*
 * Reads and stores the levels of one test-control link, each with its mean, SD, limits, multiplier
 * and use-for-QC flag. The eight value columns and their placeholders are listed once and reused
 * by both insert and update, so the two stay in step. The select puts the id first and then the
 * same eight columns. FetchOfLink loads a link's levels ordered by level number, and the record
 * base calls insertRow, updateRow and deleteRow.
 */
#include "platform/store/qcentry/QCDELevelsCollabClass.h"

#include "platform/store/Database.h"
#include "platform/store/run/RunJudgementTables.h"

namespace {

// This order must match ValuePlaceholders one to one, because both insert and update pair columns
// with placeholders by position.
QString ValueColumns()
{
    using namespace QCLevelsTable;
    return QStringLiteral("%1, %2, %3, %4, %5, %6, %7, %8")
        .arg(TstCtlId, LevelNum, Mean, SD, LowLimit, HighLimit, SDMultiplier, UseForQC);
}

// A new column needs a placeholder here in the same position and a matching bind in BindValues.
const char *const ValuePlaceholders =
    ":link, :level, :mean, :sd, :low, :high, :multiplier, :useForQC";

void BindValues(SqlQuery &query, const QCLevelRow &row)
{
    query.bind(QStringLiteral(":link"), row.linkId)
        .bind(QStringLiteral(":level"), row.levelNum)
        .bind(QStringLiteral(":mean"), row.mean)
        .bind(QStringLiteral(":sd"), row.sd)
        .bind(QStringLiteral(":low"), row.lowLimit)
        .bind(QStringLiteral(":high"), row.highLimit)
        .bind(QStringLiteral(":multiplier"), row.sdMultiplier)
        .bind(QStringLiteral(":useForQC"), row.useForQC);
}

} // namespace

QCDELevelsCollabClass::QCDELevelsCollabClass(std::shared_ptr<Database> database)
    : m_database(std::move(database)),
      m_byLink(*m_database, QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = :link ORDER BY %5")
                                .arg(QCLevelsTable::Id, ValueColumns(), QCLevelsTable::Name,
                                     QCLevelsTable::TstCtlId, QCLevelsTable::LevelNum)),
      m_insert(*m_database, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                                .arg(QCLevelsTable::Name, ValueColumns(),
                                     QLatin1String(ValuePlaceholders), QCLevelsTable::Id)),
      m_update(*m_database, QStringLiteral("UPDATE %1 SET (%2) = (%3) WHERE %4 = :key")
                                .arg(QCLevelsTable::Name, ValueColumns(),
                                     QLatin1String(ValuePlaceholders), QCLevelsTable::Id)),
      m_delete(*m_database, QStringLiteral("DELETE FROM %1 WHERE %2 = :key")
                                .arg(QCLevelsTable::Name, QCLevelsTable::Id))
{}

void QCDELevelsCollabClass::FetchOfLink(qint32 lTestsControlsID)
{
    requireOpen();
    m_byLink.bind(QStringLiteral(":link"), lTestsControlsID).exec();
    QList<QCLevelRow> rows;
    while (m_byLink.next()) {
        // Index 0 is the id; indexes 1 to 8 follow ValueColumns. The limits are read as stored and
        // are not worked out again from mean and SD.
        rows.append(
            {m_byLink.value<qint32>(0), m_byLink.value<qint32>(1), m_byLink.value<qint32>(2),
             m_byLink.value<double>(3), m_byLink.value<double>(4), m_byLink.value<double>(5),
             m_byLink.value<double>(6), m_byLink.value<double>(7), m_byLink.value<bool>(8)});
    }
    m_byLink.finish();
    loadRows(std::move(rows));
}

qint32 QCDELevelsCollabClass::insertRow(const QCLevelRow &row)
{
    BindValues(m_insert, row);
    return InsertReturningKey(m_insert);
}

void QCDELevelsCollabClass::updateRow(const QCLevelRow &row)
{
    BindValues(m_update, row);
    // The link id is one of the bound values, so an update can also move a level to another link.
    m_update.bind(QStringLiteral(":key"), row.id).exec();
}

void QCDELevelsCollabClass::deleteRow(qint32 key)
{
    m_delete.bind(QStringLiteral(":key"), key).exec();
}
