/*
 * Drives the error monitor through its channels, as a session would. SetUp writes a small error
 * table and a French translation to temporary files, opens an input and an output channel,
 * subscribes a recorder to display events 10, 11 and 12, and starts the monitor on input event 0.
 * Each report is a variant map published on the input. The monitor rates it by the table, may
 * publish it to the display, and keeps a session event record that keptRecords reads back.
 * WatchedSessionEvents wraps the store to note which way each record was added. The tests cover
 * rating, damaged reports, long additions, language, one monitor per process, a missing or locked
 * database, re-entrant reports and damaged tables.
 */
#include "CoreComponentsFixture.h"

#include "components/ComponentRegistry.h"
#include "components/InstrumentSystem.h"
#include "components/MainErrors.h"
#include "components/SessionChecks.h"
#include "platform/files/EventsKeptAside.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/SqlQuery.h"
#include "support/LockHolder.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Columns are number, level, severity and message. The test cases show level 0 is kept but never
// shown, level 1 shown as event 10, level 2 as event 11, and "2F" (level 2, fatal) as event 12.
const QByteArray TestTable = "# number\tlevel\tseverity\tmessage\n"
                             "0x80047765\t0\t0\tSession started.\n"
                             "0x80047D16\t1\t3\tReagent screen failed.\n"
                             "0x80047D0C\t2\t11\tExport program failed.\n"
                             "0x80047780\t2F\t12\tCannot go on.\n"
                             "0x8004775E\t1\t2\tListed below its due.\n"
                             "13\t1\t1\tType mismatch.\n";

const QByteArray TestTranslations = "0x80047D16\tFrench\tÉcran des réactifs en panne.\n";

const QString ReagentScreenFailed = QStringLiteral("Reagent screen failed.");
// The number lies above qint32's range, so it is written as an unsigned literal and cast. Records
// carry the negative qint32 with the same bits.
constexpr qint32 ReagentScreenError = static_cast<qint32>(0x80047D16u);

// The session event store of the database, noting of each record added whether the write would
// have waited for another program's lock.
class WatchedSessionEvents final : public SessionEventStore
{
public:
    explicit WatchedSessionEvents(std::shared_ptr<SessionEventStore> store)
        : m_store(std::move(store))
    {}
    // Noted as true: this path may wait for another program's lock. AddWithoutWaiting notes false.
    // Every other call only forwards to the wrapped store.
    qint64 Add(const SessionEventRecord &record) override
    {
        waited.append(true);
        return m_store->Add(record);
    }
    qint64 AddWithoutWaiting(const SessionEventRecord &record) override
    {
        waited.append(false);
        return m_store->AddWithoutWaiting(record);
    }
    SessionEventSpan SpanBetween(const QDateTime &dtFrom, const QDateTime &dtTo) override
    {
        return m_store->SpanBetween(dtFrom, dtTo);
    }
    QList<SessionEventRecord> EventsIn(const SessionEventSpan &span, qint32 lOffset,
                                       qint32 lCount) override
    {
        return m_store->EventsIn(span, lOffset, lCount);
    }
    QList<SessionEventRecord> EventsFrom(qint64 lFirstID, qint64 lBeforeID) override
    {
        return m_store->EventsFrom(lFirstID, lBeforeID);
    }
    std::optional<SessionEventRecord> LastOf(const QList<qint32> &numbers,
                                             qint64 lBeforeID) override
    {
        return m_store->LastOf(numbers, lBeforeID);
    }
    qint32 DeleteBefore(const QDateTime &dtBefore) override
    {
        return m_store->DeleteBefore(dtBefore);
    }

    QList<bool> waited;

private:
    std::shared_ptr<SessionEventStore> m_store;
};

