// Times how long the program's start takes to open its database: the first open in a new
// process, as at every start, and opens after it in the same process; and, of the open, reading
// the parts of the database's schema to compare them with the program's. The database is an
// up-to-date one of the program's own, filled with 20,000 session events, so that the check
// that reads every page has pages to read.
// Run: build/bench/database_open_bench [runs].
#include "BenchBrief.h"
#include "BenchDatabase.h"
#include "platform/store/SchemaShape.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/Transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <vector>

namespace {

constexpr int Events = 20000;
constexpr int OpensInOneProcess = 20;

double OpenMs(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    const OpenResult opened = Database::open(path);
    const double ms = timer.nsecsElapsed() / 1e6;
    return opened.isOpen() ? ms : -1;
}

bool Fill(const QString &path)
{
    const std::shared_ptr<Database> database = OpenBenchDatabase(path);
    if (!database)
        return false;
    Transaction transaction(*database);
    SqlQuery insert(*database,
                    QStringLiteral("INSERT INTO SessionEvents (SE_DateTime, SE_Number, SE_Code,"
                                   " SE_Message, SE_Source, SE_Addition, SE_UserID, SE_Level,"
                                   " SE_Severity, SE_Fatal) VALUES ('2026-12-14T10:15:00', :n,"
                                   " 1, 'A status message could not be applied.',"
                                   " 'InstrumentSystem', :addition, 'LABUSER', 1, 2, 0)"));
    for (qint32 n = 0; n < Events; ++n)
        insert.bind(QStringLiteral(":n"), n)
            .bind(QStringLiteral(":addition"), QString(120, QLatin1Char('a' + n % 26)))
            .exec();
    transaction.commit();
    return true;
}

QString Figures(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return QStringLiteral("median %1 ms (min %2, max %3, %4 runs)")
        .arg(ms[ms.size() / 2], 0, 'f', 2)
        .arg(ms.front(), 0, 'f', 2)
        .arg(ms.back(), 0, 'f', 2)
        .arg(ms.size());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 2 && QByteArray(argv[1]) == "--child") {
        const double ms = OpenMs(QString::fromLocal8Bit(argv[2]));
        QTextStream(stdout) << ms << '\n';
        return ms < 0 ? 1 : 0;
    }
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : BenchRounds(20, 2);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tessaryn.db"));
    if (!Fill(path))
        return 1;

    std::vector<double> first;
    for (int i = 0; i < runs; ++i) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), path});
        if (!child.waitForFinished(60000) || child.exitCode() != 0) {
            QTextStream(stderr) << "an open failed: " << child.readAllStandardError() << '\n';
            return 1;
        }
        first.push_back(child.readAllStandardOutput().trimmed().toDouble());
    }
    std::vector<double> later;
    OpenMs(path);
    for (int i = 0; i < OpensInOneProcess; ++i)
        later.push_back(OpenMs(path));
    std::vector<double> shapes;
    const std::shared_ptr<Database> database = Database::open(path).database;
    for (int i = 0; i < OpensInOneProcess; ++i) {
        QElapsedTimer timer;
        timer.start();
        const QByteArray digest = SchemaShape::of(database->connection()).digest();
        shapes.push_back(digest.isEmpty() ? -1 : timer.nsecsElapsed() / 1e6);
    }
    QTextStream(stdout) << "Database::open of an up-to-date database with " << Events
                        << " session events\n"
                        << "  first open in a new process: " << Figures(first) << '\n'
                        << "  later opens in the same process: " << Figures(later) << '\n'
                        << "  the schema's parts read and their digest taken: " << Figures(shapes)
                        << '\n';
    return 0;
}
