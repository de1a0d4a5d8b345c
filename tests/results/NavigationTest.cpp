/*
 * Tests how the review screen steps through the day's samples. With all kinds chosen, the walk
 * goes patients, then adjustors, then verifiers, by kind and not by read time, and stops at either
 * end. One kind's panel walks only its own samples. A kind or a day with none raises the
 * no-samples message and disables the side buttons. The range dialog can widen the range or leave
 * it as it was, and each return to the screen reads again. Every test stores samples, opens the
 * screen, then drives it by clicks with drained events, reading each shown sample as kind:cup.
 */
#include "ReviewScreenFixture.h"

#include "components/StringTable.h"
#include "controls/ControlsTestHelpers.h"
#include "dialogs/frmDateRange.h"
#include "dialogs/frmMessage.h"
#include "session/SessionObjects.h"
#include "support/ListFillPointer.h"

using namespace ControlsTest;

namespace {

// String table number of the message shown when the chosen kind or range holds no sample.
constexpr qint32 NoSamplesText = 360;

// Expectations take their texts from the string table, so they follow whatever the table holds.
QString Text(qint32 lNumber)
{
    return g_objStringTable->GetString(lNumber);
}

class NavigationTest : public ReviewScreenFixture
{
protected:
    // Two patients, an adjustor, no control, two verifiers, read in another order than kinds.
    void StoreMixedDay()
    {
        // Read times put a verifier first and a patient fourth, so a walk in kind order differs
        // from one in read order; the cups are 40, 11, 30, 12 and 41.
        StoreVerifier(40, QTime(8, 0), {Result(QStringLiteral("TSH"), 2.0)});
        StorePatient(11, QTime(9, 0), {Result(QStringLiteral("TSH"), 2.0)});
        StoreAdjustor(30, QTime(10, 0));
        StorePatient(12, QTime(11, 0), {Result(QStringLiteral("FT4"), 1.0)});
        StoreVerifier(41, QTime(12, 0), {Result(QStringLiteral("TSH"), 3.0)});
    }