class ErrorMonitorTest : public CoreComponentsFixture
{
protected:
    void SetUp() override
    {
        CoreComponentsFixture::SetUp();
        writeFile(tempPath(QStringLiteral("errors.tsv")), TestTable);
        writeFile(tempPath(QStringLiteral("language.tsv")), TestTranslations);
        const auto factory = New<EventChannelFactory>();
        m_input = factory->GetChannel(1, true, 60);
        m_output = factory->GetChannel(2, true, 60);
        // The recorder hears the three display events. Cookies are kept so TearDown can
        // unsubscribe each before the monitor and the registry go.
        for (const qint32 event : {10, 11, 12})
            m_displayCookies.append({event, m_output->Subscribe(event, &m_display)});
        m_monitor = startMonitor();
    }

    void TearDown() override
    {
        m_input->Unsubscribe(0, m_inputCookie);
        for (const auto &[event, cookie] : m_displayCookies)
            m_output->Unsubscribe(event, cookie);
        m_monitor.reset();
        CoreComponentsFixture::TearDown();
    }

    // As the session start sets it up.
    std::shared_ptr<ErrorMonitor> startMonitor()
    {
        auto monitor = New<ErrorMonitorFactory>()->GetMonitor();
        monitor->SetErrorsDBPath(tempPath(QStringLiteral("errors.tsv")));
        monitor->SetLanguageDBPath(tempPath(QStringLiteral("language.tsv")));
        monitor->SetInputChannel(m_input);
        monitor->SetOutputChannel(m_output);
        monitor->SetLanguageName(QStringLiteral("English"));
        monitor->SetUserID(QStringLiteral("ANNA"));
        // A cookie of 0 means nothing is subscribed yet. Otherwise the earlier monitor's
        // subscription is dropped, so only the newest monitor hears the input channel.
        if (m_inputCookie != 0)
            m_input->Unsubscribe(0, m_inputCookie);
        m_inputCookie = m_input->Subscribe(0, monitor->Subscriber());
        return monitor;
    }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // Returns what Publish returns. The tests expect false only when no database is set.
    bool report(const QVariant &record) { return m_input->Publish(0, record); }

    static QVariantMap record(qint32 number, const QString &addition = QStringLiteral("addition"))
    {
        // The source keeps its leading space. The kept record must hold it unchanged.
        return {{QStringLiteral("Number"), number},
                {QStringLiteral("Source"), QStringLiteral(" Main | RunTessaryn | store")},
                {QStringLiteral("AdditionalString"), addition}};
    }

    std::shared_ptr<EventChannel> m_input;
    std::shared_ptr<EventChannel> m_output;
    std::shared_ptr<ErrorMonitor> m_monitor;
    ChannelRecorder m_display;
    qint32 m_inputCookie = 0;
    QList<std::pair<qint32, qint32>> m_displayCookies;
};

struct RatingCase
{
    const char *name;
    qint32 number;
    qint32 event; // 0: shown nowhere
    qint32 level;
    qint32 severity;
    bool fatal;
    const char *messagePart;
};

// Lets GoogleTest print a case by its name rather than by its bytes.
void PrintTo(const RatingCase &c, std::ostream *out)
{
    *out << c.name;
}

class ErrorMonitorRatingTest : public ErrorMonitorTest,
                               public ::testing::WithParamInterface<RatingCase>
{};

TEST_P(ErrorMonitorRatingTest, ShowsTheRecordByItsRatingAndKeepsIt)
{
    const RatingCase &row = GetParam();
    EXPECT_TRUE(report(record(row.number)));

    if (row.event == 0) {
        EXPECT_TRUE(m_display.events.isEmpty());
    } else {
        ASSERT_EQ(m_display.events.size(), 1);
        const auto &[event, shown] = m_display.events.first();
        EXPECT_EQ(event, row.event);
        EXPECT_EQ(shown.value(QStringLiteral("Number")).toInt(), row.number);
        EXPECT_EQ(shown.value(QStringLiteral("SeverityLevel")).toInt(), row.severity);
        EXPECT_TRUE(shown.value(QStringLiteral("Message"))
                        .toString()
                        .contains(QLatin1String(row.messagePart)))
            << shown.value(QStringLiteral("Message")).toString().toStdString();
        EXPECT_EQ(shown.value(QStringLiteral("AdditionalString")).toString(), "addition");
        // In the display formats the configuration record starts with.
        const QDateTime shownTime =
            QDateTime::fromString(shown.value(QStringLiteral("DateTime")).toString(),
                                  QStringLiteral("MM/dd/yyyy HH:mm:ss"));
        EXPECT_TRUE(shownTime.isValid());
    }

    const QList<SessionEventRecord> kept = keptRecords();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].Number, row.number);
    EXPECT_EQ(kept[0].Code, AppErrorCode(row.number));
    EXPECT_EQ(kept[0].Level, row.level);
    EXPECT_EQ(kept[0].SeverityLevel, row.severity);
    EXPECT_EQ(kept[0].Fatal, row.fatal);
    EXPECT_TRUE(kept[0].Message.contains(QLatin1String(row.messagePart)));
    EXPECT_EQ(kept[0].Source, " Main | RunTessaryn | store");
    EXPECT_EQ(kept[0].AdditionalString, "addition");
    EXPECT_EQ(kept[0].UserID, "ANNA");
}

