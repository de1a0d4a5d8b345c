/*
 * Implements the fixture the LIS screen tests share. SetUp layers services, core components, a
 * link factory that yields the fixture's recording link, the string table, formatter, report
 * folder and two event channels over the store fixture, and TearDown unloads forms before
 * releasing them. The helpers store patient and control results and host orders through the real
 * store and outbox, and change display settings through the configuration records. They also drive
 * the default frmLIS instance: Open wires its subscribers, loads it and shows it, while the
 * remaining helpers read rows and selections or answer message boxes.
 */
#include "LISScreenFixture.h"

#include "components/ComponentRegistry.h"
#include "components/ConfigData.h"
#include "components/Formatter.h"
#include "components/InstrumentRun.h"
#include "components/LISOutbox.h"
#include "components/Registry.h"
#include "components/StringTable.h"
#include "components/WorklistData.h"
#include "controls/ControlsTestHelpers.h"
#include "dialogs/frmMessage.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/controls/Printer.h"
#include "platform/desktop/ReportManagerClass.h"
#include "platform/services/CoreComponentRegistration.h"
#include "platform/services/RegisterServices.h"
#include "platform/store/SqlQuery.h"
#include "session/SessionObjects.h"
#include "support/DialogDriver.h"
#include "support/RunSamples.h"

using namespace ControlsTest;
using namespace RunSamples;

void LISScreenFixture::SetUp()
{
    // The base SetUp runs first, because the later steps write to its database.
    StoreFixture::SetUp();
    InstallOffscreenWarningFilter();
    RegisterServiceComponents();
    RegisterCoreComponents();
    ComponentRegistry::instance().registerFactory<LISLinkFactory>(
        [link = m_link] { return std::make_shared<FixedLISLinkFactory>(link); });
    g_nLanguage = 0;
    g_objStringTable = New<StringTable>();
    g_objFormatter = New<Formatter>();
    Printer::setSystemPrinterAllowed(false);
    // Report output goes to the test's reports folder, saved with a trailing slash, and the tests
    // read printouts from there.
    New<Registry>()->Save(Settings::PathToReportOutput, reportsDir() + QLatin1Char('/'));
    g_objReportManager = std::make_shared<ReportManagerClass>();
    const auto channels = New<EventChannelFactory>();
    // The tests keep these channels to publish on them, and Open hands them to the screen.
    m_resultChannel = channels->GetChannel(7, true, 60);
    m_lisChannel = channels->GetChannel(5, true, 60);
    m_errors.open();
}

void LISScreenFixture::TearDown()
{
    // Forms are unloaded and events drained before the error channel closes, so errors raised
    // while the screen ends are still checked against m_bErrorsExpected.
    UnloadFormsAndDrain();
    m_errors.close(m_bErrorsExpected);
    m_resultChannel.reset();
    m_lisChannel.reset();
    g_objReportManager.reset();
    g_objFormatter.reset();
    g_objStringTable.reset();
    DrainEvents();
    // The registry is cleared only after the channels and globals are released, and the base
    // TearDown runs last.
    ComponentRegistry::instance().clear();
    RemoveOffscreenWarningFilter();
    StoreFixture::TearDown();
}

// Builds a one-result TSH sample for a new worklist patient and stores it. The accession and last
// name go both on the worklist entry and on the sample, and the key of the single stored result is
// returned.
qint32 LISScreenFixture::StorePatient(const QString &accession, const QString &lastName,
                                      double value, qint32 status)
{
    PatientDetails patient;
    patient.accession = accession;
    patient.lastName = lastName;
    FinishedSample sample = Sample(WorklistKind::Patient, AddPatient(0, patient),
                                   {Result(database(), QStringLiteral("TSH"), value, status)});
    sample.Accession = accession;
    sample.LastName = lastName;
    return New<SampleStore>()->StoreFinishedSample(sample).ResultKeys.first();
}

