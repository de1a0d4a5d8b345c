#pragma once

#include <QProcess>
#include <QString>

// Two connected pseudo-terminals made by socat, standing for the two ends of a serial cable.
class PtyPair
{
public:
    static bool SocatInstalled();

    // Starts socat and waits (bounded) for it to name both ends; false when it did not.
    bool Start();
    // Ends socat: both ends go away, as when the cable is pulled.
    void Stop();
    ~PtyPair();

    const QString &ProgramEnd() const { return m_programEnd; }
    const QString &InstrumentEnd() const { return m_instrumentEnd; }
    QString Failure() const { return m_failure; }

private:
    QProcess m_socat;
    QString m_programEnd;
    QString m_instrumentEnd;
    QString m_failure;
};
