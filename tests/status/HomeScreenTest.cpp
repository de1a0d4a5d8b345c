/*
 * Drives the home status screen against FakeInstrumentSystem through the fixture's m_system. A
 * test fills positions, sends the screen a ResultDataEvent, then checks the captions, colours and
 * visibility of its labels and shapes. Home() returns the shared default instance. ReadyHome()
 * also sends the first FullRefresh, because events that come before it draw nothing. Tests set the
 * mode and fake fields before getting the screen or sending the event that is meant to read them.
 */
#include "StatusFixture.h"
#include "controls/ControlsTestHelpers.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/controls/ListItem.h"
#include "platform/controls/ListItemCollection.h"
#include "session/SessionObjects.h"
#include "status/frmHome.h"
#include "status/frmReagents.h"
#include "support/LabelFits.h"
#include "support/RecordingReportManager.h"

#include <functional>

using namespace ControlsTest;

namespace {

// Green and Blue come back unchanged as the drawn colours, while WhiteCode and YellowCode are
// codes that the drawing turns into 0xFFFFFF and 0x00FFFF, as the ReagentDrawing cases show.
constexpr qint32 Green = 0x00FF00;
constexpr qint32 Blue = 0xFF0000;
constexpr qint32 WhiteCode = 15;
constexpr qint32 YellowCode = 14;

class HomeFixture : public StatusFixture
{
protected:
    frmHome &Home()
    {
        // Every call returns the same default instance, so Home() and ReadyHome() within one test
        // reach one screen.
        frmHome &home = DefaultInstance<frmHome>();
        home.ReturnMe();
        return home;
    }
    // What the session start hands over: the screen, subscribed, after the instrument's first
    // full report.
    frmHome &ReadyHome()
    {
        frmHome &home = Home();
        EXPECT_TRUE(home.OnPublisherEvent(ResultDataEvent::FullRefresh, {}));
        return home;
    }
    // Every tube is a TSH test with kit lot 88, test lot 305 and reagent lot 21, which the pop-up
    // tests expect verbatim. The default of one cycle means the tube is on its last turn.
    TubeItem Tube(qint32 color, qint16 cup, qint32 cycles = 1, qint32 sampleId = 0)
    {
        TubeItem tube;
        tube.TestColor = color;
        tube.SampleCup = cup;
        tube.CyclesToGo = cycles;
        tube.SampleID = sampleId;
        tube.TestName = QStringLiteral("TSH");
        tube.KitLot = 88;
        tube.TestUnitLot = 305;
        tube.ReagentLot = 21;
        return tube;
    }
    // position is 1-based, as on the schematic, so wedge 3 is index 2. TestID is set to the
    // position only to make it non-zero.
    void LoadWedge(qint32 position, qint32 color, const QString &test, qint32 tests, qint16 part)
    {
        ReagentWedgeItem &wedge = m_system->wedges[position - 1];
        wedge.KitColor = color;
        wedge.TestID = position;
        wedge.TestName = test;
        wedge.NumTestsRemain = tests;
        wedge.ReagentPart = part;
    }
};

// What each event changes once the screen is open for events.
struct EventCase
{
    qint32 eventId;
    const char *what;
    std::function<bool(frmHome &)> changed;
};

void PrintTo(const EventCase &c, std::ostream *out)
{
    *out << c.what;
}

class HomeEvents : public HomeFixture, public ::testing::WithParamInterface<EventCase>
{
protected:
    // One item goes into each area, so every event's check can tell whether its own area was
    // drawn. The load-chain tube is marked as a cup because only cups show a number there.
    void FillInstrument()
    {
        LoadWedge(1, Green, QStringLiteral("TSH"), 57, 0);
        m_system->loadChain[0] = Tube(Green, 3);
        m_system->loadChain[0].IsCup = true;
        m_system->carousel[1] = Tube(Blue, 4);
        m_system->luminometer[2] = Tube(Blue, 5);
        m_system->latestResult = {QStringLiteral("7"), QStringLiteral("A1"), QStringLiteral("TSH"),
                                  QStringLiteral("2.35")};
    }
};

// First phase: an event sent before any full report must leave the screen unchanged.
TEST_P(HomeEvents, NothingBeforeTheFirstFullReportThenItsPart)
{
    const EventCase &c = GetParam();
    frmHome &home = Home();
    FillInstrument();
    EXPECT_TRUE(home.OnPublisherEvent(c.eventId, QStringLiteral("ignored")));
    EXPECT_FALSE(c.changed(home)) << c.what << " before the full report";

    // The full report itself draws only the reagent positions.
    m_system->wedges[0] = FakeInstrumentSystem::EmptyWedge();
    // Emptying wedge 1 before the full report and loading it again after means the reagents case
    // passes only if the Reagents event itself redraws.
    EXPECT_TRUE(home.OnPublisherEvent(ResultDataEvent::FullRefresh, {}));
    LoadWedge(1, Green, QStringLiteral("TSH"), 57, 0);
    EXPECT_TRUE(home.OnPublisherEvent(c.eventId, QStringLiteral("ignored")));
    // After the full report every known event draws its area, while InstrumentState and the
    // unknown id 99 still draw nothing.
    EXPECT_EQ(c.changed(home), c.eventId != ResultDataEvent::InstrumentState && c.eventId != 99)
        << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Channel, HomeEvents,
    ::testing::Values(EventCase{ResultDataEvent::NewResult, "new result",
                                [](frmHome &h) {
                                    // One NewResult call adds exactly one row built from
                                    // latestResult.
                                    return h.lsvResults.ListItems().Count() == 1;
                                }},
                      EventCase{ResultDataEvent::Reagents, "reagents",
                                [](frmHome &h) {
                                    return h.lblReagents[0].Caption() == " 57 TSH-1 A";
                                }},
                      EventCase{ResultDataEvent::LoadChain, "load chain",
                                [](frmHome &h) {
                                    return h.lblTubesLoadChain[0].Caption() == "3";
                                }},
                      EventCase{ResultDataEvent::MainCarousel, "main carousel",
                                [](frmHome &h) {
                                    return h.lblTubesCarousel[1].Caption() == "4";
                                }},
                      EventCase{ResultDataEvent::Luminometer, "luminometer",
                                [](frmHome &h) {
                                    return h.lblTubesLuminometer[2].Caption() == "5";
                                }},
                      EventCase{ResultDataEvent::InstrumentState, "instrument state",
                                [](frmHome &h) {
                                    // The two no-drawing cases pass only if nothing at all
                                    // appeared, so they test for any result row or tube caption.
                                    return h.lsvResults.ListItems().Count() > 0 ||
                                           !h.lblTubesCarousel[1].Caption().isEmpty();
                                }},
                      EventCase{99, "unknown event", [](frmHome &h) {
                                    return h.lsvResults.ListItems().Count() > 0 ||
                                           !h.lblTubesLuminometer[2].Caption().isEmpty();
                                }}));

TEST_F(HomeFixture, ReagentListBeforeAnyDrawingShowsTheDesignCaptions)
{
    frmHome &home = Home();
    // The design-time captions start with a space that EmptyReagentLine does not produce, so this
    // shows the list was not drawn yet.
    EXPECT_EQ(home.lblReagents[0].Caption(), QStringLiteral(" - - POS-1"));
    EXPECT_EQ(home.lblReagents[11].Caption(), QStringLiteral(" - - POS-12"));
    EXPECT_EQ(home.shpTubesCarousel[0].BackStyle(), vbTransparent);
}

struct ReagentCase
{
    qint32 color;
    qint32 tests;
    const char *test;
    qint16 part;
    const char *line;
    OleColor back;
    OleColor text;
    qint16 backStyle;
};

void PrintTo(const ReagentCase &c, std::ostream *out)
{
    *out << "colour " << c.color << ", " << c.tests << " tests of " << c.test << " part " << c.part;
}

class ReagentDrawing : public HomeFixture, public ::testing::WithParamInterface<ReagentCase>
{};

// Loading wedge 3 before ReadyHome lets the FullRefresh draw it; the line keeps a fixed-width font
// so the columns of ReagentLine line up.
TEST_P(ReagentDrawing, LineAndCircleTakeTheKitColours)
{
    const ReagentCase &c = GetParam();
    LoadWedge(3, c.color, QString::fromLatin1(c.test), c.tests, c.part);
    frmHome &home = ReadyHome();
    Label &line = home.lblReagents[2];
    EXPECT_EQ(line.Caption(), QString::fromLatin1(c.line));
    EXPECT_EQ(line.BackStyle(), c.backStyle);
    EXPECT_EQ(line.ForeColor(), c.text);
    EXPECT_EQ(line.Font().Name(), QStringLiteral("Courier New"));
    EXPECT_EQ(home.shpReagents[2].BackStyle(), c.backStyle);
    // Back colours are checked only when opaque, because a transparent shape's back colour does
    // not show.
    if (c.backStyle == vbOpaque) {
        EXPECT_EQ(line.BackColor(), c.back);
        EXPECT_EQ(home.shpReagents[2].BackColor(), c.back);
    }
    EXPECT_EQ(home.lblReagentTubes[2].ForeColor(), c.text);
}

// Blue is the only kit here drawn with white text; the others use black. Colour 0 is an empty
// position: "- - POS-3" and transparent even with 40 tests set. A negative count such as -5 shows
// "- -".
INSTANTIATE_TEST_SUITE_P(
    Kits, ReagentDrawing,
    ::testing::Values(ReagentCase{Green, 57, "T4", 0, " 57 T4 -3 A", 0x00FF00, 0, vbOpaque},
                      ReagentCase{YellowCode, 0, "FT4", 1, "  0 FT4-3 B", 0x00FFFF, 0, vbOpaque},
                      ReagentCase{WhiteCode, -5, "FER", 0, "- - FER-3 A", 0xFFFFFF, 0, vbOpaque},
                      ReagentCase{Blue, 12, "B12", 2, " 12 B12-3 C", 0xFF0000, 0xFFFFFF, vbOpaque},
                      ReagentCase{0, 40, "TSH", 0, "- - POS-3", 0, 0, vbTransparent}));

struct CarouselCase
{
    const char *what;
    qint32 color;
    qint32 cycles;
    OleColor border;
    OleColor back;
    OleColor text;
};

void PrintTo(const CarouselCase &c, std::ostream *out)
{
    *out << c.what;
}

class CarouselDrawing : public HomeFixture, public ::testing::WithParamInterface<CarouselCase>
{};

// The border marks the turns left: white while more turns remain, black on the last. A white tube
// gets a black border even with turns left, since white would not show on it. An empty position is
// transparent with no caption.
TEST_P(CarouselDrawing, RingMarksATubeThatGoesRoundAgain)
{
    const CarouselCase &c = GetParam();
    m_system->carousel[20] = Tube(c.color, 12, c.cycles);
    frmHome &home = ReadyHome();
    home.OnPublisherEvent(ResultDataEvent::MainCarousel, {});
    const Shape &circle = home.shpTubesCarousel[20];
    EXPECT_EQ(circle.BorderColor(), c.border) << c.what;
    EXPECT_EQ(circle.BackColor(), c.back) << c.what;
    if (c.color != 0) {
        EXPECT_EQ(circle.BackStyle(), vbOpaque) << c.what;
        EXPECT_EQ(home.lblTubesCarousel[20].ForeColor(), c.text) << c.what;
        EXPECT_EQ(home.lblTubesCarousel[20].Caption(), QStringLiteral("12")) << c.what;
    } else {
        EXPECT_EQ(circle.BackStyle(), vbTransparent) << c.what;
        EXPECT_EQ(home.lblTubesCarousel[20].Caption(), QString()) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tubes, CarouselDrawing,
    ::testing::Values(CarouselCase{"more turns", Blue, 2, vbWhite, 0xFF0000, 0xFFFFFF},
                      CarouselCase{"last turn", Blue, 1, vbBlack, 0xFF0000, 0xFFFFFF},
                      CarouselCase{"white tube, more turns", WhiteCode, 3, vbBlack, 0xFFFFFF, 0},
                      CarouselCase{"light tube", Green, 2, vbWhite, 0x00FF00, 0},
                      CarouselCase{"empty", 0, 2, vbWhite, 0, 0}));

// All 19 load-chain tubes are filled, but only the cup at position 2 shows its number. The
// MainCarousel drawing clears load-chain position 7 to a black transparent shape. The Luminometer
// drawing then blacks out carousel 57 and clears its caption, even though its tube (0 turns) was
// drawn opaque.
TEST_F(HomeFixture, CarouselDrawingEmptiesLoadChainSevenAndLuminometerEmptiesCarousel57)
{
    for (TubeItem &tube : m_system->loadChain)
        tube = Tube(Green, 2);
    m_system->loadChain[1].IsCup = true;
    m_system->carousel[56] = Tube(Blue, 9, 0);
    frmHome &home = ReadyHome();
    home.OnPublisherEvent(ResultDataEvent::LoadChain, {});
    EXPECT_EQ(home.shpTubesLoadChain[6].BackStyle(), vbOpaque);
    EXPECT_EQ(home.lblTubesLoadChain[1].Caption(), QStringLiteral("2"));
    EXPECT_EQ(home.lblTubesLoadChain[2].Caption(), QString()) << "not a cup: no number";

    home.OnPublisherEvent(ResultDataEvent::MainCarousel, {});
    EXPECT_EQ(home.shpTubesLoadChain[6].BackStyle(), vbTransparent);
    EXPECT_EQ(home.shpTubesLoadChain[6].BackColor(), vbBlack);
    EXPECT_EQ(home.shpTubesCarousel[56].BackStyle(), vbOpaque);

    home.OnPublisherEvent(ResultDataEvent::Luminometer, {});
    EXPECT_EQ(home.shpTubesCarousel[56].BackColor(), vbBlack);
    EXPECT_EQ(home.lblTubesCarousel[56].Caption(), QString());
}

// After 101 results the list holds MaxRecentResults rows with 101 on top and 2 at the bottom, so
// result 1 was dropped. The columns are accession, value, then test, while latestResult lists test
// before value.
TEST_F(HomeFixture, RecentResultsKeepTheNewestHundredNewestFirst)
{
    frmHome &home = ReadyHome();
    for (int n = 1; n <= 101; ++n) {
        m_system->latestResult = {QString::number(n), QStringLiteral("A%1").arg(n),
                                  QStringLiteral("TSH"), QStringLiteral("%1.0").arg(n)};
        home.OnPublisherEvent(ResultDataEvent::NewResult, {});
    }
    ListItemCollection &rows = home.lsvResults.ListItems();
    ASSERT_EQ(rows.Count(), frmHome::MaxRecentResults);
    EXPECT_EQ(rows.Item(1).Text(), QStringLiteral("101"));
    EXPECT_EQ(rows.Item(1).SubItems(1), QStringLiteral("A101"));
    EXPECT_EQ(rows.Item(1).SubItems(2), QStringLiteral("101.0"));
    EXPECT_EQ(rows.Item(1).SubItems(3), QStringLiteral("TSH"));
    EXPECT_EQ(rows.Item(100).Text(), QStringLiteral("2"));
}

struct PopupCase
{
    const char *what;
    bool kestrin;
    qint16 cycleTime;
    SampleSummaryRecord sample;
    qint32 cycles;
    qint16 cup;
    const char *name;
    const char *time; // "" when the status line shows instead
    const char *status;
    bool shown;
};

void PrintTo(const PopupCase &c, std::ostream *out)
{
    *out << c.what;
}

class TubePopup : public HomeFixture, public ::testing::WithParamInterface<PopupCase>
{};

TEST_P(TubePopup, ShowsTheSampleAndTheTimeLeft)
{
    const PopupCase &c = GetParam();
    // The mode is set before the screen is obtained, so the time is worked out with the case's
    // cycle time: 1770 s shows as 30 min, 3570 s as 60 min, and fast mode with cycle 43 as 11 min.
    SetMode(c.kestrin ? 2 : 1);
    m_system->cycleTime = c.cycleTime;
    m_system->samples.insert(77, c.sample);
    m_system->carousel[20] = Tube(Blue, c.cup, c.cycles, 77);
    frmHome &home = ReadyHome();
    ShowActive(home);
    home.OnPublisherEvent(ResultDataEvent::MainCarousel, {});
    ClickOn(home.lblTubesCarousel[20]);
    EXPECT_EQ(home.pnlExtraInfo.Visible(), c.shown) << c.what;
    EXPECT_EQ(home.lblExtraInfoCup.Caption(), QString::number(c.cup)) << c.what;
    EXPECT_EQ(home.lblExtraInfoName.Caption(), QString::fromUtf8(c.name)) << c.what;
    EXPECT_EQ(home.lblExtraInfoTestName.Caption(), QStringLiteral("TSH")) << c.what;
    EXPECT_EQ(home.lblExtraInfoKitLot.Caption(), QStringLiteral("88")) << c.what;
    EXPECT_EQ(home.lblExtraInfoTestLot.Caption(), QStringLiteral("305")) << c.what;
    EXPECT_EQ(home.lblExtraInfoReagentLot.Caption(), QStringLiteral("21")) << c.what;
    // The accession and name show whole, at the longest the pop-up takes.
    ExpectShowsWhole(home.lblExtraInfoAccess);
    ExpectShowsWhole(home.lblExtraInfoName);
    // An empty time string marks the cases where the status line replaces the time, so exactly one
    // of the two labels must be visible.
    const bool bTime = *c.time != '\0';
    EXPECT_EQ(home.lblExtraInfoTimetoResult.Visible(), bTime) << c.what;
    EXPECT_EQ(home.lblErrorInfo.Visible(), !bTime) << c.what;
    if (bTime) {
        EXPECT_EQ(home.lblExtraInfoTimetoResult.Caption(), QString::fromLatin1(c.time)) << c.what;
    } else {
        EXPECT_EQ(home.lblErrorInfo.Caption(), QString::fromLatin1(c.status)) << c.what;
    }
}

// The 25-character accession is cut to its first 22 characters in the pop-up. The fields go in the
// order accession, first, last, status.
SampleSummaryRecord Sample(const char *last, const char *first, qint32 status)
{
    return {QStringLiteral("ACC-0123456789-0123456789"), QString::fromLatin1(first),
            QString::fromLatin1(last), status};
}

// The name shows as "Last, First" when both are set and as whichever one is set otherwise, and it
// is cut to 22 characters like the accession. Status 41 shows its own text and 62 the general one.
// With cup 0 the labels are still filled but the panel stays hidden.
INSTANTIATE_TEST_SUITE_P(
    Carousel, TubePopup,
    ::testing::Values(
        PopupCase{"last turn", false, 30, Sample("Smith", "Ann", 10), 1, 12, "Smith, Ann", "30 min",
                  "", true},
        PopupCase{"one more turn", false, 30, Sample("Smith", "Ann", 10), 2, 12, "Smith, Ann",
                  "60 min", "", true},
        PopupCase{"fast mode", true, 43, Sample("", "Ann", 10), 1, 12, "Ann", "11 min", "", true},
        PopupCase{"a long name is cut", false, 30, Sample("Van der Berghe-Oosterhuis", "Ann", 10),
                  1, 12, "Van der Berghe-Oosterh", "30 min", "", true},
        PopupCase{"no name", false, 30, Sample("", "", 10), 1, 12, "", "30 min", "", true},
        PopupCase{"failed sample", false, 30, Sample("Smith", "", 41), 1, 12, "Smith", "",
                  "Sample error", true},
        PopupCase{"status without own text", false, 30, Sample("Smith", "", 62), 1, 12, "Smith", "",
                  "Error", true},
        PopupCase{"no cup", false, 30, Sample("Smith", "", 10), 1, 0, "Smith", "30 min", "",
                  false}));

TEST_F(HomeFixture, PopupCutsTheAccessionAndIgnoresEmptyTubes)
{
    m_system->samples.insert(77, Sample("Smith", "Ann", 10));
    m_system->carousel[20] = Tube(Blue, 12, 1, 77);
    m_system->luminometer[23] = Tube(Blue, 12, 0, 77);
    frmHome &home = ReadyHome();
    ShowActive(home);
    home.OnPublisherEvent(ResultDataEvent::MainCarousel, {});
    home.OnPublisherEvent(ResultDataEvent::Luminometer, {});

    ClickOn(home.lblTubesCarousel[5]);
    // Carousel 6 holds no tube, so clicking it must leave the panel closed.
    EXPECT_FALSE(home.pnlExtraInfo.Visible()) << "an empty position opens nothing";

    ClickOn(home.lblTubesLuminometer[23]);
    ASSERT_TRUE(home.pnlExtraInfo.Visible());
    EXPECT_EQ(home.lblExtraInfoAccess.Caption(), QStringLiteral("ACC-0123456789-0123456"));
    // Luminometer 24 is the tube being read, so its time is 0 min.
    EXPECT_EQ(home.lblExtraInfoTimetoResult.Caption(), QStringLiteral("0 min"));

    ClickOn(home.SScmdCloseExtraInfo);
    EXPECT_FALSE(home.pnlExtraInfo.Visible());
}

TEST_F(HomeFixture, FastModePopupOfAnEmptyPlaceShowsTheNextGroupsFirstTube)
{
    SetMode(2);
    m_system->cycleTime = 43;
    m_system->samples.insert(77, Sample("Smith", "Ann", 10));
    m_system->carousel[20] = Tube(Blue, 12, 1, 77);
    m_system->carousel[25] = Tube(Green, 14, 1, 77);
    frmHome &home = ReadyHome();
    ShowActive(home);
    home.OnPublisherEvent(ResultDataEvent::MainCarousel, {});
    // The instrument has emptied position 21 since the drawing.
    m_system->carousel[20].TestColor = 0;
    // Position 21 is in group 5 (ceiling of 21 / 5). In fast mode, a click on it once it is empty
    // shows the first tube of the next group, position 26 with cup 14. In standard mode the same
    // click opens nothing.
    ClickOn(home.lblTubesCarousel[20]);
    ASSERT_TRUE(home.pnlExtraInfo.Visible());
    EXPECT_EQ(home.lblExtraInfoCup.Caption(), QStringLiteral("14"));

    // The mode is switched back only after the drawing, so the second click tests the click
    // handling, not a new drawing.
    SetMode(1);
    home.SScmdCloseExtraInfo.Click();
    ClickOn(home.lblTubesCarousel[20]);
    EXPECT_FALSE(home.pnlExtraInfo.Visible()) << "standard mode ignores the click";
}

TEST_F(HomeFixture, ActivationSetsMarksAndBannerByModeAndSimulation)
{
    // The time mark reads 30/60 in mode 1 and 11/20 in mode 2. The banner shows in mode 2 or under
    // simulation, and the simulation text, "v" plus the version plus " SIM", takes the place of
    // the mode text. In mode 2 the PMT panel sits further right.
    const struct
    {
        qint32 mode;
        bool simulation;
        const char *mark;
        bool banner;
        const char *text;
        double pmtLeft;
    } cases[] = {
        {1, false, "30/60", false, "", 13560},
        {2, false, "11/20", true, "KESTRIN MODE", 13955},
        {1, true, "30/60", true, "v1.0.0 SIM", 13560},
        {2, true, "11/20", true, "v1.0.0 SIM", 13955},
    };
    g_sSoftwareVersion = QStringLiteral("1.0.0");
    for (const auto &c : cases) {
        SetMode(c.mode);
        m_system->settings->SimulationMode = c.simulation;
        frmHome &home = Home();
        ShowActive(home);
        EXPECT_EQ(home.lblTimeToResult[0].Caption(), QString::fromLatin1(c.mark)) << c.mode;
        EXPECT_EQ(home.lblPacManMain.Visible(), c.banner) << c.mode << c.simulation;
        if (c.banner) {
            EXPECT_EQ(home.lblPacManMain.Caption(), QString::fromLatin1(c.text));
        }
        EXPECT_EQ(home.sspnlPMT.Left(), c.pmtLeft);
        // Forms are unloaded between cases so each case activates the screen again under its own
        // mode and settings.
        UnloadFormsAndDrain();
    }
}

TEST_F(HomeFixture, CarouselEventStartsTheSecondDrawingOnlyInFastMode)
{
    frmHome &home = ReadyHome();
    home.OnPublisherEvent(ResultDataEvent::MainCarousel, {});
    EXPECT_FALSE(home.KestrinTimer.Enabled());
    UnloadFormsAndDrain();

    SetMode(2);
    frmHome &fast = ReadyHome();
    // The expected 500 ms interval depends on the fake's simulation settings.
    EXPECT_EQ(fast.KestrinTimer.Interval(), 500) << "simulated instrument";
    fast.OnPublisherEvent(ResultDataEvent::MainCarousel, {});
    EXPECT_TRUE(fast.KestrinTimer.Enabled());
    // The tube is added after the carousel event, so it can appear only through the timer's
    // drawing.
    m_system->luminometer[0] = Tube(Blue, 8);
    emit fast.KestrinTimer.Elapsed();
    EXPECT_EQ(fast.lblTubesLuminometer[0].Caption(), QStringLiteral("8"));
    // The tick draws the luminometer and then turns the timer off until the next carousel event.
    EXPECT_FALSE(fast.KestrinTimer.Enabled()) << "one tick only";
}

TEST_F(HomeFixture, AutoPrintTimerAsksTheReportManagerEveryMinute)
{
    auto reports = std::make_shared<RecordingReportManager>();
    g_objReportManager = reports;
    frmHome &home = ReadyHome();
    // 60000 ms is one minute; a single Elapsed signal must cause exactly one auto-print request.
    EXPECT_EQ(home.AutoPrintTimer.Interval(), 60000);
    EXPECT_TRUE(home.AutoPrintTimer.Enabled());
    emit home.AutoPrintTimer.Elapsed();
    EXPECT_EQ(reports->autoPrints, 1);
    // The global manager is cleared so later tests do not report to this recorder.
    g_objReportManager.reset();
}

TEST_F(HomeFixture, ReagentClickShowsTheReagentScreen)
{
    frmHome &home = ReadyHome();
    ShowActive(home);
    ClickOn(home.lblReagentTubes[4]);
    EXPECT_TRUE(DefaultInstance<frmReagents>().Visible());
}

TEST_F(HomeFixture, AMissingPositionEndsTheDrawingAndIsReported)
{
    // With 59 carousel positions the drawing reaches the missing 60th. The positions before it are
    // still drawn, the event still returns true, and exactly one error naming
    // CreateAndDrawMainCarousel is reported.
    m_system->carousel.removeLast();
    m_system->carousel[0] = Tube(Blue, 3);
    frmHome &home = ReadyHome();
    EXPECT_TRUE(home.OnPublisherEvent(ResultDataEvent::MainCarousel, {}));
    EXPECT_EQ(home.lblTubesCarousel[0].Caption(), QStringLiteral("3"));
    const QList<ReportedError> errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.first().number, static_cast<qint32>(0x80047D70u));
    EXPECT_EQ(errors.first().addition, QStringLiteral("CreateAndDrawMainCarousel"));
}

} // namespace
