#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Other programs of the workstation: started with an argument list (never through a shell),
// activated and terminated by process id only when that process is the program named.
class Processes
{
public:
    enum class WindowStyle { Normal, Minimized };

    virtual ~Processes() = default;
    // Returns the process id, or 0 when the program could not be started.
    virtual qint64 Start(const QString &sProgram, const QStringList &arguments,
                         WindowStyle style) = 0;
    // True when lProcessID is a running instance of sProgram (compared by executable path).
    virtual bool IsRunning(qint64 lProcessID, const QString &sProgram) const = 0;
    // Ends lProcessID when it is a running instance of sProgram; anything else is left alone.
    virtual bool Terminate(qint64 lProcessID, const QString &sProgram) = 0;
    // Brings the program's window to the front when lProcessID is a running instance of it.
    virtual bool Activate(qint64 lProcessID, const QString &sProgram) = 0;
};

// Refuses a second running copy of the workstation program for the same user.
class SingleInstanceGuard
{
public:
    virtual ~SingleInstanceGuard() = default;
    // True when this process now holds the guard; False when another instance holds it.
    virtual bool Acquire() = 0;
};
