#pragma once

#include "components/Processes.h"

// Other programs of the workstation on Linux. A program is named by its path or by a name
// found on PATH; a process counts as that program only when /proc/<pid>/exe resolves to the
// same file, so a stored id that now belongs to some other process is never touched.
//
// The window style is not passed on (a started program places its own window), and raising
// another program's window is left to the window manager: Activate confirms that the program
// still runs.
class ProcessesClass final : public Processes
{
public:
    qint64 Start(const QString &sProgram, const QStringList &arguments, WindowStyle) override;
    bool IsRunning(qint64 lProcessID, const QString &sProgram) const override;
    // Sends SIGTERM.
    bool Terminate(qint64 lProcessID, const QString &sProgram) override;
    bool Activate(qint64 lProcessID, const QString &sProgram) override;
};
