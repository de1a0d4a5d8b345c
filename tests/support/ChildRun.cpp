/*
 * Starts the program and gathers its trimmed output lines, waiting 1 ms at a time, until done
 * accepts them, boundMs passes or the child exits. It then kills the child.
 */
#include "ChildRun.h"

#include <QElapsedTimer>
#include <QProcess>

QStringList RunUntilKilled(const QString &program, const QStringList &arguments,
                           const std::function<bool(const QStringList &)> &done, int boundMs)
{
    QProcess run;
    run.setStandardErrorFile(QProcess::nullDevice());
    run.start(program, arguments);
    QStringList said;
    QElapsedTimer waited;
    waited.start();
    while (!done(said) && waited.elapsed() < boundMs && run.state() != QProcess::NotRunning) {
        if (!run.canReadLine())
            run.waitForReadyRead(1);
        while (run.canReadLine())
            said.append(QString::fromUtf8(run.readLine()).trimmed());
    }
    run.kill();
    run.waitForFinished();
    // Lines still buffered after the kill are kept too.
    while (run.canReadLine())
        said.append(QString::fromUtf8(run.readLine()).trimmed());
    return said;
}
