/*
 * Drives the reagent status form through publisher events against a fake instrument, and checks
 * what its panels, labels and extra-info panel show. The fixture writes wedges, lots and kit
 * records into the fake system before the form is fetched. Each test then raises FullRefresh or
 * Reagents through OnPublisherEvent and reads captions, colours and visibility back. A FullRefresh
 * must come first: it paints the panels, brings the form up, and lets later Reagents events
 * repaint it. Any error the form reports fails the test unless the test takes it with TakeErrors.
 */
#include "StatusFixture.h"
#include "controls/ControlsTestHelpers.h"
#include "platform/controls/DefaultInstance.h"
#include "status/frmReagents.h"

using namespace ControlsTest;

namespace {

class ReagentFixture : public StatusFixture
{
protected:
    frmReagents &Screen()
    {
        // The form is the one default instance; it is loaded here, so tests call this only after
        // filling the fake system.
        frmReagents &screen = DefaultInstance<frmReagents>();
        screen.Load();
        return screen;
    }
    ReagentWedgeItem &Load(qint32 position, const QString &test, qint16 part, qint32 severity,
                           qint32 tests = 50)
    {
        // Positions are 1-based and the wedge array is 0-based, so position 7 fills wedges[6].
        // TestID takes the position so that each loaded wedge has a distinct id.
        ReagentWedgeItem &wedge = m_system->wedges[position - 1];
        wedge.KitColor = 0xFF00;
        wedge.TestID = position;
        wedge.TestName = test;
        wedge.ReagentPart = part;
        wedge.ReagentSeverity = severity;
        wedge.NumTestsRemain = tests;
        return wedge;
    }
    void SetLots(ReagentWedgeItem &wedge, ReagentLotItem first, ReagentLotItem second = {})
    {
        // The lots go into LotInfo in order, and an omitted second lot is a default
        // ReagentLotItem. As the captions checked below show, the fields are kit id, reagent lot,
        // test lot and kit lot.
        wedge.LotInfo = ItemCollection<ReagentLotItem>({first, second});
    }
    void Kit(qint32 kitId, qint32 mode, QDateTime last = {}, QDateTime due = {},
             QDateTime expiration = {})
    {
        // Adds or replaces the record under kitId; times left out stay null QDateTime values.
        m_system->kits.insert(kitId, KitStatusRecord{kitId, last, due, mode, expiration});
    }
    QStringList PanelPositions(frmReagents &screen)
    {
        // Position captions in panel order, which is how the tests read the sort result.
        QStringList positions;
        for (qint16 panel = 0; panel < frmReagents::Panels; ++panel)
            positions.append(screen.lblPositionValue[panel].Caption());
        return positions;
    }
};

TEST_F(ReagentFixture, PanelsReadLoadedWedgesByNameThenEmptyPositions)
{
    Load(7, QStringLiteral("XYZ"), 0, 1);
    Load(2, QStringLiteral("abc"), 1, 1);
    Load(11, QStringLiteral("ABC"), 0, 1);
    frmReagents &screen = Screen();
    EXPECT_TRUE(screen.OnPublisherEvent(ResultDataEvent::FullRefresh, {}));
    // ABC A (11), abc B (2) and XYZ A (7) fill panels 0 to 2 in name order, and the nine empty
    // positions follow in ascending number. That makes panel 3 the first empty one, showing
    // position 1.
    EXPECT_EQ(PanelPositions(screen).join(QLatin1Char(' ')),
              QStringLiteral("11 2 7 1 3 4 5 6 8 9 10 12"));
    EXPECT_EQ(screen.lblName[0].Caption(), QStringLiteral("ABC A"));
    EXPECT_EQ(screen.lblName[1].Caption(), QStringLiteral("abc B"));
    EXPECT_EQ(screen.lblName[3].Caption(), QString());
    EXPECT_EQ(screen.lblStatus[3].Caption(), QStringLiteral("Empty position"));
    EXPECT_EQ(screen.SSpnlReagent[3].BackColor(), 0x8000000Fu);
    EXPECT_TRUE(screen.Visible()) << "the full report brings the screen to the front";
}

TEST_F(ReagentFixture, ReagentEventsWaitForTheFirstFullReport)
{
    Load(5, QStringLiteral("TSH"), 0, 1);
    frmReagents &screen = Screen();
    // Before any FullRefresh, a Reagents event is accepted but paints nothing: panel 0 still shows
    // empty position 1 although wedge 5 is loaded, and the form stays hidden.
    EXPECT_TRUE(screen.OnPublisherEvent(ResultDataEvent::Reagents, {}));
    EXPECT_EQ(screen.lblPositionValue[0].Caption(), QStringLiteral("1"));
    EXPECT_EQ(screen.lblStatus[0].Caption(), QStringLiteral("Empty position"));
    EXPECT_FALSE(screen.Visible());

    screen.OnPublisherEvent(ResultDataEvent::FullRefresh, {});
    // Hiding after the full report lets the rest of the test prove that Reagents repaints a hidden
    // form.
    screen.Hide();
    Load(1, QStringLiteral("AFP"), 0, 1);
    EXPECT_TRUE(screen.OnPublisherEvent(ResultDataEvent::Reagents, {}));
    EXPECT_EQ(screen.lblName[0].Caption(), QStringLiteral("AFP A")) << "hidden, still repainted";
    EXPECT_TRUE(screen.OnPublisherEvent(ResultDataEvent::Temperatures, {}));
}

// One row of the style test run through the real form: the wedge's severity and lot modes, plus
// the expected back colour, text colour and status caption.
struct StyleCase
{
    const char *what;
    qint32 severity;
    qint32 firstMode;
    qint32 secondMode;
    OleColor back;
    OleColor text;
    const char *status;
};

void PrintTo(const StyleCase &c, std::ostream *out)
{
    *out << c.what;
}

class PanelStyles : public ReagentFixture, public ::testing::WithParamInterface<StyleCase>
{};

TEST_P(PanelStyles, ColourAndStatusFollowThePrecedence)
{
    const StyleCase &c = GetParam();
    ReagentWedgeItem &wedge = Load(4, QStringLiteral("TSH"), 0, c.severity, 33);
    // The second lot points at kit 102 only when the row has a second mode; otherwise its kit id
    // is 0.
    SetLots(wedge, {101, 21, 305, 88}, {c.secondMode ? 102 : 0, 22, 306, 89});
    Kit(101, c.firstMode);
    Kit(102, c.secondMode);
    frmReagents &screen = Screen();
    screen.OnPublisherEvent(ResultDataEvent::FullRefresh, {});
    EXPECT_EQ(screen.SSpnlReagent[0].BackColor(), c.back) << c.what;
    // All four labels of a panel take the same text colour as the style.
    for (const Label *label : {&screen.lblName[0], &screen.lblStatus[0],
                               &screen.lblPositionValue[0], &screen.lblTestsLeftValue[0]})
        EXPECT_EQ(label->ForeColor(), c.text) << c.what;
    EXPECT_EQ(screen.lblStatus[0].Caption(), QString::fromLatin1(c.status)) << c.what;
    EXPECT_EQ(screen.lblReagentLot[0].Caption(), QStringLiteral("21"));
    EXPECT_EQ(screen.lblTestsLeftValue[0].Caption(), QStringLiteral("33"));
    EXPECT_TRUE(screen.lblTestsLeftValue[0].Visible());
}

// The colours match the style table of the rules test: alarm, warning and normal back and text
// colours, each with the status text its rule picks.
INSTANTIATE_TEST_SUITE_P(
    Precedence, PanelStyles,
    ::testing::Values(
        StyleCase{"empty reagent over a kit due", 5, 15, 0, 0x0000FF, 0xFFFF00, "FAILED"},
        StyleCase{"expired kit over severity 200", 200, 13, 0, 0x0000FF, 0xFFFF00, "Kit expired"},
        StyleCase{"expired second lot", 1, 14, 13, 0x0000FF, 0xFFFF00, "Kit expired"},
        StyleCase{"severity 200 alone", 200, 10, 0, 0x80C0FF, 0xC00000, "Reagent check advised"},
        StyleCase{"ready", 1, 10, 0, 0xFFFFFF, 0x80000012, "Ready"},
        StyleCase{"nothing to say", 0, 0, 0, 0xFFFFFF, 0x80000012, ""}));

TEST_F(ReagentFixture, ExtraInfoShowsBothKitLots)
{
    ReagentWedgeItem &wedge = Load(6, QStringLiteral("CRT"), 0, 1, 90);
    // Both lots share reagent lot 24 but differ in test and kit lot, so each column's captions can
    // be told apart.
    SetLots(wedge, {101, 24, 308, 91}, {102, 24, 318, 92});
    const QDateTime last(QDate(2027, 3, 1), QTime(23, 0));
    // Kit 101 was adjusted at 23:00 and is due two hours later, which crosses a date and gives
    // "1". Kit 102 is in mode 14 and was never adjusted, so its days and last-adjustment captions
    // stay empty.
    Kit(101, 10, last, last.addSecs(2 * 3600), QDateTime(QDate(2027, 6, 30), QTime(0, 0)));
    Kit(102, 14, {}, QDateTime(QDate(2027, 4, 1), QTime(8, 0)),
        QDateTime(QDate(2027, 7, 31), QTime(0, 0)));
    frmReagents &screen = Screen();
    screen.OnPublisherEvent(ResultDataEvent::FullRefresh, {});
    // The form must be shown and active before clicks on its labels reach it.
    ShowActive(screen);
    ClickOn(screen.lblName[0]);
    ASSERT_TRUE(screen.pnlExtraInfo.Visible());
    EXPECT_EQ(screen.lblExtraInfoTestName.Caption(), QStringLiteral("TESSARYN CRT A"));
    EXPECT_EQ(screen.lblExtraInfoPosition.Caption(), QStringLiteral("6"));
    EXPECT_EQ(screen.lblExtraInfoErrorMessages.Caption(), QStringLiteral("Kit not registered"))
        << "the second kit's state decides the panel's status";
    EXPECT_EQ(screen.lblExtraInfoTestsLeft[0].Caption(), QStringLiteral("90"));
    EXPECT_EQ(screen.lblExtraInfoTestLotNumber[0].Caption(), QStringLiteral("308"));
    EXPECT_EQ(screen.lblExtraInfoTestLotNumber[1].Caption(), QStringLiteral("318"));
    EXPECT_EQ(screen.lblExtraInfoKitLotNumber[1].Caption(), QStringLiteral("92"));
    EXPECT_EQ(screen.lblExtraInfoReagentLotNumber[1].Caption(), QStringLiteral("24"));
    EXPECT_EQ(screen.lblExtraInfoDays[0].Caption(), QStringLiteral("1"));
    EXPECT_EQ(screen.lblExtraInfoDays[1].Caption(), QString()) << "never adjusted: no count";
    EXPECT_EQ(screen.lblExtraInfoLastAdjustmentDate[1].Caption(), QString());
    EXPECT_FALSE(screen.lblExtraInfoKitExpirationDate[0].Caption().isEmpty());
    EXPECT_EQ(screen.lblKitStatusInfo[0].Caption(), QStringLiteral("Adjusted"));
    EXPECT_EQ(screen.lblKitStatusInfo[1].Caption(), QStringLiteral("Kit lot not registered"));
    EXPECT_TRUE(screen.lblKit[1].Visible());

    // While the extra-info panel is open, a click on another panel leaves it showing the first
    // wedge.
    ClickOn(screen.lblName[1]);
    EXPECT_EQ(screen.lblExtraInfoTestName.Caption(), QStringLiteral("TESSARYN CRT A"))
        << "clicks wait while the panel is open";
    ClickOn(screen.SScmdCloseExtraInfo);
    EXPECT_FALSE(screen.pnlExtraInfo.Visible());
    // Only position 6 is loaded, so panel 1 is the empty position 1.
    ClickOn(screen.lblStatus[1]);
    EXPECT_FALSE(screen.pnlExtraInfo.Visible()) << "an empty position opens nothing";
}

TEST_F(ReagentFixture, ExtraInfoHidesTheSecondColumnAndClosesOnAFailingKit)
{
    // B12A sorts before T3A, so panel 0 holds position 9 and panel 1 holds position 3. A
    // tests-remaining count of -1 hides the tests-left label.
    ReagentWedgeItem &wedge = Load(3, QStringLiteral("T3"), 0, 1, -1);
    SetLots(wedge, {0, 23, 307, 90});
    ReagentWedgeItem &failing = Load(9, QStringLiteral("B12"), 0, 1);
    frmReagents &screen = Screen();
    screen.OnPublisherEvent(ResultDataEvent::FullRefresh, {});
    ShowActive(screen);
    EXPECT_FALSE(screen.lblTestsLeftValue[1].Visible()) << "no count known";

    ClickOn(screen.lblPositionValue[1]);
    ASSERT_TRUE(screen.pnlExtraInfo.Visible());
    EXPECT_EQ(screen.lblExtraInfoTestsLeft[0].Caption(), QString());
    EXPECT_EQ(screen.lblExtraInfoKitLotNumber[0].Caption(), QStringLiteral("90"));
    EXPECT_EQ(screen.lblExtraInfoKitExpirationDate[0].Caption(), QString());
    // With only one lot given, the second column of the extra info is hidden.
    EXPECT_FALSE(screen.lblKit[1].Visible());
    EXPECT_FALSE(screen.lblExtraInfoTestLotNumber[1].Visible());
    ClickOn(screen.SScmdCloseExtraInfo);

    // A kit the instrument no longer knows: the panel closes again without a report.
    SetLots(failing, {555, 29, 313, 96});
    // Kit 555 exists as an empty record while the Reagents event repaints, then is removed, so the
    // click on panel 0 finds no kit. TearDown would fail the test if that click reported an error.
    m_system->kits.insert(555, {});
    screen.OnPublisherEvent(ResultDataEvent::Reagents, {});
    m_system->kits.remove(555);
    ClickOn(screen.lblName[0]);
    EXPECT_FALSE(screen.pnlExtraInfo.Visible());
}

TEST_F(ReagentFixture, AFailingKitDuringARefreshHidesTheScreenAndIsReported)
{
    ReagentWedgeItem &wedge = Load(2, QStringLiteral("FT4"), 0, 1);
    // Kit 404 has no record in the fake system, so the FullRefresh paint fails.
    SetLots(wedge, {404, 22, 306, 89});
    frmReagents &screen = Screen();
    EXPECT_TRUE(screen.OnPublisherEvent(ResultDataEvent::FullRefresh, {}));
    // The one report is taken here, so TearDown does not count it as a failure.
    const QList<ReportedError> errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.first().number, static_cast<qint32>(0x80047D16u));
    EXPECT_EQ(errors.first().addition, QStringLiteral("RefreshScreen"));
}

} // namespace