// Stores a level 2 THYROID control sample with one TSH result of 2.0 and returns that result's
// key.
qint32 LISScreenFixture::StoreControl()
{
    const qint32 controls = ControlsId(database(), QStringLiteral("THYROID"));
    FinishedSample sample = Sample(WorklistKind::Control, AddControl(0, controls, 2),
                                   {Result(database(), QStringLiteral("TSH"), 2.0)});
    sample.ControlsID = controls;
    sample.ControlLevel = 2;
    return New<SampleStore>()->StoreFinishedSample(sample).ResultKeys.first();
}

// Adds one order through the outbox under the host name HOST, Ann, then takes the largest
// LISOrders_ID as its key, or 0 if the query gives no row.
qint32 LISScreenFixture::StoreOrder(const QString &accession, const QString &test)
{
    LISOrderItem order;
    order.accession = accession;
    order.testCode = test;
    order.lastName = QStringLiteral("HOST");
    order.firstName = QStringLiteral("Ann");
    New<LISOutbox>()->AddOrders({order});
    SqlQuery last(database(), QStringLiteral("SELECT MAX(LISOrders_ID) FROM LISOrders"));
    last.exec();
    const qint32 id = last.next() ? last.value<qint32>(0) : 0;
    last.finish();
    return id;
}

void LISScreenFixture::SetDisplay(bool bPatients, bool bControls, bool bAdjustors, bool bVerifiers)
{
    // Patients and controls are LIS settings, while adjustors and verifiers are general settings.
    // Both sit on the same configuration record, which one Update writes after all four are set.
    const auto wrapper = New<ConfigDAWrapper>();
    wrapper->Open(ConfigRecordsetNumber);
    const auto lis = New<ConfigLISSettings>();
    lis->Attach(wrapper->Recordsets());
    lis->SetDisplayPatients(bPatients);
    lis->SetDisplayControls(bControls);
    const auto general = New<ConfigSettings>();
    general->Attach(wrapper->Recordsets());
    general->SetDisplayAdjustorResults(bAdjustors);
    general->SetDisplayVerifierResults(bVerifiers);
    wrapper->Update(ConfigRecordsetNumber);
    lis->Close();
    general->Close();
}

void LISScreenFixture::Execute(const QString &statement) const
{
    SqlQuery(database(), statement).exec();
}

frmLIS &LISScreenFixture::Open()
{
    frmLIS &screen = Screen();
    // Subscribers are set up before Load, and bRefreshList is set before the screen is shown.
    // Tests use the same flag with Hide and ShowActive to force a reload.
    screen.SetupSubscribers(m_resultChannel, m_lisChannel);
    screen.Load();
    screen.bRefreshList = true;
    ShowActive(screen);
    return screen;
}

frmLIS &LISScreenFixture::Screen() const
{
    return DefaultInstance<frmLIS>();
}

QStringList LISScreenFixture::Rows() const
{
    // Reads the accession, name, test, status, flags and key cells of every row, in list order.
    return ListRowsText(Screen().ListViewLISRecords.ListItems(),
                        {frmLIS::AccessionColumn, frmLIS::NameColumn, frmLIS::TestColumn,
                         frmLIS::StatusColumn, frmLIS::FlagsColumn, frmLIS::KeyColumn});
}

QList<qint32> LISScreenFixture::SelectedKeys() const
{
    QList<qint32> keys;
    ListItemCollection &items = Screen().ListViewLISRecords.ListItems();
    // List items are numbered from 1. A selected row's key is its KeyColumn text read as a number.
    for (qint32 index = 1; index <= items.Count(); ++index) {
        if (items.Item(index).Selected())
            keys.append(items.Item(index).SubItems(frmLIS::KeyColumn).toInt());
    }
    return keys;
}

void LISScreenFixture::Press(SSCommand &button)
{
    ClickOn(button);
}

QString LISScreenFixture::ShownText() const
{
    return OpenMessageBox() ? OpenMessageBoxText() : QString();
}

void LISScreenFixture::Answer(qint32 nAnswer)
{
    AnswerMessageBox(nAnswer);
    // Events are drained after answering, so whatever the answer starts has finished before the
    // test checks.
    DrainEvents();
}
