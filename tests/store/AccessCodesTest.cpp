/*
 * Checks how AccessCodesClass grants or refuses the LIS and maker access codes. It covers
 * case-insensitive matching of the first-start codes, a wait after too many wrong entries in a
 * row, the count and wait kept in settings across restarts, and changed codes stored as hashes.
 * The fixture routes Registry and EventLog through the component registry to an in-memory settings
 * store and a shared list. The class gets a millisecond clock read from m_now, so tests move time
 * by adding to it.
 */
#include "support/MemoryRegistry.h"

#include "components/ComponentRegistry.h"
#include "components/EventLog.h"
#include "platform/store/session/AccessCodesClass.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

class ListEventLog final : public EventLog
{
public:
    // Every log the factory makes appends to the same shared list, so m_logged sees entries from
    // any instance.
    explicit ListEventLog(std::shared_ptr<QStringList> entries) : m_entries(std::move(entries)) {}
    void WriteError(const QString &sText) override { m_entries->append(sText); }

private:
    std::shared_ptr<QStringList> m_entries;
};

// The codes of a first start, with the settings file and the event log in memory and a clock
// the test moves.
class AccessCodesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every Registry request returns the same MemoryRegistry, so a second AccessCodesClass
        // reads what the first one saved.
        ComponentRegistry::instance().registerFactory<Registry>([this] { return m_settings; });
        ComponentRegistry::instance().registerFactory<EventLog>(
            [this] { return std::make_shared<ListEventLog>(m_logged); });
    }
    void TearDown() override
    {
        ComponentRegistry::instance().unregisterFactory<Registry>();
        ComponentRegistry::instance().unregisterFactory<EventLog>();
    }

    std::shared_ptr<MemoryRegistry> m_settings = std::make_shared<MemoryRegistry>();
    std::shared_ptr<QStringList> m_logged = std::make_shared<QStringList>();
    // The clock counts milliseconds, so adding 30'000 moves it by 30 seconds.
    qint64 m_now = 1000;
    // m_codes is built with the fixture object, before SetUp registers the factories.
    AccessCodesClass m_codes{[this] {
        return m_now;
    }};
};

struct Entry
{
    AccessCode code;
    const char *text;
    bool granted;
};

// Each first-start code is granted in any letter case but refused with a trailing blank, and
// neither code is granted on the other's page. An empty entry is refused.
const Entry FirstStartEntries[] = {
    {AccessCode::LIS, "PLOVERS", true},    {AccessCode::LIS, "plovers", true},
    {AccessCode::LIS, "PLOVERS ", false},  {AccessCode::LIS, "M4TVAL", false},
    {AccessCode::Maker, "M4TVAL", true},   {AccessCode::Maker, "m4tVal", true},
    {AccessCode::Maker, "PLOVERS", false}, {AccessCode::Maker, "", false},
};

TEST_F(AccessCodesTest, FirstStartCodesOpenOnlyTheirOwnPagesWhateverTheCase)
{
    for (const Entry &entry : FirstStartEntries) {
        SCOPED_TRACE(entry.text);
        EXPECT_EQ(m_codes.Check(entry.code, QString::fromLatin1(entry.text)).granted,
                  entry.granted);
    }
}

TEST_F(AccessCodesTest, WrongEntriesAreLoggedWithoutTheEntry)
{
    // One wrong entry adds one log line that names the page but not the typed text.
    m_codes.Check(AccessCode::Maker, QStringLiteral("GUESS1"));

    ASSERT_EQ(m_logged->size(), 1);
    EXPECT_TRUE(m_logged->first().contains(QStringLiteral("maker")));
    EXPECT_FALSE(m_logged->first().contains(QStringLiteral("GUESS1")));
}

TEST_F(AccessCodesTest, FiveWrongEntriesInARowMakeTheNextWaitThirtySeconds)
{
    // Each of the first TriesBeforeWait wrong entries reports no wait; the wait falls on the next
    // entry, right or wrong.
    for (int i = 0; i < AccessCodes::TriesBeforeWait; ++i)
        EXPECT_EQ(m_codes.Check(AccessCode::LIS, QStringLiteral("WRONG")).secondsToWait, 0);

    const AccessCheck waiting = m_codes.Check(AccessCode::LIS, QStringLiteral("PLOVERS"));
    EXPECT_FALSE(waiting.granted);
    EXPECT_EQ(waiting.secondsToWait, AccessCodes::WaitSeconds);
    // Counts and waits are kept per code, so the maker page is still open.
    EXPECT_TRUE(m_codes.Check(AccessCode::Maker, QStringLiteral("M4TVAL")).granted)
        << "the other code keeps its own count";

    // Worked example: 29.5 s into the wait, 0.5 s remain and are reported as 1; after a further
    // 0.5 s the right code is granted.
    m_now += 29'500;
    EXPECT_EQ(m_codes.Check(AccessCode::LIS, QStringLiteral("PLOVERS")).secondsToWait, 1);
    m_now += 500;
    EXPECT_TRUE(m_codes.Check(AccessCode::LIS, QStringLiteral("PLOVERS")).granted);
    EXPECT_EQ(m_codes.Check(AccessCode::LIS, QStringLiteral("WRONG")).secondsToWait, 0)
        << "a right entry starts the count again";
    // Six lines: the five wrong entries and the last one. The right entry refused during the wait
    // adds none.
    EXPECT_EQ(m_logged->size(), AccessCodes::TriesBeforeWait + 1);
}

