/*
 * Tests the worklist entry screen. They cover captions taken from the texts and from
 * ConfigEntryLabel, help topics chosen by kind and by right click, and what the screen does with
 * events published on a channel it subscribes to. CaptionsTest reads the nine patient labels in a
 * fixed order. LISEventsTest opens the screen subscribed to a fresh channel and drains events
 * after each publish, so the handlers have run before anything is checked.
 */
#include "WorklistEntryFixture.h"

#include "components/ComponentRegistry.h"
#include "components/ErrorMonitor.h"
#include "controls/ControlsTestHelpers.h"
#include "core/frmToolBar.h"
#include "dialogs/frmMessage.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/store/SqlQuery.h"

// Captions, the patient field labels of the laboratory, context help, and the answers of the
// LIS host that arrive on the LIS data channel.

using namespace ControlsTest;

namespace {

class CaptionsTest : public WorklistEntryFixture
{
protected:
    // Index n holds the label of ConfigEntryLabel_Position n + 1: the row at position 2 shows at
    // index 1, and a deleted position 6 empties index 5.
    QStringList PatientLabels() const
    {
        const frmWorklistEntry &s = Screen();
        QStringList labels;
        for (const Label *label : {&s.lblPatientSample, &s.lblPatientAccession, &s.lblPatientLast,
                                   &s.lblPatientFirst, &s.lblPatientID, &s.lblPatientSex,
                                   &s.lblPatientBirth, &s.lblPatientDoctor, &s.lblPatientComments})
            labels.append(label->Caption());
        return labels;
    }
};

TEST_F(CaptionsTest, CaptionsComeFromTheTextsAndPatientLabelsFromTheLaboratory)
{
    // Changed before OpenScreen, so the labels read afterwards show the new text.
    SqlQuery(database(), QStringLiteral("UPDATE ConfigEntryLabel SET ConfigEntryLabel_Label ="
                                        " 'Lab No.' WHERE ConfigEntryLabel_Position = 2"))
        .exec();
    frmWorklistEntry &s = OpenScreen();
    EXPECT_EQ(s.lblWorklist.Caption(), Text(1152));
    EXPECT_EQ(s.SScmdChoice[1].Caption(), Text(1155));
    EXPECT_EQ(s.SScmdChoice[2].Caption(), Text(1154));
    EXPECT_EQ(s.SScmdSave.Caption(), Text(28));
    EXPECT_EQ(s.lblDSCRHeaderLabels[3].Caption(), Text(568));
    EXPECT_EQ(s.fraWorklist[0].Caption(), QString());
    EXPECT_EQ(PatientLabels()[1], QStringLiteral("Lab No."));
    EXPECT_EQ(PatientLabels()[8], QStringLiteral("Comments"));
}

TEST_F(CaptionsTest, MissingPatientLabelsShowTheGeneralTextOrNothing)
{
    // While other rows remain, a missing position leaves its label empty. Only once the table is
    // empty does every label fall back to Text(1104).
    SqlQuery(database(), QStringLiteral("DELETE FROM ConfigEntryLabel"
                                        " WHERE ConfigEntryLabel_Position = 6"))
        .exec();
    OpenScreen();
    EXPECT_EQ(PatientLabels()[5], QString()) << "a missing key gives an empty label";
    EXPECT_EQ(PatientLabels()[4], QStringLiteral("Patient ID"));
    // Closed so that the next OpenScreen reads the emptied table afresh.
    CloseScreen();

    SqlQuery(database(), QStringLiteral("DELETE FROM ConfigEntryLabel")).exec();
    OpenScreen();
    EXPECT_EQ(PatientLabels(), QStringList(9, Text(1104)));
}

TEST_F(CaptionsTest, TheHelpTopicFollowsTheKindAndTheRightClick)
{
    frmWorklistEntry &s = OpenScreen();
    CommonDialog &help = DefaultInstance<frmToolBar>().cdlHelp;
    EXPECT_EQ(help.HelpContext(), 6);
    ChooseKind(WorklistKind::Adjustor);
    EXPECT_EQ(help.HelpContext(), 7);
    ChooseKind(WorklistKind::Patient);

    Menu &topic = DefaultInstance<frmToolBar>().mnuHelp;
    // Cleared first, so the 72 seen afterwards can only come from the right click.
    topic.setHelpContextID(0);
    ClickOn(s.chkSkipDemographics, Qt::RightButton);
    EXPECT_EQ(topic.HelpContextID(), 72);
    ClickOn(s.lblPatientMain, Qt::RightButton);
    EXPECT_EQ(topic.HelpContextID(), 72) << "a label has no help of its own";
    // Ticked so the dilution box is enabled and can take the right click.
    Tick(s.chkPatientDilution);
    ClickOn(s.txtPatientDilution, Qt::RightButton);
    EXPECT_EQ(topic.HelpContextID(), 4);
    EXPECT_TRUE(s.txtPatientDilution.Enabled());
}

class LISEventsTest : public WorklistEntryFixture
{
protected:
    void SetUp() override
    {
        WorklistEntryFixture::SetUp();
        // Lets the cup box advance after a save; the host order test expects 33 to become 34.
        SetAutoIncrement(true);
        m_channel = New<EventChannelFactory>()->GetChannel(5, true, 60);
        OpenScreen().SetupSubscriber(m_channel);
    }

