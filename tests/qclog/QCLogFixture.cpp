/*
 * Prepares a fresh store with the services, string table, formatter and report manager the QC
 * screens use, and gives the QC log tests helpers to store runs, read seeded targets and drive the
 * one default QC log. SetUp points report output at the test's own folder and turns system
 * printing off, so each print becomes a PDF there. TearDown unloads the forms before releasing the
 * globals they use, then clears the registry. StoreRun goes the instrument's way: a control entry
 * on the worklist, then its finished sample, and finally it reads back the newest QC run id.
 */
#include "QCLogFixture.h"

#include "components/ComponentRegistry.h"
#include "components/Formatter.h"
#include "components/InstrumentRun.h"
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
#include "support/MessageAnswerer.h"
#include "support/PdfFile.h"
#include "support/RunSamples.h"

#include <QDir>

using namespace ControlsTest;

namespace {

// Reads one target column of a test's level from QCLevels, reached through TestsControls from the
// test's name; returns 0 when no level row matches, so a missing level reads like a stored zero.
double LevelTarget(const Database &database, const char *column, const QString &test, qint32 level)
{
    // The column is one of the test's own two names, never input.
    SqlQuery query(database, QStringLiteral("SELECT %1 FROM QCLevels JOIN TestsControls"
                                            " ON TstCtl_ID = QCLevels_TstCtlID JOIN Tests"
                                            " ON Tests_ID = TstCtl_TestsID WHERE Tests_Name = :test"
                                            " AND QCLevels_LevelNum = :level")
                                 .arg(QLatin1String(column)));
    query.bind(QStringLiteral(":test"), test).bind(QStringLiteral(":level"), level).exec();
    const double value = query.next() ? query.value<double>(0) : 0;
    query.finish();
    return value;
}

} // namespace

void QCLogFixture::SetUp()
{
    StoreFixture::SetUp();
    // Installed here and removed in TearDown just before the store fixture's own teardown.
    InstallOffscreenWarningFilter();
    RegisterServiceComponents();
    RegisterCoreComponents();
    g_nLanguage = 0;
    g_objStringTable = New<StringTable>();
    g_objFormatter = New<Formatter>();
    Printer::setSystemPrinterAllowed(false);
    // Printouts land in reportsDir(), which Printouts() lists and PrintSelected() searches for the
    // new PDF.
    New<Registry>()->Save(Settings::PathToReportOutput, reportsDir() + QLatin1Char('/'));
    g_objReportManager = std::make_shared<ReportManagerClass>();
    // The error channel is opened last; TearDown closes it with m_bErrorsExpected, so a test that
    // sets the flag lets reported errors pass.
    m_errors.open();
}

void QCLogFixture::TearDown()
{
    // Forms go first, while the report manager, formatter and string table they may still use
    // exist.
    UnloadFormsAndDrain();
    m_errors.close(m_bErrorsExpected);
    g_objReportManager.reset();
    g_objFormatter.reset();
    g_objStringTable.reset();
    DrainEvents();
    ComponentRegistry::instance().clear();
    RemoveOffscreenWarningFilter();
    StoreFixture::TearDown();
}

// The control is added to the worklist at `level`, and a finished sample with one result of `test`
// is stored under that entry, so the store makes the QC run as it would for an instrument.
qint32 QCLogFixture::StoreRun(const QString &control, qint32 level, const QString &test,
                              double value, const QDateTime &time, qint32 runNumber)
{
    using namespace RunSamples;
    const qint32 lControlsID = ControlsId(database(), control);
    const qint32 lEntry = AddControl(0, lControlsID, quint8(level));
    FinishedResult result = Result(database(), test, value);
    // The result's time and the sample's read time are both `time`, so the run is dated `time`.
    result.ResultTime = time;
    FinishedSample sample = Sample(WorklistKind::Control, lEntry, {result});
    sample.ControlsID = lControlsID;
    sample.ControlLevel = quint8(level);
    sample.TimeRead = time;
    sample.RunNumber = runNumber;
    New<SampleStore>()->StoreFinishedSample(sample);
    // The new run is taken to be the one with the highest QCRun_ID, so this relies on ids growing
    // with each stored run; 0 when QCRuns is empty.
    SqlQuery last(database(), QStringLiteral("SELECT MAX(QCRun_ID) FROM QCRuns"));
    last.exec();
    const qint32 lRun = last.next() ? last.value<qint32>(0) : 0;
    last.finish();
    return lRun;
}

double QCLogFixture::Mean(const QString &test, qint32 level) const
{
    return LevelTarget(database(), "QCLevels_Mean", test, level);
}

double QCLogFixture::SD(const QString &test, qint32 level) const
{
    return LevelTarget(database(), "QCLevels_SD", test, level);
}

frmQCLog &QCLogFixture::OpenLog(const QDate &today)
{
    // The log's clock is replaced by a lambda that returns `today`, captured by value, so
    // "today's" range is that date whatever the real date is.
    Log().setToday([today] { return today; });
    ShowActive(Log());
    return Log();
}

frmQCLog &QCLogFixture::Log() const
{
    return DefaultInstance<frmQCLog>();
}

// Each row's text joined with its time and status cells, e.g. "TSH|12/14/2026  09:00:00|Accepted".
QStringList QCLogFixture::Rows() const
{
    return ListRowsText(Log().mlstDisplay.ListItems(),
                        {frmQCLog::TimeColumn, frmQCLog::StatusColumn});
}

QStringList QCLogFixture::Tests() const
{
    QStringList tests;
    for (qint32 index = 0; index < Log().cboTests.ListCount(); ++index)
        tests.append(Log().cboTests.List(index));
    return tests;
}

qint32 QCLogFixture::SelectedRow() const
{
    const ListItem *row = Log().mlstDisplay.SelectedItem();
    return row ? row->Index() : 0;
}

void QCLogFixture::Press(SSCommand &button)
{
    ClickOn(button);
}

void QCLogFixture::Click(Control &control)
{
    ClickOn(control);
}

// Walks every form and keeps the last visible message box it meets, so when several are showing,
// the last in Forms() order wins.
frmMessage *QCLogFixture::ShownBox() const
{
    frmMessage *found = nullptr;
    for (Form *form : Forms()) {
        if (auto *box = qobject_cast<frmMessage *>(form); box && box->Visible())
            found = box;
    }
    return found;
}

QStringList QCLogFixture::Printouts() const
{
    return QDir(reportsDir()).entryList(QDir::Files, QDir::Name);
}

// Lists the folder before and after Print, so only the file this print made is read, even when
// earlier printouts are already there.
QString QCLogFixture::PrintSelected()
{
    const QStringList before = Printouts();
    // The answerer must exist before Print is pressed so it answers the notice raised during
    // printing; Asked() confirms a notice came.
    MessageAnswerer answerer(MsgAnswer::OK);
    Press(Log().SScmdPrint);
    EXPECT_TRUE(answerer.Asked());
    QStringList added = Printouts();
    for (const QString &file : before)
        added.removeOne(file);
    EXPECT_EQ(added.size(), 1);
    // Without exactly one new file nothing is read and "" is returned; the expectation above has
    // already failed.
    if (added.size() != 1)
        return QString();
    // The notice must name the new file.
    EXPECT_TRUE(answerer.Message().contains(added.first())) << answerer.Message().toStdString();
    // An empty optional from text() becomes "".
    return PdfFile(reportsDir() + QLatin1Char('/') + added.first()).text().value_or(QString());
}
