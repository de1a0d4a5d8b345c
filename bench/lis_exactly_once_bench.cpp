// Exactly once: a few hundred patient results sent to a misbehaving LIS host through pauses of
// the link, contention and kills of the program mid-send, and how often each arrived.
//
// The sending program (this one, started again with --send) stores a patient sample of four
// results every 150 ms and sends them automatically; every fifth sample the operator pauses the
// link, two samples later makes it active again, and what finished meanwhile goes then. The host
// (fault_host.py, "soak") answers every 7th ENQ with its own (contention) and refuses every 13th
// frame once. The program is killed (SIGKILL) eight times, each at a moment drawn at random
// within a second after the host took five more messages, and started again; at each start
// what a killed run left unsent goes by itself. At the end the host's messages are counted by
// accession and test.
//
// None may be lost. A kill that falls between the host's acknowledgement of a message's last
// frame and the store's record of it (the disk write, some milliseconds) sends that message
// again at the next start: the line gives a sender no way to learn what the host took before
// it was killed. The figure says how often that happened.
// Usage: lis_exactly_once_bench [folder for the database and the line] [results, 400 if none]

#include "components/ComponentRegistry.h"
#include "components/ConfigData.h"
#include "components/InstrumentSystem.h"
#include "components/LISLink.h"
#include "lis/LISScreenAutoSend.h"
#include "platform/lis/LISLinkClass.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/StoredTime.h"
#include "platform/store/Transaction.h"
#include "support/LinePeer.h"
#include "support/RecordingLISLink.h"

#include "BenchBrief.h"
#include "BenchSamples.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QJsonArray>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

constexpr int Kills = 8;
constexpr int BriefKills = 1;
constexpr int SampleEveryMs = 150;
// Messages the host takes from one run before its kill is due, then at most this long.
constexpr int MessagesBeforeKill = 5;
constexpr int KillWithinMs = 1000;

qint32 Count(const Database &database, const QString &statement)
{
    SqlQuery query(database, statement);
    query.exec();
    query.next();
    const qint32 count = query.value<qint32>(0);
    query.finish();
    return count;
}

qint32 StoredSamples(const Database &database)
{
    return Count(database, QStringLiteral("SELECT COUNT(*) FROM PatientSamples"));
}

// A patient sample of the four bench tests, finished now and on the LIS list.
void StoreSample(const Database &database, qint32 index)
{
    Transaction transaction(database);
    const QString now = StoredTime(QDateTime::currentDateTimeUtc());
    SqlQuery sample(database, QStringLiteral("INSERT INTO Samples (Samples_SampleID, Samples_Kind,"
                                             " Samples_WorklistID, Samples_Status, Samples_CupNum,"
                                             " Samples_TimeRead) VALUES (:id, 1, :id, 20, 1,"
                                             " :time) RETURNING Samples_ID"));
    sample.bind(QStringLiteral(":id"), 700000 + index).bind(QStringLiteral(":time"), now);
    const qint32 key = InsertReturningKey(sample);
    SqlQuery(database, QStringLiteral("INSERT INTO PatientSamples (PS_SamplesID, PS_AccNum,"
                                      " PS_LastName, PS_FirstName, PS_Identifier, PS_Sex,"
                                      " PS_Birthdate, PS_PhysicianName, PS_Comments)"
                                      " VALUES (:key, :acc, 'Soak', 'Pat', '', 0, '', '', '')"))
        .bind(QStringLiteral(":key"), key)
        .bind(QStringLiteral(":acc"), QStringLiteral("X%1").arg(index))
        .exec();
    SqlQuery result(database, QStringLiteral("INSERT INTO Results (Res_SamplesID, Res_Type,"
                                             " Res_TestsID, Res_KitLotsID, Res_KitLot, Res_Status,"
                                             " Res_Value, Res_CPS, Res_Dilution, Res_ResultTime,"
                                             " Res_TimeCreated, Res_Decimals, Res_RangeFactor,"
                                             " Res_PatRangesKey) SELECT :key, 1, Tests_ID,"
                                             " KitLots_ID, KitLots_LotNumber, 20, 1.5, 1375, 1,"
                                             " :time, :time, 2, 1, Tests_ID FROM Tests JOIN"
                                             " KitLots ON KitLots_TestsID = Tests_ID"
                                             " WHERE Tests_Name = :test"));
    for (const char *test : BenchSamples::Tests)
        result.bind(QStringLiteral(":key"), key)
            .bind(QStringLiteral(":time"), now)
            .bind(QStringLiteral(":test"), QString::fromLatin1(test))
            .exec();
    transaction.commit();
}