// The generator names each instance after its case, so every name must be unique and a valid
// identifier.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ErrorMonitorRatingTest,
    ::testing::Values(
        RatingCase{"SessionEvent", static_cast<qint32>(0x80047765u), 0, 0, 0, false,
                   "Session started."},
        RatingCase{"LevelOne", ReagentScreenError, 10, 1, 3, false, "Reagent screen failed."},
        RatingCase{"Alarm", static_cast<qint32>(0x80047D0Cu), 11, 2, 11, false,
                   "Export program failed."},
        RatingCase{"FatalAlarm", static_cast<qint32>(0x80047780u), 12, 2, 12, true,
                   "Cannot go on."},
        RatingCase{"Code30046IsFatalWhateverTheTableSays", static_cast<qint32>(0x8004775Eu), 12, 2,
                   13, true, "Listed below its due."},
        RatingCase{"ListedRunTimeErrorIsFatal", 13, 12, 2, 13, true, "Type mismatch."},
        RatingCase{"UnlistedRunTimeErrorIsFatal", 7, 12, 2, 13, true, "unexpected error"},
        RatingCase{"UnlistedNumberIsNamed", static_cast<qint32>(0x80041234u), 10, 1, 2, false,
                   "0x80041234 (code 4148)"},
        RatingCase{"ZeroNamesNoError", 0, 10, 1, 2, false, "without its number"}),
    [](const ::testing::TestParamInfo<RatingCase> &info) { return info.param.name; });

TEST_F(ErrorMonitorTest, DamagedRecordsAreShownWithoutEndingTheProgram)
{
    struct Damaged
    {
        const char *name;
        QVariant data;
        qint32 number;
        qint32 severity;
        const char *messagePart;
    };
    // Every damaged report is still shown as event 10. Without a usable number it carries 0,
    // severity 2 and a message saying so. An unsigned or 64-bit number is taken as the same 32-bit
    // number.
    const Damaged cases[] = {
        {"not a record", QVariant(QStringLiteral("text")), 0, 2, "without its number"},
        {"no members", QVariantMap(), 0, 2, "without its number"},
        {"no number", QVariantMap{{QStringLiteral("Source"), QStringLiteral("x")}}, 0, 2,
         "without its number"},
        {"a number that is no number",
         QVariantMap{{QStringLiteral("Number"), QStringLiteral("abc")}}, 0, 2,
         "without its number"},
        {"number only", QVariantMap{{QStringLiteral("Number"), ReagentScreenError}},
         ReagentScreenError, 3, "Reagent screen failed."},
        {"number as unsigned",
         QVariantMap{{QStringLiteral("Number"), static_cast<quint32>(0x80047D16u)}},
         ReagentScreenError, 3, "Reagent screen failed."},
        {"number as 64-bit",
         QVariantMap{{QStringLiteral("Number"), static_cast<qint64>(0x80047D16u)}},
         ReagentScreenError, 3, "Reagent screen failed."},
    };
    for (const Damaged &row : cases) {
        SCOPED_TRACE(row.name);
        m_display.events.clear();
        report(row.data);
        ASSERT_EQ(m_display.events.size(), 1);
        const auto &[event, shown] = m_display.events.first();
        EXPECT_EQ(event, 10);
        EXPECT_EQ(shown.value(QStringLiteral("Number")).toInt(), row.number);
        EXPECT_EQ(shown.value(QStringLiteral("SeverityLevel")).toInt(), row.severity);
        EXPECT_TRUE(shown.value(QStringLiteral("Message"))
                        .toString()
                        .contains(QLatin1String(row.messagePart)));
        // The cases give no addition, so the shown one is empty.
        EXPECT_EQ(shown.value(QStringLiteral("AdditionalString")).toString(), "");
        // toMap of a plain text is empty, so the kept source is then empty too.
        EXPECT_EQ(keptRecords().last().Source, row.data.toMap().value("Source").toString());
    }
}