    // True only if both traverse buttons and Print are all enabled.
    bool SideButtonsEnabled() const
    {
        return Screen().SScmdTraverseChoice[0].Enabled() &&
               Screen().SScmdTraverseChoice[1].Enabled() && Screen().SScmdPrint.Enabled();
    }
};

TEST_F(NavigationTest, AllWalksTheKindsInOrderWithoutWrappingRound)
{
    StoreMixedDay();
    OpenScreen();

    EXPECT_EQ(Screen().ResultChoice(), frmReviewResults::AllTypes);
    // The order is kinds 1, 2, 4 even though verifier 40 was read first; kind 3 is absent because
    // no control is stored.
    EXPECT_EQ(WalkForward(), (QStringList{"1:11", "1:12", "2:30", "4:40", "4:41"}));
    // The walk ends on a verifier, so frame 3 shows and patient frame 0 is hidden.
    EXPECT_TRUE(Screen().fraSampleDisplay[3].Visible());
    EXPECT_FALSE(Screen().fraSampleDisplay[0].Visible());
    EXPECT_EQ(Screen().fraTraversalSelector.Caption(), Text(1162));
    // Back the same way; Previous on the first patient keeps it.
    QStringList back{Shown()};
    // Six steps back from 4:41 over five samples: four reach 1:11 and the last two check that
    // Previous at the first sample keeps it.
    for (int step = 0; step < 6; ++step) {
        Previous();
        back.append(Shown());
    }
    EXPECT_EQ(back, (QStringList{"4:41", "4:40", "2:30", "1:12", "1:11", "1:11", "1:11"}));
    EXPECT_TRUE(SideButtonsEnabled());
    // Search is for one kind only.
    EXPECT_FALSE(Screen().SScmdSearch.Enabled());
}

// Names the case, the kind chosen and the kind:cup strings expected on a forward walk.
struct PanelCase
{
    const char *name;
    qint32 kind;
    QStringList walk;
};

// Makes gtest print the case by its name rather than its bytes.
void PrintTo(const PanelCase &c, std::ostream *out)
{
    *out << c.name;
}

class PanelTest : public NavigationTest, public testing::WithParamInterface<PanelCase>
{};

TEST_P(PanelTest, OneKindWalksItsOwnSamplesAndStaysAtItsEnds)
{
    StoreMixedDay();
    OpenScreen();
    ChoosePanel(GetParam().kind);

    EXPECT_EQ(WalkForward(), GetParam().walk);
    Previous();
    // Previous from the last sample shows the one before it; with a single sample it stays on that
    // one.
    EXPECT_EQ(Shown(), GetParam().walk.size() > 1 ? GetParam().walk.at(GetParam().walk.size() - 2)
                                                  : GetParam().walk.first());
    EXPECT_TRUE(Screen().SScmdSearch.Enabled());
    EXPECT_EQ(Screen().SSpnlResultChoice[qint16(GetParam().kind)].BackColor(), 0x80FFFFu);
    EXPECT_EQ(Screen().SSpnlResultChoice[0].BackColor(), vbButtonFace);
}

// Each instance is named by its case's name, such as
// Kinds/PanelTest.OneKindWalksItsOwnSamplesAndStaysAtItsEnds/Patient.
INSTANTIATE_TEST_SUITE_P(Kinds, PanelTest,
                         testing::Values(PanelCase{"Patient", 1, {"1:11", "1:12"}},
                                         PanelCase{"Adjustor", 2, {"2:30"}},
                                         PanelCase{"Verifier", 4, {"4:40", "4:41"}}),
                         [](const testing::TestParamInfo<PanelCase> &info) {
                             return info.param.name;
                         });

TEST_F(NavigationTest, AKindWithoutSamplesSaysSoAndDisablesTheSideButtons)
{
    StoreMixedDay();
    OpenScreen();
    // Kind 3 has no stored sample on the mixed day.
    ChoosePanel(3);

    EXPECT_EQ(OpenMessageBoxText(), Text(NoSamplesText));
    EXPECT_FALSE(SideButtonsEnabled());
    EXPECT_FALSE(Screen().SScmdSearch.Enabled());
    // The screen stays disabled until the message box is answered.
    EXPECT_FALSE(Screen().Enabled());
    AnswerMessageBox(MsgAnswer::OK);
    EXPECT_TRUE(Screen().Enabled());
    // The next choice that shows a sample enables them again.
    ChoosePanel(1);
    EXPECT_TRUE(SideButtonsEnabled());
    EXPECT_EQ(Shown(), QStringLiteral("1:11"));
}

TEST_F(NavigationTest, AnEmptyDayShowsThePatientFrameEmptyAndSaysSo)
{
    StorePatient(11, QTime(9, 0), {Result(QStringLiteral("TSH"), 2.0)});
    // The only sample is moved to an older day, so the opening range finds nothing.
    Exec(QStringLiteral("UPDATE Samples SET Samples_TimeRead = '2020-01-01T09:00:00.000Z'"));
    OpenScreen();

    EXPECT_EQ(Screen().CurrentType(), frmReviewResults::PatientType);
    EXPECT_TRUE(Screen().fraSampleDisplay[0].Visible());
    EXPECT_EQ(Value(0), QString());
    EXPECT_EQ(OpenMessageBoxText(), Text(NoSamplesText));
    EXPECT_FALSE(SideButtonsEnabled());

    // The box's answer is absorbed there and then: the next return to the screen reads again.
    AnswerMessageBox(MsgAnswer::OK);
    StorePatient(12, QTime(10, 0), {Result(QStringLiteral("TSH"), 2.0)});
    // Hiding and showing again makes the screen read anew, which picks up cup 12.
    Screen().Hide();
    ShowActive(Screen());
    DrainEvents();
    EXPECT_EQ(Shown(), QStringLiteral("1:12"));
    EXPECT_TRUE(SideButtonsEnabled());
}

TEST_F(NavigationTest, AllDatesFromTheRangeDialogReachOlderSamples)
{
    StorePatient(11, QTime(9, 0), {Result(QStringLiteral("TSH"), 2.0)});
    StorePatient(12, QTime(10, 0), {Result(QStringLiteral("TSH"), 2.0)});
    // Only cup 11 is moved to an older date, so the opening range finds just cup 12.
    Exec(QStringLiteral("UPDATE Samples SET Samples_TimeRead = '2020-01-01T09:00:00.000Z'"
                        " WHERE Samples_CupNum = 11"));
    OpenScreen();
    EXPECT_EQ(WalkForward(), QStringList{"1:12"});

    ClickOn(Screen().SScmdDateAndTimeRange);
    DrainEvents();
    frmDateRange *dialog = nullptr;
    for (Form *form : Forms())
        if (auto *range = qobject_cast<frmDateRange *>(form); range && range->Visible())
            dialog = range;
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->lblFromDate.Caption().isEmpty());
    EXPECT_FALSE(Screen().Enabled());
    // Records the busy state of the pointer during each fill of the results list.
    const ListFillPointer pointer(Screen().lstvRRResultsData);
    ClickOn(dialog->pnlDateRange[2]);
    ClickOn(dialog->SScmdOK);
    DrainEvents();

