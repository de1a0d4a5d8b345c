/*
 * Defines the session-wide objects, each starting empty, zero or false. SessionStringTable makes
 * the string table on first need, and ReleaseSessionObjects resets every shared pointer. The two
 * error forms, the flags and the process id are left as they are.
 */
#include "session/SessionObjects.h"

#include "components/ComponentRegistry.h"
#include "components/StringTable.h"

qint32 g_nLanguage = 0;
QString g_sSoftwareVersion;
std::shared_ptr<StringTable> g_objStringTable;
std::shared_ptr<InstrumentSystem> g_objSystem;
std::shared_ptr<Formatter> g_objFormatter;
std::shared_ptr<ReportManager> g_objReportManager;
std::shared_ptr<EventChannel> g_objLinkChannel;
std::shared_ptr<EventChannel> g_objErrorChannel;
std::shared_ptr<EventChannel> g_objErrorDisplayChannel;
std::shared_ptr<EventChannel> g_objLISDataChannel;
std::shared_ptr<EventChannel> g_objResultDataChannel;
std::shared_ptr<ErrorMonitor> g_objErrorMonitor;
std::shared_ptr<InstrumentController> g_objController;
std::shared_ptr<FileTransfer> g_objFileTransfer;
std::shared_ptr<InstrumentPort> g_objPort;
QPointer<frmLevel1Error> g_frmLevel1Error;
QPointer<frmLevel2Error> g_frmLevel2Error;
bool g_bRecoveryMode = false;
bool g_bFatalError = false;
qint64 g_lQCGraphProcessID = 0;

StringTable &SessionStringTable()
{
    // The language is read only when the table is made, so this function does not apply a later
    // change of g_nLanguage to a table that already exists.
    if (!g_objStringTable) {
        g_objStringTable = New<StringTable>();
        g_objStringTable->SetLanguage(g_nLanguage);
    }
    return *g_objStringTable;
}

void ReleaseSessionObjects()
{
    g_objReportManager.reset();
    g_objErrorMonitor.reset();
    g_objLISDataChannel.reset();
    g_objLinkChannel.reset();
    g_objSystem.reset();
    g_objController.reset();
    g_objFileTransfer.reset();
    g_objPort.reset();
    g_objErrorDisplayChannel.reset();
    g_objErrorChannel.reset();
    g_objResultDataChannel.reset();
    g_objFormatter.reset();
    g_objStringTable.reset();
}
