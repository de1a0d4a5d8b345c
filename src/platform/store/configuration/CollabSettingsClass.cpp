/*
 * Reads the worklist's formats and entry flags from the single configuration row, through one
 * prepared SELECT built in the constructor and run again on every read. read binds the
 * configuration row id and executes. It takes the nine columns by position in the order
 * SelectStatement lists them, then finishes the query so the next call can run it again. After
 * Close, every read raises NotOpen.
 */
#include "platform/store/configuration/CollabSettingsClass.h"

#include "platform/store/Database.h"
#include "platform/store/StoreError.h"
#include "platform/store/configuration/ConfigTable.h"

namespace {

// The columns of the configuration record that hold these settings.
namespace Columns {
inline constexpr QLatin1String DateFormat{"Config_DateFormat"};
inline constexpr QLatin1String TimeFormat{"Config_TimeFormat"};
inline constexpr QLatin1String NumberFormat{"Config_NumberFormat"};
inline constexpr QLatin1String ExtendedView{"Config_ExtendedView"};
inline constexpr QLatin1String AutoIncrement{"Config_AutoIncrement"};
inline constexpr QLatin1String SkipName{"Config_SkipName"};
inline constexpr QLatin1String SkipDemographics{"Config_SkipDemographics"};
inline constexpr QLatin1String LISMode{"Config_LISMode"};
inline constexpr QLatin1String AltPatientReport{"Config_AltPatientReport"};
} // namespace Columns

// The first arg call fills %1 to %9 with the nine columns and the second fills %10 and %11 with
// the table and key; this column order fixes the indexes read uses.
QString SelectStatement()
{
    using namespace Columns;
    return QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8, %9 FROM %10 WHERE %11 = :id")
        .arg(DateFormat, TimeFormat, NumberFormat, ExtendedView, AutoIncrement, SkipName,
             SkipDemographics, LISMode, AltPatientReport)
        .arg(ConfigTable::Name, ConfigTable::Id);
}

} // namespace

// m_database is declared before m_select, so it is set before the query is prepared on it, and
// holding the shared pointer keeps that Database alive as long as this object.
CollabSettingsClass::CollabSettingsClass(std::shared_ptr<Database> database)
    : m_database(std::move(database)), m_select(*m_database, SelectStatement())
{}

CollabSettingsClass::Values CollabSettingsClass::read()
{
    if (m_closed)
        StoreError::Raise(StoreError::NotOpen,
                          QStringLiteral("The worklist settings object is closed."));
    // Rebinding and rerunning on each call means a value saved elsewhere is seen by the very next
    // getter.
    m_select.bind(QStringLiteral(":id"), ConfigTable::RowId).exec();
    // A missing row raises Failed instead of falling back to the Values defaults.
    if (!m_select.next())
        StoreError::Raise(StoreError::Failed,
                          QStringLiteral("The configuration record is missing from the database."));
    // Indexes follow SelectStatement: 0 to 2 the formats, 3 to 6 the flags, 7 the LIS mode, 8 the
    // alternate patient report flag.
    const Values values{
        m_select.value<qint32>(0), m_select.value<qint32>(1), m_select.value<qint32>(2),
        m_select.value<bool>(3),   m_select.value<bool>(4),   m_select.value<bool>(5),
        m_select.value<bool>(6),   m_select.value<qint32>(7), m_select.value<bool>(8)};
    // finish releases the result so that the same query can be bound and executed again by the
    // next read.
    m_select.finish();
    return values;
}
