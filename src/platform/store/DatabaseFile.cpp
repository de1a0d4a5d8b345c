#include "platform/store/DatabaseFile.h"

#include "platform/store/SqlQuery.h"
#include "platform/store/StoreError.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUrl>
#include <atomic>

namespace {

// Every SQLite file starts with this text and its terminating zero, in a 100-byte header.
constexpr char SqliteMagic[] = "SQLite format 3";
constexpr qint64 SqliteHeaderSize = 100;
// The header's file format write and read versions: 2 for write-ahead logging.
constexpr qsizetype WriteVersionAt = 18;
constexpr qsizetype ReadVersionAt = 19;
constexpr char WriteAheadLogVersion = 2;

QString NextInspectionConnection()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("tessaryn-store-inspect-%1").arg(++counter);
}

// Reads every page; empty when all are sound. The integrity check lists up to a hundred
// problems, one a line; a few say enough.
QString PageProblems(const QSqlDatabase &connection)
{
    const QString check = QueryValue(connection, QStringLiteral("PRAGMA quick_check"));
    if (check == QLatin1String("ok"))
        return {};
    QStringList lines = check.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.size() > 3)
        lines = lines.mid(0, 3) << QStringLiteral("...");
    return lines.join(QLatin1String("; "));
}

// The first few parts that are gone, or changed, say enough.
constexpr qsizetype MostPartsNamed = 6;

QString FirstParts(const QStringList &parts)
{
    if (parts.size() <= MostPartsNamed)
        return parts.join(QLatin1String(", "));
    return QStringLiteral("%1 and %2 more parts")
        .arg(parts.mid(0, MostPartsNamed).join(QLatin1String(", ")))
        .arg(parts.size() - MostPartsNamed);
}

// How a database of ours at `version` departs from the program's schema, for the operator;
// empty when it does not.
QString Departures(const QSqlDatabase &connection, const DatabaseFile::SchemaCheck &check,
                   qint32 version)
{
    if (!check)
        return {};
    const SchemaShape::Departures departures = check(version, SchemaShape::of(connection));
    QStringList said;
    if (!departures.missing.isEmpty())
        said.append(QStringLiteral("it lacks %1").arg(FirstParts(departures.missing)));
    if (departures.redefined.size() == 1)
        said.append(QStringLiteral("%1 is not defined as the program defines it")
                        .arg(departures.redefined.first()));
    else if (!departures.redefined.isEmpty())
        said.append(QStringLiteral("%1 are not defined as the program defines them")
                        .arg(FirstParts(departures.redefined)));
    return said.join(QLatin1String("; "));
}

} // namespace

DatabaseFile::DatabaseFile(State state, qint32 version, QString detail)
    : m_state(state), m_version(version), m_detail(std::move(detail))
{}

DatabaseFile DatabaseFile::inspect(const QString &path, const SchemaCheck &check, Pages pages)
{
    QFile file(path);
    if (!file.exists())
        return DatabaseFile(State::New);
    if (!file.open(QIODevice::ReadOnly))
        return DatabaseFile(State::Unreadable, 0, file.errorString());
    // Only a database that is not there is made anew: an empty file where it should be is what
    // is left of one.
    if (file.size() == 0)
        return DatabaseFile(State::Damaged, 0, QStringLiteral("the file is empty"));
    const QByteArray header = file.read(SqliteHeaderSize);
    file.close();
    if (header.size() < SqliteHeaderSize ||
        header.left(sizeof SqliteMagic) != QByteArray(SqliteMagic, sizeof SqliteMagic))
        return DatabaseFile(State::NotSqlite);
    DatabaseFile inspected = inspectSqlite(path, check, pages);
    inspected.m_writeAheadLogged = header.at(WriteVersionAt) == WriteAheadLogVersion &&
                                   header.at(ReadVersionAt) == WriteAheadLogVersion;
    return inspected;
}

DatabaseFile DatabaseFile::inspectHeld(const QString &path)
{
    return inspectSqlite(path, {}, Pages::Checked);
}

DatabaseFile DatabaseFile::inspectSqlite(const QString &path, const SchemaCheck &check, Pages pages)
{
    const QString name = NextInspectionConnection();
    DatabaseFile result(State::Unreadable);
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        if (QFileInfo::exists(path + QStringLiteral("-wal"))) {
            // Rows of an unfinished session are in the log next to the file: read them too. The
            // connection that writes them may hold the log for a moment (the program's own,
            // while its pages are read behind its start): a passing lock is waited out.
            connection.setDatabaseName(path);
            connection.setConnectOptions(
                QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        } else {
            // The file holds everything; reading it as unchangeable leaves no log files beside a
            // file that may yet be refused.
            connection.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) +
                                       QStringLiteral("?immutable=1"));
            connection.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        }
        if (!connection.open()) {
            result = DatabaseFile(State::Unreadable, 0, connection.lastError().text());
        } else {
            try {
                const QString pageProblems =
                    pages == Pages::Checked ? PageProblems(connection) : QString();
                const qint32 applicationId =
                    QueryValue(connection, QStringLiteral("PRAGMA application_id")).toInt();
                const qint32 schemaObjects =
                    QueryValue(connection, QStringLiteral("SELECT count(*) FROM sqlite_schema"))
                        .toInt();
                const qint32 version =
                    QueryValue(connection, QStringLiteral("PRAGMA user_version")).toInt();
                if (!pageProblems.isEmpty())
                    result = DatabaseFile(State::Damaged, 0, pageProblems);
                else if (applicationId == 0 && schemaObjects == 0)
                    result = DatabaseFile(State::Damaged, 0, QStringLiteral("it holds no tables"));
                else if (applicationId != ApplicationId)
                    result = DatabaseFile(State::Foreign);
                else if (const QString departs = Departures(connection, check, version);
                         !departs.isEmpty())
                    result = DatabaseFile(State::Damaged, version, departs);
                else
                    result = DatabaseFile(State::Ours, version);
            } catch (const ComError &error) {
                const State state = error.number() == StoreError::Damaged  ? State::Damaged
                                    : error.number() == StoreError::Locked ? State::Held
                                                                           : State::Unreadable;
                result = DatabaseFile(state, 0, error.description());
            }
            connection.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}