TEST_F(ErrorMonitorTest, AdditionsAreKeptUpTo255Characters)
{
    for (const qsizetype length : {qsizetype(0), qsizetype(254), qsizetype(255), qsizetype(300)}) {
        SCOPED_TRACE(length);
        m_display.events.clear();
        QString addition;
        for (qsizetype index = 0; index < length; ++index)
            addition += QChar(char16_t(u'0' + index % 10));
        report(record(ReagentScreenError, addition));
        const QString expected = addition.left(255);
        ASSERT_EQ(m_display.events.size(), 1);
        EXPECT_EQ(m_display.events[0].second.value(QStringLiteral("AdditionalString")).toString(),
                  expected);
        EXPECT_EQ(keptRecords().last().AdditionalString, expected);
    }
}

TEST_F(ErrorMonitorTest, MessagesComeInTheSessionLanguageOrElseInEnglish)
{
    // The language name is matched without regard to case. A language with no translation, or none
    // at all, gets the table's own text.
    const std::pair<const char *, QString> cases[] = {
        {"French", QStringLiteral("Écran des réactifs en panne.")},
        {"french", QStringLiteral("Écran des réactifs en panne.")},
        {"German", ReagentScreenFailed},
        {"", ReagentScreenFailed},
    };
    for (const auto &[language, expected] : cases) {
        SCOPED_TRACE(language);
        m_display.events.clear();
        m_monitor->SetLanguageName(QString::fromUtf8(language));
        report(record(ReagentScreenError));
        ASSERT_EQ(m_display.events.size(), 1);
        const QVariantMap &shown = m_display.events[0].second;
        EXPECT_EQ(shown.value(QStringLiteral("Message")).toString(), expected);
        EXPECT_EQ(keptRecords().last().Message, expected);
    }
}

TEST_F(ErrorMonitorTest, OneMonitorServesTheProcessUntilStopped)
{
    EXPECT_EQ(New<ErrorMonitorFactory>()->GetMonitor(), m_monitor);

    New<ErrorMonitorFactory>()->StopMonitor();
    const auto next = New<ErrorMonitorFactory>()->GetMonitor();
    EXPECT_NE(next, m_monitor);

    // The stopped monitor, still subscribed by mistake, neither keeps nor shows anything.
    report(record(ReagentScreenError));
    EXPECT_TRUE(m_display.events.isEmpty());
    EXPECT_TRUE(keptRecords().isEmpty());
}

TEST_F(ErrorMonitorTest, RecordIsShownEvenWhenTheDatabaseCannotKeepIt)
{
    // With no current database the record cannot be kept. The report returns false, yet it is
    // shown, and one event log entry names the number in decimal.
    SetCurrentDatabase(nullptr);

    EXPECT_FALSE(report(record(ReagentScreenError)));

    ASSERT_EQ(m_display.events.size(), 1);
    EXPECT_EQ(m_display.events[0].first, 10);
    ASSERT_EQ(m_eventLog->entries.size(), 1);
    EXPECT_TRUE(m_eventLog->entries[0].contains(QString::number(ReagentScreenError)));
}

