/*
 * Checks how ReportError routes an error and what SetupErrorMonitor prepares for it. Before set-up
 * only the event log gets the error, as number and source. After set-up each report reaches the
 * monitor once, with its addition cut to 255 characters. Set-up is also checked for the paths,
 * channels, user and error screens it hands the monitor, and for language indices that stop it
 * before its later steps.
 */
#include "SessionFixture.h"
#include "core/modMain.h"
#include "dialogs/frmLevel1Error.h"
#include "dialogs/frmLevel2Error.h"

namespace {

class ErrorReporterTest : public SessionFixture
{};

TEST_F(ErrorReporterTest, WithoutErrorChannelTheEventLogGetsNumberAndSourceOnly)
{
    ReportError(MainError::NoDataLines, QStringLiteral("frmKits | Main"),
                QStringLiteral("never logged"));

    // The event log line is the number, a space, then the source; the addition is dropped.
    EXPECT_EQ(m_journal->EventLogTexts(),
              QStringList{QStringLiteral("-2147190909 frmKits | Main")});
    EXPECT_TRUE(m_journal->MonitorNumbers().isEmpty());
}

TEST_F(ErrorReporterTest, AdditionReachesTheMonitorCutTo255Characters)
{
    SetupErrorMonitor(QStringLiteral("DIAG"));
    // These lengths sit around the cut. 0 and 254 pass whole and 255 fits exactly. 256 and 300
    // keep only their first 255 characters.
    for (const qsizetype length : {0, 254, 255, 256, 300}) {
        const QString addition(length, QLatin1Char('x'));
        ReportError(MainError::NoDataLines, QStringLiteral("source"), addition);
        ASSERT_FALSE(m_journal->reports.isEmpty());
        const Report &report = m_journal->reports.last();
        EXPECT_EQ(report.to, Report::To::Monitor);
        EXPECT_EQ(report.number, MainError::NoDataLines);
        EXPECT_EQ(report.source, QStringLiteral("source"));
        EXPECT_EQ(report.addition, addition.left(255)) << "length " << length;
    }
}

TEST_F(ErrorReporterTest, SetUpGivesTheMonitorItsTablesChannelsAndUser)
{
    setSetting(Settings::PathToErrorsDB, QStringLiteral("/data/errors.tsv"));
    setSetting(Settings::PathToLangDB, QStringLiteral("/data/language.tsv"));

    SetupErrorMonitor(QStringLiteral("DIAG"));

    EXPECT_EQ(m_monitor->errorsPath, QStringLiteral("/data/errors.tsv"));
    EXPECT_EQ(m_monitor->languagePath, QStringLiteral("/data/language.tsv"));
    ASSERT_TRUE(g_objErrorChannel && g_objErrorDisplayChannel);
    EXPECT_EQ(m_monitor->input, g_objErrorChannel);
    EXPECT_EQ(m_monitor->output, g_objErrorDisplayChannel);
    // The input channel gets number 1 and the display channel gets number 2.
    EXPECT_EQ(g_objErrorChannel->Number(), 1);
    EXPECT_EQ(g_objErrorDisplayChannel->Number(), 2);
    EXPECT_EQ(m_monitor->userID, QStringLiteral("DIAG"));
    EXPECT_TRUE(g_frmLevel1Error && g_frmLevel2Error);
}

TEST_F(ErrorReporterTest, SecondSetUpWithoutSessionEndDeliversEachReportOnce)
{
    SetupErrorMonitor(QStringLiteral("DIAG"));
    // Two set-ups run with no session end between them. The one report must still reach the
    // monitor once, not once per set-up.
    SetupErrorMonitor(QStringLiteral("DIAG"));

    ReportError(MainError::NoDataLines, QStringLiteral("once"), QString());

    EXPECT_EQ(m_journal->AtMonitor(MainError::NoDataLines).size(), 1);
}

struct LanguageCase
{
    qint32 index;
    const char *name; // null: the set-up fails at the language
};

void PrintTo(const LanguageCase &c, std::ostream *out)
{
    *out << "language " << c.index;
}

class MonitorLanguageTest : public SessionFixture,
                            public ::testing::WithParamInterface<LanguageCase>
{};

TEST_P(MonitorLanguageTest, LanguageNameComesFromTheSystemSettingsIndex)
{
    const LanguageCase &c = GetParam();
    // The Language index in the system settings chooses the language name the monitor gets.
    systemSettings().Language = c.index;

    SetupErrorMonitor(QStringLiteral("DIAG"));

    if (c.name) {
        EXPECT_EQ(m_monitor->languageName, QString::fromLatin1(c.name));
        EXPECT_EQ(m_monitor->userID, QStringLiteral("DIAG"));
        return;
    }
    // The steps after the language are not done: no user, no error screens, no subscriptions.
    EXPECT_EQ(m_monitor->languageName, QStringLiteral("(not set)"));
    EXPECT_EQ(m_monitor->userID, QStringLiteral("(not set)"));
    EXPECT_FALSE(g_frmLevel1Error);
    ReportError(MainError::NoDataLines, QStringLiteral("unheard"), QString());
    EXPECT_TRUE(m_journal->MonitorNumbers().isEmpty());
}

// Index 10 gives an empty name, yet the set-up goes on. Indices 11 and -1 stop the set-up at the
// language.
INSTANTIATE_TEST_SUITE_P(Indices, MonitorLanguageTest,
                         ::testing::Values(LanguageCase{0, "English"}, LanguageCase{5, "Spanish"},
                                           LanguageCase{8, "SimplifiedChinese"},
                                           LanguageCase{9, "Russian"}, LanguageCase{10, ""},
                                           LanguageCase{11, nullptr}, LanguageCase{-1, nullptr}));

} // namespace
