// The least a Qt Widgets program over SQLite does before its first window: the application,
// one database opened and read, one empty window shown. The start-up benchmark times it beside
// the program, started the same way, and reports the program's start as a ratio of this one's.
#include <QApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

namespace {

// Says "shown" on stdout as soon as a top-level window is exposed, then leaves.
class FirstExposeWatcher : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && qobject_cast<QWindow *>(watched) &&
            static_cast<QWindow *>(watched)->isExposed()) {
            std::puts("shown");
            std::fflush(stdout);
            std::_Exit(0);
        }
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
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
