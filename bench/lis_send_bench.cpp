// 1,000 stored results sent to the independent LIS host over a pseudo-terminal whose far end
// reads and answers as a serial line of the baud rate would (10 bits a character). The time
// from the send to the last result counted as sent is set against the line's own limit: the
// characters on the wire (every frame, ENQ, ACKs, EOT) divided by baud / 10. Target: at most
// 1.2 times that limit at 9,600 and at 115,200 baud.
// Usage: lis_send_bench [folder for the database and the line] [baud rate; both if none]

#include "components/ComponentRegistry.h"
#include "components/ConfigData.h"
#include "components/LISOutbox.h"
#include "platform/lis/AstmFrame.h"
#include "platform/lis/LISLinkClass.h"
#include "platform/lis/LISMessages.h"
#include "platform/store/SqlQuery.h"
#include "support/LinePeer.h"

#include "BenchBrief.h"
#include "BenchSamples.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int Results = 1000;
constexpr int BriefResults = 20;

void SetLine(const QString &device, qint32 baud)
{
    const auto wrapper = New<ConfigDAWrapper>();
    wrapper->Open(ConfigRecordsetNumber);
    const auto settings = New<ConfigLISSettings>();
    settings->Attach(wrapper->Recordsets());
    settings->SetSerialPort(device);
    settings->SetBaudRate(baud);
    settings->SetSenderID(QStringLiteral("TESSARYN"));
    settings->SetReceiverID(QStringLiteral("LABHOST"));
    settings->SetPassword(QStringLiteral("secret"));
    wrapper->Update(ConfigRecordsetNumber);
    settings->Close();
}

QList<qint32> AllResults(const Database &database)
{
    SqlQuery query(database, QStringLiteral("SELECT Res_ID FROM Results ORDER BY Res_ID"));
    query.exec();
    QList<qint32> keys;
    while (query.next())
        keys.append(query.value<qint32>(0));
    query.finish();
    return keys;
}

// Every character of one transfer carrying the messages: ENQ and its ACK, each frame and its
// ACK, the closing EOT.
qint64 WireCharacters(const QList<LISResultItem> &items)
{
    qint64 characters = 3;
    int number = 1;
    for (const LISMessages::Outgoing &message : LISMessages::Results(
             items, {"TESSARYN", "LABHOST", "secret"}, QDateTime::currentDateTime())) {
        const QList<QByteArray> frames = AstmFrame::Split(message.records, number);
        number = (number + static_cast<int>(frames.size())) % 8;
        for (const QByteArray &frame : frames)
            characters += frame.size() + 1;
    }
    return characters;
}

bool AllSent(const Database &database)
{
    SqlQuery query(database,
                   QStringLiteral("SELECT COUNT(*) FROM Results WHERE Res_SentStatus = 0"));
    query.exec();
    query.next();
    const bool done = query.value<qint32>(0) == 0;
    query.finish();
    return done;
}

bool Run(qint32 baud, const QString &parent)
{
    QTemporaryDir folder(parent + QStringLiteral("/lis_send_bench-XXXXXX"));
    const std::shared_ptr<Database> database = BenchSamples::OpenNewDatabase(folder);
    if (!database)
        return false;
    BenchSamples::Preload(*database, BenchRounds(Results, BriefResults));
    const QString device = folder.filePath(QStringLiteral("lis-line"));
    SetLine(device, baud);
    LinePeer peer(device, folder.filePath(QStringLiteral("host.jsonl")));
    if (!peer.StartListening(QStringLiteral("astm_host.py"),
                             {QStringLiteral("receive"), QStringLiteral("--baud"),
                              QString::number(baud), QStringLiteral("--out"),
                              folder.filePath(QStringLiteral("host.jsonl"))})) {
        std::fprintf(stderr, "%s\n", qPrintable(peer.Failure()));
        return false;
    }
    const QList<qint32> keys = AllResults(*database);
    const auto outbox = New<LISOutbox>();
    LISLinkClass link;
    const QString failure = link.Start();
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(failure));
        return false;
    }
    outbox->Enqueue(keys);
    const qint64 characters = WireCharacters(outbox->Queued(1));
    QElapsedTimer timer;
    timer.start();
    link.SendResults(keys);
    if (!LinePeer::WaitUntil([&] { return AllSent(*database); }, 600000)) {
        std::fprintf(stderr, "not all results were sent\n");
        return false;
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    const double limit = characters / (baud / 10.0);
    std::printf("%6d baud: %d results, %lld characters, %.2f s; line limit %.2f s; ratio %.3f "
                "(target <= 1.2), host got %lld messages\n",
                baud, int(keys.size()), static_cast<long long>(characters), seconds, limit,
                seconds / limit, static_cast<long long>(peer.Lines().size()));
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (!LinePeer::Available()) {
        std::fprintf(stderr, "socat, python3 or the independent ASTM host is missing\n");
        return 1;
    }
    const QString parent = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    const QList<qint32> rates = argc > 2 ? QList<qint32>{QString::fromLocal8Bit(argv[2]).toInt()}
                                         : QList<qint32>{9600, 115200};
    for (const qint32 baud : rates)
        if (!Run(baud, parent))
            return 1;
    return 0;
}
