/*
 * Reruns the current test in a child process as user and group 65534, and takes its result as this
 * test's result. The test program is copied into a fresh folder under /tmp. setpriv then starts
 * the copy with a filter that names only this test. The parent passes only when the child ended
 * normally with exit code 0, and its merged output shows one passed test and no skip.
 */
#include "AnotherUser.h"

#include "MissingTool.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

void RerunAsAnotherUser()
{
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty())
        SKIP_OR_FAIL_WITHOUT_TOOL("setpriv (util-linux) is missing: no other user to run as");
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString testName = QStringLiteral("%1.%2").arg(QLatin1String(test->test_suite_name()),
                                                         QLatin1String(test->name()));
    // /tmp, which every user may reach, whatever TMPDIR says.
    QTemporaryDir folder(QStringLiteral("/tmp/another-user-XXXXXX"));
    const QString program = folder.filePath(QStringLiteral("tests"));
    // The folder gets mode 0705, so the other user can enter it and run the copy without needing
    // access to wherever this program lives.
    if (!folder.isValid() || !QFile::copy(QCoreApplication::applicationFilePath(), program) ||
        !QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner | QFile::ReadOther |
                                                  QFile::ExeOther))
        FAIL() << "the program cannot be copied for another user";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child keeps its temporary files under /tmp as well, and the current user's runtime
    // folder is not passed on to it.
    environment.insert(QStringLiteral("TMPDIR"), QStringLiteral("/tmp"));
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setWorkingDirectory(folder.path());
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(setpriv, {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                        QStringLiteral("--clear-groups"), program,
                        QStringLiteral("--gtest_filter=%1").arg(testName)});
    // The wait lasts two minutes at most. A child still running then makes ended false, which
    // fails the test.
    const bool ended = run.waitForFinished(120000);
    const QString output = QString::fromLocal8Bit(run.readAll());
    EXPECT_TRUE(ended && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0)
        << output.toStdString();
    // A zero exit alone also comes from a test that skipped itself or from a filter matching
    // nothing, so the summary line is checked as well.
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test")) &&
                !output.contains(QStringLiteral("[  SKIPPED ]")))
        << output.toStdString();
}
