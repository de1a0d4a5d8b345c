// Stores patient samples on the database file it is given, one after the other, as the
// instrument link does, and reports each one stored on its output. The kill test kills it.

#include "components/ComponentRegistry.h"
#include "components/WorklistData.h"
#include "platform/store/Database.h"
#include "support/RunSamples.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample_store_writer <database file>\n");
        return 2;
    }
    const std::shared_ptr<Database> opened =
        RunSamples::OpenAsCurrent(QString::fromLocal8Bit(argv[1]));
    if (!opened)
        return 1;
    const Database &database = *opened;
    const auto store = New<SampleStore>();
    const QStringList tests = {QStringLiteral("TSH"), QStringLiteral("FT4"), QStringLiteral("FT3"),
                               QStringLiteral("PSA")};
    for (qint32 stored = 1;; ++stored) {
        const qint32 entry =
            RunSamples::AddPatient(qint16(stored % 999 + 1), QStringLiteral("K%1").arg(stored));
        QList<FinishedResult> results;
        for (const QString &test : tests) {
            results.append(RunSamples::Result(database, test, 1 + stored % 7));
            store->RecordTestStatuses({{entry, test, results.last().KitLot, RunStatus::Sampled}});
        }
        store->StoreFinishedSample(RunSamples::Sample(WorklistKind::Patient, entry, results));
        std::printf("stored %d\n", stored);
        std::fflush(stdout);
    }
}