TEST_F(AccessCodesTest, AWrongEntryAfterTheWaitWaitsAgain)
{
    for (int i = 0; i < AccessCodes::TriesBeforeWait; ++i)
        m_codes.Check(AccessCode::Maker, QStringLiteral("WRONG"));
    // Waiting out the wait does not clear the count, so one more wrong entry starts a full wait
    // again.
    m_now += AccessCodes::WaitSeconds * 1000;

    EXPECT_FALSE(m_codes.Check(AccessCode::Maker, QStringLiteral("WRONG")).granted);
    EXPECT_EQ(m_codes.Check(AccessCode::Maker, QStringLiteral("M4TVAL")).secondsToWait,
              AccessCodes::WaitSeconds);
}

// The wait is kept in the settings: a program started again meanwhile waits out the rest, and
// counts on from the wrong entries made before it started.
TEST_F(AccessCodesTest, TheWaitAndTheCountHoldAcrossARestart)
{
    for (int i = 0; i < AccessCodes::TriesBeforeWait; ++i)
        m_codes.Check(AccessCode::LIS, QStringLiteral("WRONG"));
    m_now += 10'000;

    AccessCodesClass restarted{[this] {
        return m_now;
    }};
    // Ten seconds after the fifth wrong entry, a new instance reads the kept deadline and reports
    // the remaining 20 seconds.
    EXPECT_EQ(restarted.Check(AccessCode::LIS, QStringLiteral("PLOVERS")).secondsToWait,
              AccessCodes::WaitSeconds - 10);
    m_now += 20'000;
    EXPECT_TRUE(restarted.Check(AccessCode::LIS, QStringLiteral("PLOVERS")).granted);

    // Four wrong maker entries are made before the next restart and the fifth after it, so the
    // count is also read back from settings.
    for (int i = 1; i < AccessCodes::TriesBeforeWait; ++i)
        restarted.Check(AccessCode::Maker, QStringLiteral("WRONG"));
    AccessCodesClass again{[this] {
        return m_now;
    }};
    EXPECT_FALSE(again.Check(AccessCode::Maker, QStringLiteral("WRONG")).granted);
    EXPECT_EQ(again.Check(AccessCode::Maker, QStringLiteral("M4TVAL")).secondsToWait,
              AccessCodes::WaitSeconds)
        << "the fifth wrong entry in a row came after the restart";
}

// A clock put back (or a deadline written far ahead) never makes the wait longer than a wait,
// and a value that is not the program's counts as none.
TEST_F(AccessCodesTest, AKeptWaitIsNeverLongerThanAWait)
{
    // The kept value is a count and a deadline in milliseconds. Here the deadline lies a day
    // ahead, yet the reported wait is capped at WaitSeconds. The unreadable maker value counts as
    // no wrong entries at all.
    m_settings->Save(Settings::LISWrongEntries, QStringLiteral("5 %1").arg(m_now + 86'400'000));
    m_settings->Save(Settings::MakerWrongEntries, QStringLiteral("five tomorrow"));
    AccessCodesClass restarted{[this] {
        return m_now;
    }};

    EXPECT_EQ(restarted.Check(AccessCode::LIS, QStringLiteral("PLOVERS")).secondsToWait,
              AccessCodes::WaitSeconds);
    EXPECT_TRUE(restarted.Check(AccessCode::Maker, QStringLiteral("M4TVAL")).granted);
}

TEST_F(AccessCodesTest, AChangedCodeReplacesTheOldOneAndIsKeptOnlyAsAHash)
{
    m_codes.Change(AccessCode::LIS, QStringLiteral("newCode7"));

    const QString stored = m_settings->Get(Settings::LISAccessCode);
    EXPECT_TRUE(stored.startsWith(QStringLiteral("pbkdf2-sha256:")));
    EXPECT_FALSE(stored.contains(QStringLiteral("NEWCODE7"), Qt::CaseInsensitive));
    // The new code matches in any case, as NEWCODE7 against newCode7 shows, and only the changed
    // page loses its first-start code.
    EXPECT_TRUE(m_codes.Check(AccessCode::LIS, QStringLiteral("NEWCODE7")).granted);
    EXPECT_FALSE(m_codes.Check(AccessCode::LIS, QStringLiteral("PLOVERS")).granted);
    EXPECT_TRUE(m_codes.Check(AccessCode::Maker, QStringLiteral("M4TVAL")).granted);
}

TEST_F(AccessCodesTest, ARefusedNewCodeChangesNothing)
{
    // An empty code, or one holding a blank or tab, throws ComError and leaves the setting empty,
    // so the first-start code stays in force.
    for (const QString &code : {QString(), QStringLiteral("two words"), QStringLiteral("tab\t")}) {
        SCOPED_TRACE(code.toStdString());
        EXPECT_THROW(m_codes.Change(AccessCode::Maker, code), ComError);
        EXPECT_TRUE(m_settings->Get(Settings::MakerAccessCode).isEmpty());
    }
    EXPECT_TRUE(m_codes.Check(AccessCode::Maker, QStringLiteral("M4TVAL")).granted);
}

TEST_F(AccessCodesTest, ADamagedSettingOpensNothingAndSaysSo)
{
    // A plain value where a hashed one is expected grants nothing, even to matching text, and the
    // log points to the --set-access-code option.
    m_settings->Save(Settings::MakerAccessCode, QStringLiteral("M4TVAL"));

    EXPECT_FALSE(m_codes.Check(AccessCode::Maker, QStringLiteral("M4TVAL")).granted);
    ASSERT_FALSE(m_logged->isEmpty());
    EXPECT_TRUE(m_logged->first().contains(QStringLiteral("--set-access-code")));
}

} // namespace
