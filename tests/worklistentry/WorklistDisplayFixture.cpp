/*
 * Builds and drives the worklist display for the display tests. SetUp adds a formatter, a
 * recording report manager and fake storage volumes holding only "/" on top of the entry fixture,
 * and TearDown removes them. OpenDisplay opens the entry screen, gives the display a stepping
 * clock and a pause that only processes events, loads it, presses the entry screen's worklist
 * display button as an operator would, and waits until the display window is active. The other
 * helpers read and click rows, write test and LIS order rows straight into the database, and bring
 * the display to the front again.
 */
#include "WorklistDisplayFixture.h"

#include "components/ComponentRegistry.h"
#include "components/Formatter.h"
#include "controls/ControlsTestHelpers.h"
#include "core/modMain.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/controls/DoEvents.h"
#include "platform/store/SqlQuery.h"

using namespace ControlsTest;

void WorklistDisplayFixture::SetUp()
{
    WorklistEntryFixture::SetUp();
    // The formatter and report manager are globals the screens read, so they are set before any
    // test opens a screen.
    g_objFormatter = New<Formatter>();
    m_reports = std::make_shared<RecordingReportManager>();
    g_objReportManager = m_reports;
    m_volumes = std::make_shared<FakeStorageVolumes>();
    m_volumes->mounted = {{QStringLiteral("/"), QString(), false, true}};
    SetStorageVolumes(m_volumes);
}

void WorklistDisplayFixture::TearDown()
{
    // The entry fixture is torn down first, while the formatter, report manager and volumes are
    // still in place.
    WorklistEntryFixture::TearDown();
    g_objFormatter.reset();
    g_objReportManager.reset();
    SetStorageVolumes(nullptr);
}

frmWorklistDisplay &WorklistDisplayFixture::OpenDisplay()
{
    frmWorklistEntry &entryScreen = OpenScreen();
    // While m_bClockRuns is set, each reading adds one second to m_dClock, so from 36000 the
    // readings run 36001, 36002 and on. A test that clears the flag sets m_dClock itself, and
    // every reading returns that value.
    DefaultInstance<frmWorklistDisplay>().setClock([this] {
        if (m_bClockRuns)
            m_dClock += 1;
        return m_dClock;
    });
    // The load's pause handles what is waiting without the real two seconds.
    DefaultInstance<frmWorklistDisplay>().setPause([](qint16) { DoEvents(); });
    // The clock and pause are in place before Load, so the display uses them from its first
    // reading.
    DefaultInstance<frmWorklistDisplay>().Load();
    Press(entryScreen.SScmdWorklistDisplay);
    DrainEvents();
    EXPECT_TRUE(Display().Visible());
    EXPECT_FALSE(entryScreen.Visible());
    // The display is made the active window and waited for, so each test starts with the focus on
    // it.
    QWidget *window = WindowOf(Display());
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    DrainEvents();
    return Display();
}

frmWorklistDisplay &WorklistDisplayFixture::Display() const
{
    return DefaultInstance<frmWorklistDisplay>();
}

QStringList WorklistDisplayFixture::Rows() const
{
    QStringList rows;
    ListItemCollection &items = Display().mlstDisplay.ListItems();
    // List items and columns count from 1. Column 0 is the item's Text, so a row is Text followed
    // by sub items 1 through StatusColumn, joined with '|'.
    for (qint32 index = 1; index <= items.Count(); ++index) {
        const ListItem &row = items.Item(index);
        QStringList cells{row.Text()};
        for (qint16 column = 1; column <= frmWorklistDisplay::StatusColumn; ++column)
            cells.append(row.SubItems(column));
        rows.append(cells.join(QLatin1Char('|')));
    }
    return rows;
}

void WorklistDisplayFixture::ClickRow(qint32 nRow)
{
    ClickListRow(Display().mlstDisplay, nRow);
}

qint32 WorklistDisplayFixture::SelectedRowIndex() const
{
    const ListItem *row = Display().mlstDisplay.SelectedItem();
    // Returns 0 when nothing is selected, since no row has index 0.
    return row ? row->Index() : 0;
}

void WorklistDisplayFixture::AddTest(qint32 lKey, const QString &sCode, const QString &sKitLot,
                                     const QString &sStatus)
{
    // lKey is the Worklist ID the test row belongs to. The status is stored as the text given, for
    // example "1".
    SqlQuery(database(), QStringLiteral("INSERT INTO WorklistTests (WorklistTests_WorklistID,"
                                        " WorklistTests_TestCode, WorklistTests_KitLot,"
                                        " WorklistTests_Status) VALUES (:id, :code, :kit,"
                                        " :status)"))
        .bind(QStringLiteral(":id"), lKey)
        .bind(QStringLiteral(":code"), sCode)
        .bind(QStringLiteral(":kit"), sKitLot)
        .bind(QStringLiteral(":status"), sStatus)
        .exec();
}

void WorklistDisplayFixture::AddLISOrder(const QString &sAccession, qint32 lKind,
                                         const QString &sTest)
{
    // lKind is stored as LISOrders_Kind, for example WorklistKind::Patient.
    SqlQuery(database(), QStringLiteral("INSERT INTO LISOrders (LISOrders_AccNum, LISOrders_Kind,"
                                        " LISOrders_TestName) VALUES (:acc, :kind, :test)"))
        .bind(QStringLiteral(":acc"), sAccession)
        .bind(QStringLiteral(":kind"), lKind)
        .bind(QStringLiteral(":test"), sTest)
        .exec();
}

// Another screen comes to the front and the display again, as after a visit elsewhere.
void WorklistDisplayFixture::ActivateAgain()
{
    // The display is shown last, so it ends up the active window and gets a fresh activation.
    ShowActive(Screen());
    ShowActive(Display());
}
