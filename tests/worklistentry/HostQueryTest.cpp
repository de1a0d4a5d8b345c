/*
 * Each test drives the worklist entry screen through HostQueryFixture: it opens the screen in a
 * LIS mode with OpenWithLIS, types into boxes, leaves the accession box, and then plays the host's
 * side by calling Publish with a LISEvent, or TimeOut to fire the wait timer. A recording Link()
 * stands in the link's place, so tests read back the accessions queried, the cancel count and the
 * pending flag, and set pending or refuse beforehand to steer the screen. Table-driven cases use
 * small structs whose PrintTo and name lambda give each instance a readable name. Results are read
 * from panel text, stored entries, the open message, focus and reported errors.
 */
#include "HostQueryFixture.h"

#include "components/ComponentRegistry.h"
#include "components/ErrorMonitor.h"
#include "components/WorklistErrors.h"
#include "controls/ControlsTestHelpers.h"
#include "dialogs/frmMessage.h"
#include "platform/controls/QuestionHold.h"
#include "session/LISActivity.h"
#include "worklist/EntryMessageTable.h"
#include "worklist/LISLookUpRules.h"

// Leaving the patient accession box: the orders pending at the LIS side fill the patient, or
// the host is asked and its answer on the LIS data channel is saved, refused or reported.

using namespace ControlsTest;

