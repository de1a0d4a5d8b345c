#include "support/AppFixture.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

// Long enough for a sanitized build under load; only a hung program ever waits this long.
constexpr int PatienceMs = 120000;

// `tessaryn <option> <argument>` on a pseudo-terminal of its own, as from a shell. The test
// keeps the terminal's other end open, so its settings can be read after the program ends.
class TerminalRun
{
public:
    explicit TerminalRun(const QByteArray &userID, const char *option = "--add-operator")
        : TerminalRun(QList<QByteArray>{option, userID})
    {}
    explicit TerminalRun(const QList<QByteArray> &arguments)
    {
        std::vector<const char *> argv{TESSARYN_EXECUTABLE};
        for (const QByteArray &argument : arguments)
            argv.push_back(argument.constData());
        argv.push_back(nullptr);
        m_pid = forkpty(&m_master, nullptr, nullptr, nullptr);
        if (m_pid == 0) {
            execv(argv[0], const_cast<char **>(argv.data()));
            _exit(127);
        }
        if (m_pid > 0)
            m_terminal = open(ptsname(m_master), O_RDWR | O_NOCTTY);
    }
    ~TerminalRun()
    {
        if (m_pid > 0 && !m_ended) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_terminal >= 0)
            close(m_terminal);
        if (m_master >= 0)
            close(m_master);
    }
    TerminalRun(const TerminalRun &) = delete;
    TerminalRun &operator=(const TerminalRun &) = delete;

    bool started() const { return m_pid > 0 && m_terminal >= 0; }
    pid_t pid() const { return m_pid; }

    // Reads what the program shows until `text` appears (true) or the program stops writing.
    bool waitFor(const QByteArray &text)
    {
        while (!m_output.contains(text)) {
            if (!readSome(PatienceMs))
                return false;
        }
        return true;
    }
    void type(const QByteArray &keys)
    {
        ASSERT_EQ(write(m_master, keys.data(), keys.size()), keys.size());
    }
    // The wait status once the program has ended, with all it showed read.
    int end()
    {
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_ended = true;
        while (readSome(0)) {
        }
        return status;
    }
    bool echoes() const
    {
        termios settings{};
        return tcgetattr(m_terminal, &settings) == 0 && (settings.c_lflag & ECHO) != 0;
    }
    const QByteArray &output() const { return m_output; }

private:
    bool readSome(int timeoutMs)
    {
        pollfd ready{m_master, POLLIN, 0};
        if (poll(&ready, 1, timeoutMs) <= 0)
            return false;
        char buffer[512];
        const ssize_t count = read(m_master, buffer, sizeof buffer);
        if (count <= 0)
            return false;
        m_output.append(buffer, count);
        return true;
    }

    pid_t m_pid = -1;
    int m_master = -1;
    int m_terminal = -1;
    bool m_ended = false;
    QByteArray m_output;
};

class AddOperatorTest : public AppFixture
{};

struct PromptCase
{
    const char *name;
    // Done at the first password prompt.
    void (*leave)(TerminalRun &run);
    bool (*endedAsExpected)(int status);
};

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
    EXPECT_FALSE(run.echoes()) << "a password is shown as it is typed";

    GetParam().leave(run);
    const int status = run.end();

    EXPECT_TRUE(GetParam().endedAsExpected(status)) << "wait status " << status;
    EXPECT_TRUE(run.echoes());
}

const PromptCase PromptCases[] = {
    {"CtrlC", [](TerminalRun &run) { run.type("\x03"); },
     [](int status) {
         return WIFSIGNALED(status) && WTERMSIG(status) == SIGINT;
     }},
    {"CtrlBackslash", [](TerminalRun &run) { run.type("\x1c"); },
     [](int status) {
         return WIFSIGNALED(status) && WTERMSIG(status) == SIGQUIT;
     }},
    {"Killed", [](TerminalRun &run) { kill(run.pid(), SIGTERM); },
     [](int status) {
         return WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM;
     }},
    {"InputEnds", [](TerminalRun &run) { run.type("\x04"); },
     [](int status) {
         return WIFEXITED(status) && WEXITSTATUS(status) == 1;
     }},
    {"PasswordsDiffer",
     [](TerminalRun &run) {
         run.type("secret1\n");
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

INSTANTIATE_TEST_SUITE_P(App, LeavingThePrompt, ::testing::ValuesIn(PromptCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct UserIDCase
{
    const char *name;
    QByteArray userID;
    bool accepted;
};

void PrintTo(const UserIDCase &row, std::ostream *out)
{
    *out << row.name;
}

class UserIDLength : public AddOperatorTest, public ::testing::WithParamInterface<UserIDCase>
{};

// A user ID the database would refuse is refused before any password is asked (and before the
// database is touched); its length is counted in characters, as the database counts them.
TEST_P(UserIDLength, IsCheckedBeforeThePasswords)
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
    const int status = run.end();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "wait status " << status;
    EXPECT_TRUE(run.output().contains("A user ID has 1 to 10 characters."))
        << run.output().toStdString();
    EXPECT_FALSE(run.output().contains("Password")) << run.output().toStdString();
    EXPECT_TRUE(QDir(dataDir()).isEmpty()) << "the database was opened";
}

// U+1D11E (musical G clef) is one character to the database and two UTF-16 code units.
const QByteArray Clef("\xf0\x9d\x84\x9e");

const UserIDCase UserIDCases[] = {
    {"TenLetters", "ABCDEFGHIJ", true},
    {"ElevenLetters", "ABCDEFGHIJK", false},
    {"TenCharactersOutsideTheBasicPlane", Clef.repeated(10), true},
    {"ElevenCharactersOutsideTheBasicPlane", Clef.repeated(11), false},
    {"Empty", "", false},
};

INSTANTIATE_TEST_SUITE_P(App, UserIDLength, ::testing::ValuesIn(UserIDCases),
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
    EXPECT_TRUE(text.contains("MAKER_ACCESS_CODE=pbkdf2-sha256:")) << text.toStdString();
    EXPECT_FALSE(text.toUpper().contains("KX42QZ"));
}

TEST_F(AddOperatorTest, SetAccessCodeNamesWhichCodes)
{
    TerminalRun run("service", "--set-access-code");
    ASSERT_TRUE(run.started()) << "no pseudo-terminal";
    const int status = run.end();

    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
    EXPECT_TRUE(run.output().contains("--set-access-code lis|maker")) << run.output().toStdString();
}

// Asking for the options prints them and ends; the program does not start.
TEST_F(AddOperatorTest, HelpPrintsTheOptionsWithoutStartingTheProgram)
{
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
        EXPECT_TRUE(QDir(dataDir()).isEmpty()) << option << ": the database was opened";
    }
}

} // namespace