// While another program holds the database, what is reported is shown at once and waits to be
// kept, without holding up the screens at any report, the first included; once the lock goes it
// is kept, in the order it came, so the session event log misses nothing. A stop meanwhile waits
// for nothing: what the database still does not take goes to the system's log.
TEST_F(ErrorMonitorTest, RecordsReportedWhileTheDatabaseTakesNoWritesAreKeptInOrderLater)
{
    // Registered as the store's factory, so the monitor's writes pass through the watcher while
    // the lock is held.
    const auto watched = std::make_shared<WatchedSessionEvents>(New<SessionEventStore>());
    ComponentRegistry::instance().registerFactory<SessionEventStore>([watched] { return watched; });
    LockHolder another(databasePath());
    // Among them the very reports that samples wait for the store and that a line could not be
    // applied.
    const QList<qint32> numbers = {InstrumentSystemError::SamplesWaitForStore, ReagentScreenError,
                                   InstrumentSystemError::MessageNotApplied, 13};
    for (const qint32 number : numbers)
        EXPECT_TRUE(report(record(number)));
    EXPECT_EQ(m_display.events.size(), 4);
    EXPECT_TRUE(keptRecords().isEmpty());
    // A single attempt that does not wait while the lock is held; the later reports only queue
    // behind it.
    EXPECT_EQ(watched->waited, QList<bool>{false}) << "tried once, without waiting";

    another.LetGo();
    // Waits up to ten seconds for the queued records to be written once the lock is gone. They
    // must come in report order, with no blocking write and nothing in the event log.
    ASSERT_TRUE(QTest::qWaitFor([this] { return keptRecords().size() == 4; }, 10000));
    QList<qint32> kept;
    for (const SessionEventRecord &record : keptRecords())
        kept.append(record.Number);
    EXPECT_EQ(kept, numbers);
    EXPECT_TRUE(m_eventLog->entries.isEmpty());
    EXPECT_FALSE(watched->waited.contains(true));

    LockHolder again(databasePath());
    report(record(13, QStringLiteral("at the end")));
    New<ErrorMonitorFactory>()->StopMonitor();
    again.LetGo();
    // Released only after the stop, so the record reported "at the end" is not kept yet.
    EXPECT_EQ(keptRecords().size(), 4);
    EXPECT_TRUE(m_eventLog->entries.isEmpty()) << "kept aside, not only in the system's log";

    // The next session keeps it before its own records, with its time and operator.
    m_monitor = startMonitor();
    m_monitor->SetUserID(QStringLiteral("BEN"));
    report(record(ReagentScreenError, QStringLiteral("next session")));
    const QList<SessionEventRecord> records = keptRecords();
    ASSERT_EQ(records.size(), 6);
    EXPECT_EQ(records[4].AdditionalString, QStringLiteral("at the end"));
    EXPECT_EQ(records[4].UserID, QStringLiteral("ANNA"));
    // The record kept aside keeps its operator ANNA and a time no later than the next session's
    // record, written after it.
    EXPECT_LE(records[4].DateTime, records[5].DateTime);
    EXPECT_EQ(records[5].AdditionalString, QStringLiteral("next session"));
    EXPECT_TRUE(EventsKeptAside::Kept().isEmpty()) << "let go of once kept";
}

// An operator who logs in while the store takes no writes yet (another program's lock, the check
// of every page not done) is asked about a session that did not end in order as one who logs in
// later is: the start of this session, and what came before it, may still wait to be kept.
TEST_F(ErrorMonitorTest, TheStartCheckCountsTheRecordsThatWaitToBeKept)
{
    using namespace MainError;
    struct Case
    {
        const char *name;
        QList<qint32> stored;
        QList<qint32> waiting;
        bool pending;
    };
    // Pending means a session start not followed by an end. Records still waiting for the lock
    // count as if kept. In the third row the start stored earlier is ended by the waiting "ended",
    // so nothing is pending. The answer must be the same once all are written.
    const Case cases[] = {
        {"the one before stopped, this start waits",
         {SessionStartedStandard, 13},
         {SessionStartedStandard},
         true},
        {"the one before ended, this start waits",
         {SessionStartedStandard, SessionEnded},
         {SessionStartedStandard},
         false},
        {"the end of the one before waits too",
         {SessionStartedStandard},
         {13, SessionEnded, SessionStartedStandard},
         false},
        {"both starts wait, the first never ended",
         {},
         {SessionStartedStandard, 13, SessionStartedStandard},
         true},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        // Clears every record, so each row starts from an empty store.
        New<SessionEventStore>()->DeleteBefore(QDateTime::currentDateTime().addYears(1));
        for (const qint32 number : row.stored)
            report(record(number));
        ASSERT_EQ(keptRecords().size(), row.stored.size());
        LockHolder another(databasePath());
        for (const qint32 number : row.waiting)
            report(record(number));
        EXPECT_EQ(New<SessionStartCheck>()->CheckPending(1), row.pending);
        another.LetGo();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return keptRecords().size() == row.stored.size() + row.waiting.size(); }, 10000));
        EXPECT_EQ(New<SessionStartCheck>()->CheckPending(1), row.pending) << "once kept";
    }
}

