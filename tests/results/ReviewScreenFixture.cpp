/*
 * Implements the results-review fixture. SetUp builds the store, registers services and
 * components, and installs the string table, an error channel whose reports are collected, a
 * ratio-computing report manager and the sample store as the globals the screen reads. The store
 * helpers write today's samples of each kind and return the stored key. OpenScreen loads and shows
 * the default review form, and the click and reading helpers drive it, draining events after each
 * action so the test sees the settled screen. TearDown unloads forms, fails the test for each
 * error still collected, then releases everything in turn.
 */
#include "ReviewScreenFixture.h"

#include "components/ComponentRegistry.h"
#include "components/StringTable.h"
#include "controls/ControlsTestHelpers.h"
#include "core/modMain.h"
#include "dialogs/frmSearch.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/desktop/RatioText.h"
#include "platform/services/CoreComponentRegistration.h"
#include "platform/services/RegisterServices.h"
#include "platform/store/SqlQuery.h"
#include "session/SessionObjects.h"

using namespace ControlsTest;
using namespace RunSamples;

namespace {

// The cup's value label of each kind's frame.
constexpr qint16 CupLabels[] = {0, 13, 20, 30};

} // namespace

// Delegates to RatioText, so the ratios the screen asks for match those pinned in RatioTextTest.
QString RatioReportManager::CalculateRatio(const QString &sNumerator, const QString &sDenominator,
                                           qint16 nDecimals, qint32 lNumberFormat) const
{
    return RatioText(sNumerator, sDenominator, nDecimals, lNumberFormat);
}

// The current local date, combined with the given time.
QDateTime Today(const QTime &time)
{
    return QDateTime(QDate::currentDate(), time);
}

// Services and components are registered before the first New<> call, and the globals are in place
// before OpenScreen loads the screen.
void ReviewScreenFixture::SetUp()
{
    StoreFixture::SetUp();
    InstallOffscreenWarningFilter();
    RegisterServiceComponents();
    RegisterCoreComponents();
    ConnectShellServices();
    g_nLanguage = 0;
    g_objStringTable = New<StringTable>();
    // Reports on this channel reach m_errors through the subscription; the cookie is kept for the
    // Unsubscribe in TearDown.
    m_errorChannel = New<EventChannelFactory>()->GetChannel(1, true, 60);
    m_lErrorCookie = m_errorChannel->Subscribe(0, &m_errors);
    g_objErrorChannel = m_errorChannel;
    m_reports = std::make_shared<RatioReportManager>();
    g_objReportManager = m_reports;
    m_store = New<SampleStore>();
}

void ReviewScreenFixture::TearDown()
{
    // Forms are unloaded and events drained first, so errors reported while the screen closes are
    // still counted by the loop below.
    UnloadFormsAndDrain();
    for (const ReportedError &error : m_errors.errors)
        ADD_FAILURE() << "error reported: " << std::hex << error.number << " "
                      << error.source.toStdString();
    // Unsubscribes while the channel is still held, before the global and the member drop it. The
    // DrainEvents after the resets lets queued work run before the registry is cleared.
    m_errorChannel->Unsubscribe(0, m_lErrorCookie);
    g_objErrorChannel.reset();
    m_errorChannel.reset();
    g_objStringTable.reset();
    g_objReportManager.reset();
    m_store.reset();
    DrainEvents();
    ComponentRegistry::instance().clear();
    RemoveOffscreenWarningFilter();
    StoreFixture::TearDown();
}

FinishedResult ReviewScreenFixture::Result(const QString &sTest, double dValue,
                                           qint32 lStatus) const
{
    // Every result gets today at 9:30 as its time, whatever RunSamples::Result set.
    FinishedResult result = RunSamples::Result(database(), sTest, dValue, lStatus);
    result.ResultTime = Today(QTime(9, 30));
    return result;
}

// The cup and read time given here override those in the sample, which is taken by value; the
// answer is the key the store assigned.
qint32 ReviewScreenFixture::Store(FinishedSample sample, qint16 nCup, const QTime &read)
{
    sample.Cup = nCup;
    sample.TimeRead = Today(read);
    return m_store->StoreFinishedSample(sample).SampleKey;
}

qint32 ReviewScreenFixture::StorePatient(qint16 nCup, const QTime &read,
                                         const QList<FinishedResult> &results,
                                         const QString &sAccession)
{
    // The accession goes both to the worklist entry and to the sample; the names are fixed.
    FinishedSample sample = Sample(WorklistKind::Patient, AddPatient(nCup, sAccession), results);
    sample.Accession = sAccession;
    sample.LastName = QStringLiteral("Miller");
    sample.FirstName = QStringLiteral("Ann");
    return Store(sample, nCup, read);
}

qint32 ReviewScreenFixture::StoreControl(qint16 nCup, const QTime &read,
                                         const QList<FinishedResult> &results)
{
    // The controls are the THYROID set at level 2, used alike for the worklist entry and for the
    // sample.
    const qint32 controls = ControlsId(database(), QStringLiteral("THYROID"));
    FinishedSample sample = Sample(WorklistKind::Control, AddControl(nCup, controls, 2), results);
    sample.ControlsID = controls;
    sample.ControlLevel = 2;
    return Store(sample, nCup, read);
}

