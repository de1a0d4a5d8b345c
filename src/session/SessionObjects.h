#pragma once

#include <QPointer>
#include <QString>
#include <QtGlobal>
#include <memory>

class EventChannel;
class ErrorMonitor;
class FileTransfer;
class Formatter;
class InstrumentController;
class InstrumentPort;
class InstrumentSystem;
class ReportManager;
class StringTable;
class frmLevel1Error;
class frmLevel2Error;

// Session-wide objects: every screen may read them; only the shell and the screens named
// where each is set replace them.
extern qint32 g_nLanguage;
extern QString g_sSoftwareVersion;
extern std::shared_ptr<StringTable> g_objStringTable;
// g_objStringTable, made in the program's language when it is missing (the dialogs are also
// shown before a session starts).
StringTable &SessionStringTable();
extern std::shared_ptr<InstrumentSystem> g_objSystem;
extern std::shared_ptr<Formatter> g_objFormatter;
extern std::shared_ptr<ReportManager> g_objReportManager;
extern std::shared_ptr<EventChannel> g_objLinkChannel;         // channel 0
extern std::shared_ptr<EventChannel> g_objErrorChannel;        // channel 1
extern std::shared_ptr<EventChannel> g_objErrorDisplayChannel; // channel 2
extern std::shared_ptr<EventChannel> g_objLISDataChannel;      // channel 5
extern std::shared_ptr<EventChannel> g_objResultDataChannel;   // channel 7
extern std::shared_ptr<ErrorMonitor> g_objErrorMonitor;
extern std::shared_ptr<InstrumentController> g_objController;
extern std::shared_ptr<FileTransfer> g_objFileTransfer;
extern std::shared_ptr<InstrumentPort> g_objPort;
extern QPointer<frmLevel1Error> g_frmLevel1Error;
extern QPointer<frmLevel2Error> g_frmLevel2Error;
extern bool g_bRecoveryMode;
extern bool g_bFatalError;
extern qint64 g_lQCGraphProcessID;

// Drops every session-wide object, whatever still holds one (a session or a service mode the
// program's end did not take down). Run before the application object ends: an object left to
// the process's end is destroyed after the libraries it uses (a record object's database after
// QtSql's connections).
void ReleaseSessionObjects();
