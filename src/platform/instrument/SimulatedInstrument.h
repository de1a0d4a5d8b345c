#pragma once

#include <QString>
#include <optional>

// How the simulated instrument answers what the program sends, by the wire protocol of
// resources/simulator/FORMAT.md: it is always ready, takes every transfer mode and command,
// and checks that a downloaded file arrives whole.
class SimulatedInstrument
{
public:
    // The one line it answers with; nEndOfFile is the byte that closes a file.
    QString Answer(const QString &sLine, quint8 nEndOfFile);

private:
    struct Download
    {
        qint64 expected;
        qint64 received;
    };

    QString StartFile(const QString &sArguments);
    QString TakeData(const QString &sArguments);
    QString EndFile();

    std::optional<Download> m_download;
};