    // Reading every date may take a moment: the busy pointer shows while the first sample's
    // results are listed, and goes with them shown.
    EXPECT_FALSE(pointer.busy().isEmpty());
    // At least one fill was recorded, and the pointer was busy during every one of them.
    EXPECT_FALSE(pointer.busy().contains(false));
    EXPECT_FALSE(BusyPointerShows());
    EXPECT_TRUE(Screen().Enabled());
    // With no start time, the walk reaches both the old cup 11 and cup 12.
    EXPECT_FALSE(Screen().StartDateTime().isValid());
    EXPECT_EQ(Screen().lblDateTimeRangeSelected.Caption(), Text(72));
    EXPECT_EQ(WalkForward(), (QStringList{"1:11", "1:12"}));
}

TEST_F(NavigationTest, CancellingTheRangeDialogKeepsRangeAndSample)
{
    StoreMixedDay();
    OpenScreen();
    Next();
    const QDateTime start = Screen().StartDateTime();
    ClickOn(Screen().SScmdDateAndTimeRange);
    DrainEvents();
    for (Form *form : Forms())
        if (auto *range = qobject_cast<frmDateRange *>(form); range && range->Visible())
            ClickOn(range->SScmdCancel);
    DrainEvents();

    EXPECT_TRUE(Screen().Enabled());
    EXPECT_EQ(Screen().StartDateTime(), start);
    EXPECT_EQ(Shown(), QStringLiteral("1:12"));
}

TEST_F(NavigationTest, EveryReturnFromAnotherScreenReadsTheRangeAgain)
{
    StoreMixedDay();
    OpenScreen();
    Next();
    for (int visit = 0; visit < 2; ++visit) {
        Screen().Hide();
        // Cup 13 is read at 7:00 and cup 14 at 6:00, each earlier than any sample already stored,
        // so each becomes first and replaces 1:12 as the shown sample.
        StorePatient(qint16(13 + visit), QTime(7 - visit, 0), {Result(QStringLiteral("TSH"), 2.0)});
        ShowActive(Screen());
        DrainEvents();
        // The new sample, read first, is shown first.
        EXPECT_EQ(Shown(), QStringLiteral("1:%1").arg(13 + visit)) << visit;
    }
}

TEST_F(NavigationTest, CloseHidesTheScreen)
{
    StoreMixedDay();
    OpenScreen();
    ClickOn(Screen().SScmdClose);
    DrainEvents();
    EXPECT_FALSE(Screen().Visible());
}

} // namespace