TEST_F(ErrorMonitorTest, AnErrorReportedWhileOneIsShownIsKeptAndShownToo)
{
    // An error screen whose own handling fails reports that failure from inside the delivery.
    class FailingScreen : public ISubscriber
    {
    public:
        explicit FailingScreen(EventChannel &input) : m_input(input) {}
        bool OnPublisherEvent(qint32, const QVariant &vData) override
        {
            // Skips number 13 so that its own failure report is not reported again.
            if (vData.toMap().value(QStringLiteral("Number")).toInt() != 13)
                m_input.Publish(0, QVariantMap{{QStringLiteral("Number"), 13}});
            return true;
        }

    private:
        EventChannel &m_input;
    } screen(*m_input);
    const qint32 cookie = m_output->Subscribe(10, &screen);

    report(record(ReagentScreenError));
    m_output->Unsubscribe(10, cookie);

    const QList<SessionEventRecord> kept = keptRecords();
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[0].Number, ReagentScreenError);
    EXPECT_EQ(kept[1].Number, 13);
    // The nested report is neither lost nor dropped. Both are kept in report order and shown, as
    // event 10 and then as event 12.
    ASSERT_EQ(m_display.events.size(), 2);
    EXPECT_EQ(m_display.events[0].first, 10);
    EXPECT_EQ(m_display.events[1].first, 12);
}

TEST_F(ErrorMonitorTest, TableProblemsGoToTheEventLogAndTheGoodLinesServe)
{
    writeFile(tempPath(QStringLiteral("damaged.tsv")),
              "0x80047D16\t1\t3\tReagent screen failed.\n"
              "0x80047D0C\t7\t1\tA level that does not exist.\n"
              "0x80047D70\t1\t12\tA severity outside level 1.\n"
              "0x80047D16\t1\t1\tThe same number again.\n"
              "not a number\t1\t1\tText.\n");
    m_monitor->SetErrorsDBPath(tempPath(QStringLiteral("damaged.tsv")));

    ASSERT_EQ(m_eventLog->entries.size(), 1);
    for (const char *line : {"line 2", "line 3", "line 4", "line 5"})
        EXPECT_TRUE(m_eventLog->entries[0].contains(QLatin1String(line))) << line;
    EXPECT_FALSE(m_eventLog->entries[0].contains(QLatin1String("line 1")));

    report(record(ReagentScreenError));
    // The damaged table replaces the one before, so this number is now unlisted. It is shown as
    // event 10, with its hex number in the message.
    report(record(static_cast<qint32>(0x80047D0Cu)));
    ASSERT_EQ(m_display.events.size(), 2);
    EXPECT_EQ(m_display.events[0].second.value("Message").toString(), ReagentScreenFailed);
    EXPECT_EQ(m_display.events[1].first, 10);
    EXPECT_TRUE(m_display.events[1].second.value("Message").toString().contains("0x80047D0C"));

    m_eventLog->entries.clear();
    // A missing file yields one entry that names the file.
    m_monitor->SetErrorsDBPath(tempPath(QStringLiteral("missing.tsv")));
    ASSERT_EQ(m_eventLog->entries.size(), 1);
    EXPECT_TRUE(m_eventLog->entries[0].contains(QStringLiteral("missing.tsv")));
}

} // namespace
