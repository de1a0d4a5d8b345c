// The least a Qt Widgets program over SQLite does before its first window: the application,
// one database opened and read, one empty window shown. The start-up benchmark times it beside
// the program, started the same way, and reports the program's start as a ratio of this one's.
#include "../FirstExposeWatcher.h"

#include <QApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QWidget>

int main(int argc, char **argv)
{
    LeaveAtMainWhenAsked();
    QApplication app(argc, argv);
    FirstExposeWatcher watcher;
    app.installEventFilter(&watcher);

    const QString folder = qEnvironmentVariable("TESSARYN_DATA_DIR", QDir::tempPath());
    QDir().mkpath(folder);
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    database.setDatabaseName(folder + QStringLiteral("/bare.db"));
    if (!database.open())
        return 1;
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return 1;

    QWidget window;
    window.resize(1024, 768);
    window.show();
    return QApplication::exec();
}