namespace {

// PendingTestsLine puts a blank before each code and a comma after every code but the last. An
// empty list gives the bare prefix, and a repeated code is kept rather than merged: {"GLU", "NA"}
// gives "Due: GLU, NA".
TEST(PendingTestsLineTest, EachCodeFollowsABlankAndAllButTheLastAComma)
{
    const struct
    {
        QStringList codes;
        const char *line;
    } cases[] = {
        {{}, "Due:"},
        {{"GLU"}, "Due: GLU"},
        {{"GLU", "NA"}, "Due: GLU, NA"},
        {{"GLU", "NA", "GLU"}, "Due: GLU, NA, GLU"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PendingTestsLine(QStringLiteral("Due:"), c.codes), QLatin1String(c.line));
}

// Which departures from the accession box look the orders up: orders are pending for "A1".
struct LookUpCase
{
    const char *name;
    // One of the LISMode values. In the cases below, only BiDirectional and HostQuery expect a
    // look-up.
    qint16 nLISMode;
    const char *accession;
    // When true, an entry for A1 is stored and browsed to with Next, so the box holds A1 from a
    // stored entry and not from typing.
    bool bEntryShown;
    // When true, the box is left by pressing a kind button as the worklist display does, not by
    // moving the focus to the comments.
    bool bSwitchingKind;
    // Expected outcome: the orders fill the last name and the pending-tests line is shown.
    bool bLooksUp;
};

// Names the case in gtest output by its name field instead of a byte dump of the struct.
void PrintTo(const LookUpCase &c, std::ostream *out)
{
    *out << c.name;
}

class LookUpGateTest : public HostQueryFixture, public ::testing::WithParamInterface<LookUpCase>
{};

TEST_P(LookUpGateTest, OnlyANewEntryWithAnAccessionLooksUpInTheBiDirectionalModes)
{
    const LookUpCase &c = GetParam();
    // Orders for A1 are already pending, so any look-up is answered locally and never reaches the
    // host; that is why queries stays empty in every case.
    AddOrders(QStringLiteral("A1"), {QStringLiteral("GLU")});
    if (c.bEntryShown)
        StorePatient(5, QStringLiteral("A1"), QStringLiteral("Stored"));
    frmWorklistEntry &s = OpenWithLIS(c.nLISMode);
    if (c.bEntryShown)
        Press(s.SScmdNext);
    // Precondition: the box is filled only when a stored entry is shown, so otherwise the typed
    // accession is its only content.
    ASSERT_EQ(s.txtPatientAccession.Text().isEmpty(), !c.bEntryShown);
    if (!c.bEntryShown)
        TypeInto(s.txtPatientAccession, QString::fromLatin1(c.accession));

    if (c.bSwitchingKind) {
        // The worklist display presses the kind button while the focus is in the box: the
        // fresh entry takes the focus away from it in the middle of the switch.
        s.bFromWLDisplay = true;
        // DrainEvents lets the queued focus change of the fresh entry run before the checks.
        s.SScmdChoice[0].setValue(true);
        DrainEvents();
    } else {
        // Moving the focus to the comments is the ordinary departure that runs the accession box's
        // validation.
        FocusOn(s.txtPatientComments);
    }

    // The last name tells the three outcomes apart: the orders' name when looked up, Stored from
    // the browsed entry, or empty when nothing happened.
    EXPECT_EQ(s.txtPatientLast.Text(), c.bLooksUp      ? QStringLiteral("Roe")
                                       : c.bEntryShown ? QStringLiteral("Stored")
                                                       : QString());
    EXPECT_EQ(s.SSpnlPendingLISTests.Visible(), c.bLooksUp);
    EXPECT_TRUE(Link().queries.isEmpty());
    EXPECT_EQ(OpenMessage(), nullptr) << OpenMessageText().toStdString();
}

// EmptyAccession shows that an empty box never looks up, even in HostQuery mode; EntryShown shows
// that browsing to a stored entry does not look up either.
INSTANTIATE_TEST_SUITE_P(
    Cases, LookUpGateTest,
    ::testing::Values(
        LookUpCase{"NoLIS", LISMode::None, "A1", false, false, false},
        LookUpCase{"UniDirectional", LISMode::UniDirectional, "A1", false, false, false},
        LookUpCase{"BiDirectional", LISMode::BiDirectional, "A1", false, false, true},
        LookUpCase{"HostQuery", LISMode::HostQuery, "A1", false, false, true},
        LookUpCase{"EmptyAccession", LISMode::HostQuery, "", false, false, false},
        LookUpCase{"EntryShown", LISMode::HostQuery, "A1", true, false, false},
        LookUpCase{"SwitchingKind", LISMode::BiDirectional, "A1", false, true, false}),
    [](const auto &info) { return std::string(info.param.name); });

// The first order names the patient; every box is overwritten, also with an empty text, and the
// birth date is shown in the display format and saved as the same day.
TEST_F(HostQueryFixture, PendingOrdersFillThePatientFromTheFirstAndListEveryTest)
{
    // Chooses the formats under which the panel shows the birth date as 02/01/1975 while the
    // stored text keeps 01/02/1975. The two are converted separately.
    SetFormats(2, 1);
    // All three orders share A7. Only the first fills the patient, so the other order's last name
    // never appears, but every order adds its test to the line.
    LISOrderItem other = Patient(QStringLiteral("A7"), QStringLiteral("NA"));
    other.lastName = QStringLiteral("Other");
    LISOrderItem first = Patient(QStringLiteral("A7"), QStringLiteral("GLU"));
    // The first order has no physician, so the typed physician is overwritten with an empty text
    // rather than kept.
    first.physician.clear();
    New<LISOutbox>()->AddOrders({first, other, Patient(QStringLiteral("A7"), QStringLiteral("K"))});
    frmWorklistEntry &s = OpenWithLIS(LISMode::BiDirectional);
    // The cup and the comments are not filled from orders, so they survive the fill, as the
    // expected panel shows.
    TypeInto(s.txtPatientCupNum, QStringLiteral("9"));
    TypeInto(s.txtPatientPhysician, QStringLiteral("Typed"));
    TypeInto(s.txtPatientComments, QStringLiteral("kept"));

    LeaveAccession(QStringLiteral("A7"));

    // The panel holds M in the seventh field, while the stored text below holds 1: the sex is
    // turned into another stored value on save.
    EXPECT_EQ(PanelText(WorklistKind::Patient),
              QStringLiteral("9|1|A7|Roe|Jim|PID-1|M|02/01/1975||kept"));
    EXPECT_TRUE(s.SSpnlPendingLISTests.Visible());
    EXPECT_EQ(s.SSpnlPendingLISTests.Caption(), Text(400) + QStringLiteral(" GLU, NA, K"));

    // Saving ends this entry; the new entry that follows hides the pending-tests line.
    Press(s.SScmdSave);
    EXPECT_EQ(StoredText(WorklistKind::Patient, LastKey(WorklistKind::Patient)),
              QStringLiteral("9|1|A7|Roe|Jim|PID-1|1|01/02/1975||kept"));
    EXPECT_FALSE(s.SSpnlPendingLISTests.Visible()) << "a new entry begins without the line";
}

TEST_F(HostQueryFixture, WithoutHostQueryNothingPendingLeavesTheEntryAndTheLineAsTheyWere)
{
    AddOrders(QStringLiteral("A1"), {QStringLiteral("GLU")});
    frmWorklistEntry &s = OpenWithLIS(LISMode::BiDirectional);
    LeaveAccession(QStringLiteral("A1"));
    const QString sLine = s.SSpnlPendingLISTests.Caption();

    // B2 has no orders and BiDirectional mode never asks the host, so nothing from A1 is cleared
    // and no message opens.
    ClearBox(s.txtPatientAccession);
    LeaveAccession(QStringLiteral("B2"));

    EXPECT_EQ(s.txtPatientLast.Text(), QStringLiteral("Roe"));
    EXPECT_TRUE(s.SSpnlPendingLISTests.Visible());
    EXPECT_EQ(s.SSpnlPendingLISTests.Caption(), sLine);
    EXPECT_EQ(OpenMessage(), nullptr);
    EXPECT_TRUE(Link().queries.isEmpty());
}

TEST_F(HostQueryFixture, UnreadableOrdersAreSaidAndTheHostIsAskedInstead)
{
    frmWorklistEntry &s = OpenWithLIS(LISMode::HostQuery);
    // Closing the screen's orders store makes the look-up unreadable. In HostQuery mode the screen
    // reports that, then still sends the query for Q1 and shows the wait.
    s.m_objLISTests->Close();

    LeaveAccession(QStringLiteral("Q1"));

    EXPECT_EQ(OpenMessageText(), Text(310));
    EXPECT_EQ(Link().queries, QStringList{QStringLiteral("Q1")});
    EXPECT_TRUE(s.SSpnlLISWait.Visible());
}

// The host is not asked while the LIS screen has paused the link or a query is outstanding.
struct RefusalCase
{
    const char *name;
    // False stands for the LIS screen having paused the link; it is copied into m_bLISActive
    // before the screen opens.
    bool bActive;
    bool bPending;
    // Number of the expected message text. PausedAndPending expects the paused text, so pausing is
    // checked before a pending query.
    qint32 lText;
};

void PrintTo(const RefusalCase &c, std::ostream *out)
{
    *out << c.name;
}

class QueryRefusalTest : public HostQueryFixture, public ::testing::WithParamInterface<RefusalCase>
{};

TEST_P(QueryRefusalTest, TheOperatorIsToldAndTypesOn)
{
    m_bLISActive = GetParam().bActive;
    // Makes the fake link report a query already outstanding.
    Link().pending = GetParam().bPending;
    frmWorklistEntry &s = OpenWithLIS(LISMode::HostQuery);

    LeaveAccession(QStringLiteral("Q1"));

    EXPECT_EQ(OpenMessageText(), Text(GetParam().lText));
    EXPECT_TRUE(Link().queries.isEmpty());
    EXPECT_FALSE(s.SSpnlLISWait.Visible());
    EXPECT_FALSE(s.tmrLISTO.Enabled());
    // After OK the screen is usable again, and the focus moves on to the last name so the operator
    // can type the patient by hand.
    Answer(MsgAnswer::OK);
    EXPECT_TRUE(s.Enabled());
    EXPECT_TRUE(HasFocus(s.txtPatientLast));
}

INSTANTIATE_TEST_SUITE_P(Cases, QueryRefusalTest,
                         ::testing::Values(RefusalCase{"Paused", false, false, 1261},
                                           RefusalCase{"PausedAndPending", false, true, 1261},
                                           RefusalCase{"Pending", true, true, 1262}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(HostQueryFixture, TheWaitEndsWithTheTimeOutAndTheLinkForgetsTheQuery)
{
    frmWorklistEntry &s = OpenWithLIS(LISMode::HostQuery);
    TypeInto(s.txtPatientCupNum, QStringLiteral("12"));
    LeaveAccession(QStringLiteral("Q1"));

    EXPECT_EQ(Link().queries, QStringList{QStringLiteral("Q1")});
    EXPECT_TRUE(s.SSpnlLISWait.Visible());
    EXPECT_EQ(s.SSpnlLISWait.Caption(), Text(1192));
    EXPECT_TRUE(s.tmrLISTO.Enabled());
    // The wait timer runs for 30000 ms, which is 30 s. TimeOut() fires it at once instead of
    // waiting.
    EXPECT_EQ(s.tmrLISTO.Interval(), 30000);
    EXPECT_FALSE(s.Enabled());

    // Firing the timer cancels the query at the link exactly once and reports a failed look-up
    // under the timer's source. The screen is then enabled with the wait hidden.
    const ReportedError error = TimeOut();
    EXPECT_EQ(error.number, WorklistError::LISLookUpError);
    EXPECT_EQ(error.source, QStringLiteral("frmWorklistEntry|tmrLISTO_Timer"));
    EXPECT_EQ(Link().cancels, 1);
    EXPECT_FALSE(Link().pending);
    EXPECT_FALSE(s.SSpnlLISWait.Visible());
    EXPECT_FALSE(s.tmrLISTO.Enabled());
    EXPECT_TRUE(s.Enabled());
    EXPECT_TRUE(HasFocus(s.txtPatientLast));
    // Only cup 12 and accession Q1 remain; every other field is empty.
    EXPECT_EQ(PanelText(WorklistKind::Patient), QStringLiteral("12|1|Q1|||||||"));

    // The host's answer after the time-out finds no query and saves nothing.
    AddOrders(QStringLiteral("Q1"), {QStringLiteral("GLU")});
    Publish(LISEvent::HostOrder, QStringLiteral("Q1"));
    EXPECT_EQ(EntryCount(WorklistKind::Patient), 0);
    EXPECT_EQ(OpenMessage(), nullptr);
    EXPECT_EQ(PanelText(WorklistKind::Patient), QStringLiteral("12|1|Q1|||||||"));
}

TEST_F(HostQueryFixture, AnswersWithoutAQueryOrForAnotherAccessionChangeNothing)
{
    frmWorklistEntry &s = OpenWithLIS(LISMode::HostQuery);
    AddOrders(QStringLiteral("Q1"), {QStringLiteral("GLU")});
    AddOrders(QStringLiteral("Q2"), {QStringLiteral("GLU")});
    TypeInto(s.txtPatientCupNum, QStringLiteral("12"));
    // These answers arrive before any query: all three are ignored, the error included, and the
    // panel keeps only the typed cup.
    Publish(LISEvent::HostOrder, QStringLiteral("Q1"));
    Publish(LISEvent::NoOrder, QStringLiteral("Q1"));
    Publish(LISEvent::QueryError, QueryError(AppErrorNumber(7001)));
    EXPECT_EQ(OpenMessage(), nullptr);
    EXPECT_EQ(PanelText(WorklistKind::Patient), QStringLiteral("12|1||||||||"));

    ClearBox(s.txtPatientCupNum);
    TypeInto(s.txtPatientCupNum, QStringLiteral("13"));
    LeaveAccession(QStringLiteral("Q3"));
    // While Q3 is being asked about, answers naming Q2 are ignored, because the screen matches an
    // answer's accession to the one it asked.
    Publish(LISEvent::HostOrder, QStringLiteral("Q2"));
    Publish(LISEvent::NoOrder, QStringLiteral("Q2"));

    EXPECT_EQ(EntryCount(WorklistKind::Patient), 0);
    EXPECT_EQ(OpenMessage(), nullptr);
    EXPECT_TRUE(s.SSpnlLISWait.Visible()) << "still waiting for the answer about Q3";
}

// The host's order for the accession asked is saved at once with the cup and dilution typed.
struct HostOrderCase
{
    const char *name;
    bool bAutoIncrement;
    // Cup expected after the save: the next number when auto-increment is on, otherwise empty.
    const char *cupAfter;
    // The focus goes to the accession box only with auto-increment, whose next cup is already
    // filled in.
    bool bFocusInAccession;
};

void PrintTo(const HostOrderCase &c, std::ostream *out)
{
    *out << c.name;
}

class HostOrderTest : public HostQueryFixture, public ::testing::WithParamInterface<HostOrderCase>
{};

TEST_P(HostOrderTest, TheEntryIsSavedAndTheNextOneBegins)
{
    SetAutoIncrement(GetParam().bAutoIncrement);
    frmWorklistEntry &s = OpenWithLIS(LISMode::HostQuery);
    TypeInto(s.txtPatientCupNum, QStringLiteral("33"));
    Tick(s.chkPatientDilution);
    // The dilution 2 turns up as the second field of the stored text.
    TypeText(s.txtPatientDilution, QStringLiteral("2"));
    LeaveAccession(QStringLiteral("Q1"));
    // The orders are stored after the query is sent and before the HostOrder event, so the screen
    // reads them only when the answer comes.
    AddOrders(QStringLiteral("Q1"), {QStringLiteral("GLU"), QStringLiteral("NA")});

    Publish(LISEvent::HostOrder, QStringLiteral("Q1"));

    EXPECT_EQ(OpenMessage(), nullptr) << OpenMessageText().toStdString();
    ASSERT_EQ(EntryCount(WorklistKind::Patient), 1);
    // The typed cup and dilution are kept, and the patient fields and physician come from the
    // orders.
    EXPECT_EQ(StoredText(WorklistKind::Patient, LastKey(WorklistKind::Patient)),
              QStringLiteral("33|2|Q1|Roe|Jim|PID-1|1|01/02/1975|Dr Wu|"));
    EXPECT_EQ(s.txtPatientCupNum.Text(), QLatin1String(GetParam().cupAfter));
    EXPECT_EQ(HasFocus(s.txtPatientAccession), GetParam().bFocusInAccession);
    EXPECT_TRUE(s.txtPatientAccession.Text().isEmpty());
    EXPECT_FALSE(s.SSpnlLISWait.Visible());
    EXPECT_TRUE(s.Enabled());
}

INSTANTIATE_TEST_SUITE_P(Cases, HostOrderTest,
                         ::testing::Values(HostOrderCase{"AutoIncrement", true, "34", true},
                                           HostOrderCase{"NoAutoIncrement", false, "", false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(HostQueryFixture, AHostOrderWithoutACupIsRefusedBySaveAndNothingIsWritten)
{
    frmWorklistEntry &s = OpenWithLIS(LISMode::HostQuery);
    LeaveAccession(QStringLiteral("Q1"));
    AddOrders(QStringLiteral("Q1"), {QStringLiteral("GLU")});

    Publish(LISEvent::HostOrder, QStringLiteral("Q1"));

    // Only containment is checked, since the refusal may carry more text around the save's
    // message.
    EXPECT_TRUE(OpenMessageText().contains(Text(476))) << OpenMessageText().toStdString();
    EXPECT_EQ(EntryCount(WorklistKind::Patient), 0);
    EXPECT_EQ(s.txtPatientLast.Text(), QStringLiteral("Roe")) << "the entry stays to be mended";
    EXPECT_TRUE(s.SSpnlPendingLISTests.Visible());
}

// No orders were stored for Q1, so the HostOrder answer has nothing to load and the entry is not
// saved.
TEST_F(HostQueryFixture, AHostOrderThatCannotBeFoundIsSaidAndNothingIsWritten)
{
    frmWorklistEntry &s = OpenWithLIS(LISMode::HostQuery);
    TypeInto(s.txtPatientCupNum, QStringLiteral("33"));
    LeaveAccession(QStringLiteral("Q1"));

    Publish(LISEvent::HostOrder, QStringLiteral("Q1"));

    EXPECT_EQ(OpenMessageText(), Text(1148));
    EXPECT_EQ(EntryCount(WorklistKind::Patient), 0);
}

TEST_F(HostQueryFixture, NoOrderAtTheHostAsksWhetherToGoOnAndSilenceMeansNo)
{
    frmWorklistEntry &s = OpenWithLIS(LISMode::HostQuery);
    TypeInto(s.txtPatientCupNum, QStringLiteral("5"));
    LeaveAccession(QStringLiteral("H1"));
    Publish(LISEvent::NoOrder, QStringLiteral("H1"));
    EXPECT_EQ(OpenMessageText(), Text(1191));
    EXPECT_FALSE(s.SSpnlLISWait.Visible());
    // Yes keeps the entry as typed and moves the focus to the last name for hand entry.
    Answer(MsgAnswer::Yes);
    EXPECT_TRUE(HasFocus(s.txtPatientLast));
    EXPECT_EQ(PanelText(WorklistKind::Patient), QStringLiteral("5|1|H1|||||||"));

    ClearBox(s.txtPatientAccession);
    LeaveAccession(QStringLiteral("H2"));
    Publish(LISEvent::NoOrder, QStringLiteral("H2"));
    frmMessage *box = OpenMessage();
    ASSERT_NE(box, nullptr);
    // The question runs on the entry screen's own time-out, EntryMessageTimeOut.
    EXPECT_EQ(box->tmrMessage.Interval(), EntryMessageTimeOut);
    {
        // As the question's own timer runs it: the answer it gives is its own.
        const QuestionHold::Answering answering(*box);
        emit box->tmrMessage.Elapsed();
    }
    // Answering as the question's timer counts as No: the entry is cleared, accession included,
    // and the focus goes back to the cup.
    DrainEvents();
    EXPECT_EQ(PanelText(WorklistKind::Patient), QStringLiteral("|1||||||||"));
    EXPECT_TRUE(HasFocus(s.txtPatientCupNum));
}

TEST_F(HostQueryFixture, AQueryErrorIsReportedWithItsOwnNumber)
{
    frmWorklistEntry &s = OpenWithLIS(LISMode::HostQuery);
    LeaveAccession(QStringLiteral("Q1"));
    // Declares that this test expects a reported error.
    m_bErrorsExpected = true;

    Publish(LISEvent::QueryError, QueryError(AppErrorNumber(7001)));

    const QList<ReportedError> errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].number, AppErrorNumber(7001));
    // The error keeps the number and source published by the link, with the screen's handler
    // appended after a bar.
    EXPECT_EQ(errors[0].source,
              QStringLiteral("LISLink|frmWorklistEntry::ISubscriber_OnPublisherEvent"));
    EXPECT_FALSE(s.SSpnlLISWait.Visible());
    EXPECT_TRUE(s.Enabled());
    EXPECT_TRUE(HasFocus(s.txtPatientLast));
}

// A look-up that fails is reported under the number of a failed look-up, its trail beginning
// where it failed, and no wait is left behind.
struct FailureCase
{
    const char *name;
    // When false, LISActivity::Provide({}) takes away the LIS screen, so asking whether it is
    // active fails.
    bool bLISProvided;
    // When true, the fake link refuses SendHostQuery.
    bool bLinkRefuses;
    // First segment of the expected error trail: the place where the failure started.
    const char *origin;
};

void PrintTo(const FailureCase &c, std::ostream *out)
{
    *out << c.name;
}

class LookUpFailureTest : public HostQueryFixture, public ::testing::WithParamInterface<FailureCase>
{};

TEST_P(LookUpFailureTest, IsReportedAsAFailedLookUpAndEndsTheWait)
{
    if (!GetParam().bLISProvided)
        LISActivity::Provide({});
    Link().refuse = GetParam().bLinkRefuses;
    frmWorklistEntry &s = OpenWithLIS(LISMode::HostQuery);
    m_bErrorsExpected = true;

    LeaveAccession(QStringLiteral("Q1"));

    const QList<ReportedError> errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].number, WorklistError::LISLookUpError);
    // The trail reads from the innermost call outward: the origin, then PendingLISTests, then the
    // box's validation. The addition stays empty.
    EXPECT_EQ(errors[0].source,
              QLatin1String(GetParam().origin) +
                  QStringLiteral("|frmWorklistEntry::PendingLISTests"
                                 "|frmWorklistEntry::txtPatientAccession_Validate"));
    EXPECT_EQ(errors[0].addition, QString());
    EXPECT_FALSE(s.SSpnlLISWait.Visible());
    EXPECT_FALSE(s.tmrLISTO.Enabled());
    EXPECT_TRUE(s.Enabled());

    // A late answer finds no query outstanding and opens no message.
    Publish(LISEvent::NoOrder, QStringLiteral("Q1"));
    EXPECT_EQ(OpenMessage(), nullptr) << "no query is outstanding";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LookUpFailureTest,
    ::testing::Values(FailureCase{"NoLISScreen", false, false, "LISActivity::LISActive"},
                      FailureCase{"LinkNotOpen", true, true, "LISLink::SendHostQuery"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(HostQueryFixture, AnUnloadedScreenHearsNothingMore)
{
    OpenWithLIS(LISMode::HostQuery);
    LeaveAccession(QStringLiteral("Q1"));
    // Once the screen is closed it no longer hears the channel, so the NoOrder answer asks
    // nothing.
    CloseScreen();
    Publish(LISEvent::NoOrder, QStringLiteral("Q1"));
    EXPECT_EQ(OpenMessage(), nullptr);
}

} // namespace