qint32 ReviewScreenFixture::StoreAdjustor(qint16 nCup, const QTime &read, const QString &sTest)
{
    // The adjustor's single result has the value 2.0, and its replicates are replaced by 1100,
    // 1000 and 900.
    const qint32 adjustors = AdjustorsId(database(), sTest, 2);
    FinishedSample sample =
        Sample(WorklistKind::Adjustor, AddAdjustor(nCup, adjustors), {Result(sTest, 2.0)});
    sample.AdjustorsID = adjustors;
    sample.Results[0].Replicates = {1100, 1000, 900};
    return Store(sample, nCup, read);
}

qint32 ReviewScreenFixture::StoreVerifier(qint16 nCup, const QTime &read,
                                          const QList<FinishedResult> &results)
{
    // The same accession, lot, level and limits are given to the worklist entry and set on the
    // sample.
    FinishedSample sample = Sample(
        WorklistKind::Verifier,
        AddVerifier(nCup, QStringLiteral("VER-1"), QStringLiteral("VL7"), 'A', 1.5, 9.5), results);
    sample.Accession = QStringLiteral("VER-1");
    sample.VerifierLot = QStringLiteral("VL7");
    sample.VerifierLevel = 'A';
    sample.VerifierLow = 1.5;
    sample.VerifierHigh = 9.5;
    return Store(sample, nCup, read);
}

void ReviewScreenFixture::Exec(const QString &sStatement)
{
    // The statement's outcome is not checked.
    SqlQuery(database(), sStatement).exec();
}

frmReviewResults &ReviewScreenFixture::OpenScreen()
{
    // The default instance is shared. Load comes before ShowActive, and the drain lets activation
    // handling finish before the test reads the screen.
    m_screen = &DefaultInstance<frmReviewResults>();
    m_screen->Load();
    ShowActive(*m_screen);
    DrainEvents();
    return *m_screen;
}

void ReviewScreenFixture::ChoosePanel(qint32 nKind)
{
    // The kind indexes the panel choice array directly.
    ClickOn(m_screen->SSpnlResultChoice[qint16(nKind)]);
    DrainEvents();
}

void ReviewScreenFixture::Next()
{
    // Index 1 steps forward; Previous uses index 0 to step back.
    ClickOn(m_screen->SScmdTraverseChoice[1]);
    DrainEvents();
}

void ReviewScreenFixture::Previous()
{
    ClickOn(m_screen->SScmdTraverseChoice[0]);
    DrainEvents();
}

void ReviewScreenFixture::ClickResultRow(qint32 nRow)
{
    // Rows are 1-based, as in ResultRows; the click is sent as the list's ItemClick signal, not as
    // a mouse event.
    ListItem &row = m_screen->lstvRRResultsData.ListItems().Item(nRow);
    emit m_screen->lstvRRResultsData.ItemClick(&row);
    DrainEvents();
}

QString ReviewScreenFixture::Value(qint16 nIndex) const
{
    return m_screen->lblSampleInfoValues[nIndex].Caption();
}

QStringList ReviewScreenFixture::ResultRows(qint16 nColumns) const
{
    QStringList rows;
    ListItemCollection &items = m_screen->lstvRRResultsData.ListItems();
    // Item indexes run from 1 to Count.
    for (qint32 i = 1; i <= items.Count(); ++i)
        rows.append(ListRowText(items.Item(i), nColumns));
    return rows;
}

QStringList ReviewScreenFixture::RangeRows() const
{
    QStringList rows;
    ListItemCollection &items = m_screen->lstvRefRanges.ListItems();
    for (qint32 i = 1; i <= items.Count(); ++i)
        rows.append(ListRowText(items.Item(i), 2));
    return rows;
}

void ReviewScreenFixture::Search(qint32 nKind, const QStringList &fields, const QString &sTest)
{
    ChoosePanel(nKind);
    Next();
    ClickOn(Screen().SScmdSearch);
    DrainEvents();
    frmSearch *dialog = OpenSearchDialog();
    // ASSERT_NE returns only from Search, skipping the answer; the calling test goes on unless it
    // checks for fatal failures.
    ASSERT_NE(dialog, nullptr);
    // Each entry equal to sTest is chosen in turn, so the last match wins; with no match the list
    // keeps its index.
    for (qint32 i = 0; i < dialog->cboTests.ListCount(); ++i) {
        if (dialog->cboTests.List(i) == sTest)
            dialog->cboTests.setListIndex(i);
    }
    AnswerSearchDialog(fields);
    DrainEvents();
}

QStringList ReviewScreenFixture::FoundRows() const
{
    QStringList rows;
    ListItemCollection &items = m_screen->lstvFoundResults.ListItems();
    for (qint32 i = 1; i <= items.Count(); ++i)
        rows.append(ListRowText(items.Item(i), 4));
    return rows;
}

QString ReviewScreenFixture::Shown() const
{
    const qint32 kind = m_screen->CurrentType();
    // Any kind outside 1 to 4 shows as empty text; otherwise kind 3, for example, reads label
    // CupLabels[2], which is 20, and gives "3:" followed by that caption.
    if (kind < 1 || kind > 4)
        return QString();
    return QStringLiteral("%1:%2").arg(kind).arg(Value(CupLabels[kind - 1]));
}

QStringList ReviewScreenFixture::WalkForward()
{
    QStringList shown{Shown()};
    // The walk takes at most 50 steps, so the list holds at most 51 entries; only a repeat of the
    // last entry ends it earlier.
    for (int step = 0; step < 50; ++step) {
        Next();
        if (Shown() == shown.last())
            break;
        shown.append(Shown());
    }
    return shown;
}

QList<ReportedError> ReviewScreenFixture::TakeErrors()
{
    // Taken errors are cleared, so TearDown no longer fails on them.
    return std::exchange(m_errors.errors, {});
}