// The sending program: stores samples until there are `samples`, sends them automatically with
// pauses, and runs until it is killed.
int RunSender(const QString &databasePath, qint32 samples)
{
    const std::shared_ptr<Database> database = OpenBenchDatabase(databasePath);
    if (!database)
        return 1;
    SetCurrentDatabase(database);
    RegisterStoreComponents();
    const auto link = std::make_shared<LISLinkClass>(AstmTimings{1500, 3000, 300, 1000});
    ComponentRegistry::instance().registerFactory<LISLinkFactory>(
        [link] { return std::make_shared<FixedLISLinkFactory>(link); });
    const QString failure = link->Start();
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(failure));
        return 1;
    }
    // What a killed run left due goes once the start is done, as in the program.
    LISScreenAutoSend autoSend;
    autoSend.Init();
    QTimer produce;
    QObject::connect(&produce, &QTimer::timeout, [&] {
        const qint32 index = StoredSamples(*database);
        if (index >= samples)
            return produce.stop();
        if (index % 5 == 1)
            autoSend.SetActive(false);
        if (index % 5 == 3)
            autoSend.SetActive(true);
        StoreSample(*database, index);
        autoSend.OnPublisherEvent(ResultDataEvent::NewResult, {});
    });
    produce.start(SampleEveryMs);
    return QCoreApplication::exec();
}

void SetLine(const QString &device)
{
    const auto wrapper = New<ConfigDAWrapper>();
    wrapper->Open(ConfigRecordsetNumber);
    const auto settings = New<ConfigLISSettings>();
    settings->Attach(wrapper->Recordsets());
    settings->SetSerialPort(device);
    settings->SetBaudRate(9600);
    settings->SetSenderID(QStringLiteral("TESSARYN"));
    settings->SetReceiverID(QStringLiteral("LABHOST"));
    settings->SetAutoSendPatients(true);
    wrapper->Update(ConfigRecordsetNumber);
    settings->Close();
}

// How many times the host received each result, by accession and test.
QHash<QString, int> Received(const LinePeer &peer)
{
    QHash<QString, int> received;
    for (const QJsonValue &message : peer.Values(QStringLiteral("message"))) {
        QString accession;
        for (const QJsonValue &record : message.toArray()) {
            const QStringList fields = record.toString().split(u'|');
            if (fields.value(0) == u'O')
                accession = fields.value(2);
            else if (fields.value(0) == u'R')
                ++received[accession + u' ' + fields.value(2).section(u'^', 3, 3)];
        }
    }
    return received;
}

int Run(const QString &parent, qint32 results)
{
    QTemporaryDir folder(parent + QStringLiteral("/lis_exactly_once_bench-XXXXXX"));
    const std::shared_ptr<Database> database = BenchSamples::OpenNewDatabase(folder);
    if (!database)
        return 1;
    const QString device = folder.filePath(QStringLiteral("lis-line"));
    SetLine(device);
    LinePeer peer(device, folder.filePath(QStringLiteral("host.jsonl")));
    if (!peer.StartFaultHost(QStringLiteral("soak"))) {
        std::fprintf(stderr, "%s\n", qPrintable(peer.Failure()));
        return 1;
    }
    const qint32 samples = results / BenchSamples::TestsPerSample;
    const QStringList arguments{QStringLiteral("--send"), database->path(),
                                QString::number(samples)};
    const auto allSent = [&] {
        return StoredSamples(*database) == samples &&
               Count(*database, QStringLiteral("SELECT COUNT(*) FROM Results WHERE"
                                               " Res_SentStatus = 0 OR Res_LISQueued > 0")) == 0;
    };
    QProcess sender;
    sender.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The link's notices of the faults played on purpose are not news here.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tessaryn.lis=false"));
    sender.setProcessEnvironment(environment);
    QRandomGenerator random(1394);
    int killedMidSend = 0;
    const int kills = BenchRounds(Kills, BriefKills);
    for (int run = 0; run <= kills; ++run) {
        sender.start(QCoreApplication::applicationFilePath(), arguments);
        if (!sender.waitForStarted(5000))
            return 1;
        const qsizetype before = peer.Values(QStringLiteral("message")).size();
        const bool last = run == kills;
        const bool done = LinePeer::WaitUntil(
            [&] {
                return allSent() || (!last && peer.Values(QStringLiteral("message")).size() >=
                                                  before + MessagesBeforeKill);
            },
            600000);
        if (!last) {
            LinePeer::WaitUntil([] { return false; }, random.bounded(KillWithinMs));
            killedMidSend += allSent() ? 0 : 1;
        }
        sender.kill();
        sender.waitForFinished(5000);
        if (!done) {
            std::fprintf(stderr, "run %d did not finish: %s\n", run + 1, qPrintable(peer.Said()));
            return 1;
        }
    }

    const QHash<QString, int> received = Received(peer);
    int once = 0;
    int twice = 0;
    for (const int times : received)
        (times == 1 ? once : twice) += 1;
    const qint32 stored = Count(*database, QStringLiteral("SELECT COUNT(*) FROM Results"));
    std::printf("%d results stored; host received %d exactly once, %d more than once, %d never; "
                "%d kills mid-send, %lld contentions, %d pauses\n",
                stored, once, twice, stored - once - twice, killedMidSend,
                static_cast<long long>(peer.Values(QStringLiteral("contention")).size()),
                (samples + 3) / 5);
    return once + twice == stored ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && QLatin1String(argv[1]) == QLatin1String("--send"))
        return RunSender(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]).toInt());
    if (!LinePeer::Available()) {
        std::fprintf(stderr, "socat, python3 or the independent ASTM host is missing\n");
        return 1;
    }
    const QString parent = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    const qint32 results =
        argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : BenchRounds(400, 40);
    return Run(parent, results);
}
