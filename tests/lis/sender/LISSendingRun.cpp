// The program the LIS kill test runs and kills: on the database file it is given, whose LIS
// settings name the line and send patient results automatically, it opens the LIS link and
// starts automatic sending as a session does, then ("store") stores a patient sample of two
// results every few milliseconds and announces each, or ("send") only sends what waits. It says
// "stored <accession>" once a sample is stored.

#include "components/ComponentRegistry.h"
#include "components/InstrumentSystem.h"
#include "components/WorklistData.h"
#include "lis/LISScreenAutoSend.h"
#include "platform/lis/LISLinkClass.h"
#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"
#include "support/RecordingLISLink.h"
#include "support/RunSamples.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

namespace {

constexpr int SampleEveryMs = 15;
// In the program the new result reaches the home screen, which draws it, before the automatic
// sending; this gap stands for that moment.
constexpr int AnnouncedAfterMs = 5;

qint32 StoredSamples(const Database &database)
{
    SqlQuery query(database, QStringLiteral("SELECT COUNT(*) FROM PatientSamples"));
    query.exec();
    query.next();
    const qint32 count = query.value<qint32>(0);
    query.finish();
    return count;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString mode = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (mode != QLatin1String("store") && mode != QLatin1String("send")) {
        std::fprintf(stderr, "usage: lis_sending_run <database file> store|send\n");
        return 2;
    }
    const std::shared_ptr<Database> opened =
        RunSamples::OpenAsCurrent(QString::fromLocal8Bit(argv[1]));
    if (!opened)
        return 1;
    const Database &database = *opened;
    const auto link = std::make_shared<LISLinkClass>(AstmTimings{1500, 3000, 300, 1000});
    ComponentRegistry::instance().registerFactory<LISLinkFactory>(
        [link] { return std::make_shared<FixedLISLinkFactory>(link); });

    LISScreenAutoSend autoSend;
    autoSend.Init();
    const QString failure = link->Start();
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(failure));
        return 1;
    }

    QTimer produce;
    QObject::connect(&produce, &QTimer::timeout, [&] {
        const QString accession = QStringLiteral("S%1").arg(StoredSamples(database) + 1);
        const qint32 entry = RunSamples::AddPatient(0, accession);
        FinishedSample sample =
            RunSamples::Sample(WorklistKind::Patient, entry,
                               {RunSamples::Result(database, QStringLiteral("TSH"), 1.5),
                                RunSamples::Result(database, QStringLiteral("FT4"), 12.5)});
        sample.Accession = accession;
        New<SampleStore>()->StoreFinishedSample(sample);
        std::printf("stored %s\n", qPrintable(accession));
        std::fflush(stdout);
        QTimer::singleShot(AnnouncedAfterMs, &autoSend, [&autoSend] {
            autoSend.OnPublisherEvent(ResultDataEvent::NewResult, {});
        });
    });
    if (mode == QLatin1String("store"))
        produce.start(SampleEveryMs);
    return QCoreApplication::exec();
}
