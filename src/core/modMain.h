#pragma once

// The shell: start-up, log-in, the toolbar, session start and end. Its files share the
// session services through this header too.
#include "session/ErrorReporting.h"
#include "session/ScreenHelpers.h"
#include "session/SessionObjects.h"

#include <QString>
#include <QtGlobal>

// Start-up and session life cycle.
void Main();
void GetLanguageAndVersion();
void CheckSystemLocale(qint32 nLanguage, qint16 nSystemLCID);
void ResetLanguageAndEnd();
bool RunTessaryn(qint32 nMode, bool bSilent);
void ShutDown();
void FatalShutDown();
// A stop from the system (SIGTERM): ends the session as a log-off followed by Shut Down would,
// without a question, and then the program.
void EndForSystemStop();
// The database failed the check of every page that runs behind the start: ends the session as a
// stop from the system does, keeping what waited to be written for the next start, and unloads
// every screen; true when a working session ended. The caller tells the operator and ends the
// program.
bool EndForRefusedDatabase();

// Instrument link set-up and file download.
void SetupIPComponent(bool bSimulationMode);
bool FilesDownload(qint32 nMode);
bool DownloadConfigFile();
bool TransferFile(const QString &sFilePath);

// The error monitor and the error screens of a session.
void SetupErrorMonitor(const QString &vUser);

// Points the session services at the shell: the toolbar the screens sit under and the fatal
// shut-down the error screens end the program with.
void ConnectShellServices();
