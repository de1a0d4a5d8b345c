/*
 * Drives the program through a pseudo-terminal to check its shell options: the password prompt for
 * a new user ID, the check on that user ID, setting an access code, and help. Each test starts a
 * TerminalRun with arguments, waits for prompt text in its output, types keystrokes, then calls
 * end() and decodes the returned wait status with the POSIX W* macros. The two parameterized
 * suites take their rows from PromptCases and UserIDCases. AppFixture's dataDir() and
 * settingsDir() show afterwards whether the database was created or the settings were written.
 */
#include "TerminalRun.h"
#include "support/AppFixture.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <signal.h>
#include <sys/wait.h>

namespace {

class AddOperatorTest : public AppFixture
{};

// One way of leaving the first password prompt, paired with the wait status that this way must
// produce.
struct PromptCase
{
    const char *name;
    // Done at the first password prompt.
    void (*leave)(TerminalRun &run);
    // Judges the wait status that TerminalRun::end() returns for this row.
    bool (*endedAsExpected)(int status);
};

// Lets gtest print a row by its name rather than by the bytes of its pointers.
void PrintTo(const PromptCase &row, std::ostream *out)
{
    *out << row.name;
}

class LeavingThePrompt : public AddOperatorTest, public ::testing::WithParamInterface<PromptCase>
{};

// However the prompt is left, the terminal shows what is typed again.
TEST_P(LeavingThePrompt, GivesTheTerminalItsEchoBack)
{
    TerminalRun run("LABUSER");
    ASSERT_TRUE(run.started()) << "no pseudo-terminal";
    ASSERT_TRUE(run.waitFor("Password: ")) << run.output().toStdString();
    // Echo must be off here so that the later check that it is on again shows the program restored
    // it.
    EXPECT_FALSE(run.echoes()) << "a password is shown as it is typed";

    GetParam().leave(run);
    const int status = run.end();

    EXPECT_TRUE(GetParam().endedAsExpected(status)) << "wait status " << status;
    // Echo must come back whatever ended the run, signals included.
    EXPECT_TRUE(run.echoes());
}

const PromptCase PromptCases[] = {
    {"CtrlC", [](TerminalRun &run) { run.type("\x03"); },
     [](int status) {
         // The terminal turns Ctrl+C into SIGINT, so the program must die of that signal rather
         // than exit.
         return WIFSIGNALED(status) && WTERMSIG(status) == SIGINT;
     }},
    {"CtrlBackslash", [](TerminalRun &run) { run.type("\x1c"); },
     [](int status) {
         return WIFSIGNALED(status) && WTERMSIG(status) == SIGQUIT;
     }},
    {"Killed", [](TerminalRun &run) { kill(run.pid(), SIGTERM); },
     [](int status) {
         // The signal is sent straight to the process, not through the terminal.
         return WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM;
     }},
    {"InputEnds", [](TerminalRun &run) { run.type("\x04"); },
     [](int status) {
         // Ctrl+D ends the input at the prompt, and the program must then exit with status 1
         // rather than die of a signal.
         return WIFEXITED(status) && WEXITSTATUS(status) == 1;
     }},
    {"PasswordsDiffer",
     [](TerminalRun &run) {
         run.type("secret1\n");
         // An ASSERT failure here only returns from this lambda, and the test still goes on to
         // end() and the echo check.
         ASSERT_TRUE(run.waitFor("Password again: "));
         run.type("secret2\n");
     },
     [](int status) {
         return WIFEXITED(status) && WEXITSTATUS(status) == 1;
     }},
    {"Added",
     [](TerminalRun &run) {
         run.type("secret1\n");
         ASSERT_TRUE(run.waitFor("Password again: "));
         run.type("secret1\n");
     },
     [](int status) {
         return WIFEXITED(status) && WEXITSTATUS(status) == 0;
     }},
};

// Each row's name becomes the test's suffix, for example
// App/LeavingThePrompt.GivesTheTerminalItsEchoBack/CtrlC.
INSTANTIATE_TEST_SUITE_P(App, LeavingThePrompt, ::testing::ValuesIn(PromptCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct UserIDCase
{
    const char *name;
    // The exact bytes passed as the argument, UTF-8 where they are not ASCII.
    QByteArray userID;
    // If true, the program must ask for both passwords and add the user. If false, it must exit
    // with 1 before any prompt.
    bool accepted;
};

void PrintTo(const UserIDCase &row, std::ostream *out)
{
    *out << row.name;
}

class UserIDCheck : public AddOperatorTest, public ::testing::WithParamInterface<UserIDCase>
{};

// A user ID the database would refuse, or one holding a control character, is refused before any
// password is asked (and before the database is touched); its length is counted in characters,
// as the database counts them.
TEST_P(UserIDCheck, IsCheckedBeforeThePasswords)
{
    TerminalRun run(GetParam().userID);
    ASSERT_TRUE(run.started()) << "no pseudo-terminal";

    if (GetParam().accepted) {
        ASSERT_TRUE(run.waitFor("Password: ")) << run.output().toStdString();
        run.type("secret1\n");
        ASSERT_TRUE(run.waitFor("Password again: "));
        run.type("secret1\n");
        const int status = run.end();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << run.output().toStdString();
        EXPECT_TRUE(run.output().contains(" added.")) << run.output().toStdString();
        return;
    }
    // A refused ID brings no prompt, so the run is ended at once.
    const int status = run.end();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "wait status " << status;
    EXPECT_TRUE(run.output().contains("A user ID has 1 to 10 characters, none of them a control "
                                      "character."))
        << run.output().toStdString();
    EXPECT_FALSE(run.output().contains("Password")) << run.output().toStdString();
    // An empty data folder shows the database was never created.
    EXPECT_TRUE(QDir(dataDir()).isEmpty()) << "the database was opened";
}

// U+1D11E (musical G clef) is one character to the database and two UTF-16 code units.
const QByteArray Clef("\xf0\x9d\x84\x9e");

// The rows bracket the limit: 10 letters are accepted and 11 are refused. Ten clefs are 40 bytes
// and 20 UTF-16 units, so only a count by characters accepts that row. The last two rows hold a
// control character, and the last row's is outside ASCII.
const UserIDCase UserIDCases[] = {
    {"TenLetters", "ABCDEFGHIJ", true},
    {"ElevenLetters", "ABCDEFGHIJK", false},
    {"TenCharactersOutsideTheBasicPlane", Clef.repeated(10), true},
    {"ElevenCharactersOutsideTheBasicPlane", Clef.repeated(11), false},
    {"Empty", "", false},
    {"LineBreakInside", "AN\nNA", false},
    {"NextLineInside", "AN\xc2\x85NA", false},
};

INSTANTIATE_TEST_SUITE_P(App, UserIDCheck, ::testing::ValuesIn(UserIDCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The access codes change from the shell, typed twice without echo; the settings keep a hash.
TEST_F(AddOperatorTest, SetAccessCodeKeepsOnlyAHashOfTheNewCode)
{
    TerminalRun run("maker", "--set-access-code");
    ASSERT_TRUE(run.started()) << "no pseudo-terminal";
    ASSERT_TRUE(run.waitFor("New access code: ")) << run.output().toStdString();
    EXPECT_FALSE(run.echoes());
    run.type("Kx42qz\n");
    ASSERT_TRUE(run.waitFor("New access code again: "));
    run.type("Kx42qz\n");
    const int status = run.end();

    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << run.output().toStdString();
    QFile settings(QDir(settingsDir()).filePath(QStringLiteral("TESSARYN.ini")));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly)) << settings.fileName().toStdString();
    const QByteArray text = settings.readAll();
    // The stored value must carry the pbkdf2-sha256 hash prefix.
    EXPECT_TRUE(text.contains("MAKER_ACCESS_CODE=pbkdf2-sha256:")) << text.toStdString();
    // Uppercasing both sides catches the plain code stored in any mix of cases.
    EXPECT_FALSE(text.toUpper().contains("KX42QZ"));
}

TEST_F(AddOperatorTest, SetAccessCodeNamesWhichCodes)
{
    TerminalRun run("service", "--set-access-code");
    ASSERT_TRUE(run.started()) << "no pseudo-terminal";
    const int status = run.end();

    // "service" is neither lis nor maker, so the program must exit with 2 and name the choices it
    // accepts.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
    EXPECT_TRUE(run.output().contains("--set-access-code lis|maker")) << run.output().toStdString();
}

// Asking for the options prints them and ends; the program does not start.
TEST_F(AddOperatorTest, HelpPrintsTheOptionsWithoutStartingTheProgram)
{
    // Both spellings of the option must pass the same checks.
    for (const char *option : {"--help", "-h"}) {
        TerminalRun run(QList<QByteArray>{option});
        ASSERT_TRUE(run.started()) << "no pseudo-terminal";
        // A program that started instead would show nothing here and be ended.
        ASSERT_TRUE(run.waitFor("--set-access-code"))
            << option << ": " << run.output().toStdString();
        const int status = run.end();

        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << option;
        for (const char *shown : {"--add-operator <user ID>", "--set-access-code lis|maker"})
            EXPECT_TRUE(run.output().contains(shown))
                << option << ": " << run.output().toStdString();
        // Help must not create the database.
        EXPECT_TRUE(QDir(dataDir()).isEmpty()) << option << ": the database was opened";
    }
}

} // namespace
