/*
 * Starts the program and checks that the system locale suits the chosen language. Main wires the
 * shell services, takes the single-instance guard and ends programs an earlier run left behind. It
 * then reads the language and version, rebuilds the string table and shows the startup screen.
 * Last it compares the locale that language needs with the system's. On a mismatch it shows a
 * timed notice, writes FirstLanguage back to the configuration record and queues the program's
 * end. ConfigRecord opens the record and binds its settings, and each user closes the settings
 * itself.
 */
#include "core/modMain.h"
#include "core/modMainInternal.h"

#include "components/ComponentRegistry.h"
#include "components/ConfigData.h"
#include "components/Processes.h"
#include "components/Session.h"
#include "components/StringTable.h"
#include "core/OtherPrograms.h"
#include "core/SystemLocale.h"
#include "core/frmStartup.h"
#include "dialogs/frmMessage.h"
#include "platform/controls/DefaultInstance.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

constexpr qint32 LocaleMismatchText = 1344;
constexpr qint32 LocaleMismatchTitle = 1129;
constexpr qint32 LocaleNoticeMs = 5000;
constexpr qint32 FixedOkButton = 6;
constexpr qint32 CriticalIcon = 3;
constexpr qint32 InformationIcon = 0;

// Held for the life of the program: while it lives, no second copy starts.
std::shared_ptr<SingleInstanceGuard> s_instanceGuard;

// The configuration record (recordset 20), opened and bound to its settings object.
struct ConfigRecord
{
    // Members initialise before the constructor body, so both objects exist when Open and Attach
    // run, and Open comes before Attach.
    std::shared_ptr<ConfigDAWrapper> wrapper = New<ConfigDAWrapper>();
    std::shared_ptr<ConfigSettings> settings = New<ConfigSettings>();

    ConfigRecord()
    {
        wrapper->Open(ConfigRecordsetNumber);
        settings->Attach(wrapper->Recordsets());
    }
};

} // namespace

void Main()
{
    ConnectShellServices();
    // Kept in s_instanceGuard only once Acquire succeeds; on refusal the local guard is dropped at
    // the return and nothing else starts.
    const auto guard = New<SingleInstanceGuard>();
    if (!guard->Acquire()) {
        auto *box = new frmMessage;
        box->Display(QStringLiteral("TESSARYN application already running!"), FixedOkButton,
                     CriticalIcon, QString(), true, 0, MsgAnswer::OK);
        return;
    }
    s_instanceGuard = guard;

    // Programs an earlier run left behind.
    TerminateExportProgram(StoredProcessID(Settings::DataExportProcessID));
    // A missing setting reads as 0 through StoredProcessID; the global is filled before
    // TerminateQCGraphs runs.
    g_lQCGraphProcessID = StoredProcessID(Settings::QCGraphProcessID);
    OtherPrograms::TerminateQCGraphs();

    // Fills g_nLanguage, which the locale check at the end of Main reads.
    GetLanguageAndVersion();
    // Made afresh in the language just read.
    g_objStringTable.reset();
    SessionStringTable();
    New<Session>()->SetMode(Session::NoSession);
    // The startup screen is already up, so a locale notice appears over it and the quit is only
    // queued.
    DefaultInstance<frmStartup>().Show();
    CheckSystemLocale(g_nLanguage, WindowsLocaleID(QLocale::system()));
}

void GetLanguageAndVersion()
{
    ConfigRecord record;
    g_nLanguage = record.settings->Language();
    g_sSoftwareVersion = record.settings->SoftwareVersion();
    record.settings->Close();
}

// For example language 7 needs 1055, so a de-DE system (1031) ends the program; an index outside
// 1..9 needs no locale and passes.
void CheckSystemLocale(qint32 nLanguage, qint16 nSystemLCID)
{
    const std::optional<qint16> required = RequiredSystemLocale(nLanguage);
    if (required && *required != nSystemLCID)
        ResetLanguageAndEnd();
}

void ResetLanguageAndEnd()
{
    StringTable &texts = SessionStringTable();
    auto *box = new frmMessage;
    box->Display(texts.GetString(LocaleMismatchText), FixedOkButton, InformationIcon,
                 texts.GetString(LocaleMismatchTitle), true, LocaleNoticeMs, MsgAnswer::OK);

    ConfigRecord record;
    // Written and Update called before Close, so the next start reads the reset language.
    record.settings->SetLanguage(FirstLanguage);
    record.wrapper->Update(ConfigRecordsetNumber);
    record.settings->Close();

    // The end comes as soon as the event loop runs, without any screen's unload handler.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                              Qt::QueuedConnection);
}
