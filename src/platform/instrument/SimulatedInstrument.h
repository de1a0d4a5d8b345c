#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

// How the simulated instrument answers what the program sends, by the wire protocol of
// resources/simulator/FORMAT.md: it is always ready, takes every transfer mode and command,
// and checks that a downloaded file arrives whole. It keeps the service programs downloaded to
// it, runs them on a run command and lists them on a view command.
class SimulatedInstrument
{
public:
    // The one line it answers with; nEndOfFile is the byte that closes a file.
    QString Answer(const QString &sLine, quint8 nEndOfFile);
    // What the instrument says after its answer, in order (a service program's run or view);
    // each line is taken once.
    QStringList TakeServiceOutput();

private:
    struct Download
    {
        QString name;
        qint64 expected;
        QByteArray received;
    };

    QString StartFile(const QString &sArguments);
    QString TakeData(const QString &sArguments);
    QString EndFile();
    void StartServiceCommand(const QString &sCommand);
    // The step texts of a downloaded program (its lines that begin with ";"), by name.
    QStringList ProgramSteps(const QString &sProgram) const;

    std::optional<Download> m_download;
    // Downloaded files by upper-cased name.
    QHash<QString, QByteArray> m_files;
    QStringList m_serviceOutput;
};