    void Publish(qint32 lEvent, const QVariant &vData = {})
    {
        m_channel->Publish(lEvent, vData);
        DrainEvents();
    }

    std::shared_ptr<EventChannel> m_channel;
};

TEST_F(LISEventsTest, NoOrderAtTheHostAsksWhetherToGoOn)
{
    frmWorklistEntry &s = Screen();
    EnterPatient(QStringLiteral("5"), QStringLiteral("H1"));
    // Event 6 asks whether to go on. Yes keeps the typed cup and accession and moves to the last
    // name; No empties the panel and returns to the cup box.
    Publish(6);
    EXPECT_EQ(OpenMessageText(), Text(1191));
    Answer(MsgAnswer::Yes);
    EXPECT_TRUE(HasFocus(s.txtPatientLast));
    EXPECT_EQ(s.txtPatientAccession.Text(), QStringLiteral("H1"));

    Publish(6);
    Answer(MsgAnswer::No);
    EXPECT_EQ(PanelText(WorklistKind::Patient), QStringLiteral("|1||||||||"));
    EXPECT_TRUE(HasFocus(s.txtPatientCupNum));
}

TEST_F(LISEventsTest, AQueryErrorIsReportedWithItsOwnNumber)
{
    // Set before publishing, because event 7 makes the screen report the error it carries.
    m_bErrorsExpected = true;
    ErrorRecord error;
    error.Number = AppErrorNumber(7001);
    error.Source = QStringLiteral("LISLink");
    Publish(7, error.ToVariant());
    const QList<ReportedError> errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].number, AppErrorNumber(7001));
    // The reported source is the carried source, followed by | and the handler that reported it.
    EXPECT_EQ(errors[0].source,
              QStringLiteral("LISLink|frmWorklistEntry::ISubscriber_OnPublisherEvent"));
}

TEST_F(LISEventsTest, AHostOrderIsSavedAtOnceWithTheCupAndDilutionTyped)
{
    frmWorklistEntry &s = Screen();
    const qint32 order = StorePatient(0, QStringLiteral("H2"), QStringLiteral("Host"));
    TypeInto(s.txtPatientCupNum, QStringLiteral("33"));
    Tick(s.chkPatientDilution);
    TypeText(s.txtPatientDilution, QStringLiteral("2"));
    TypeInto(s.txtPatientAccession, QStringLiteral("H2"));

    // Event 5 carries the key of a stored order. That order is saved at once with the cup and
    // dilution typed on the screen, and no message appears.
    Publish(5, order);
    EXPECT_EQ(OpenMessage(), nullptr) << OpenMessageText().toStdString();
    EXPECT_EQ(StoredText(WorklistKind::Patient, order), QStringLiteral("33|2|H2|Host|||0|||"));
    EXPECT_EQ(s.txtPatientCupNum.Text(), QStringLiteral("34"));
    EXPECT_TRUE(HasFocus(s.txtPatientAccession));
}

TEST_F(LISEventsTest, AnUnloadedScreenHearsNothingMore)
{
    CloseScreen();
    // After CloseScreen the same event brings up no message.
    Publish(6);
    EXPECT_EQ(OpenMessage(), nullptr);
}

} // namespace
