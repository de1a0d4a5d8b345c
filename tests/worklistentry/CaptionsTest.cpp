/*
 * Tests the worklist entry screen's captions. Fixed captions come from the texts and the nine
 * patient labels from ConfigEntryLabel rows, read in a fixed order. The tests also check where the
 * entry options stand and that their captions show whole, and that help topics follow the kind and
 * the right click.
 */
#include "WorklistEntryFixture.h"

#include "controls/ControlsTestHelpers.h"
#include "core/frmToolBar.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/store/SqlQuery.h"
#include "support/LabelFits.h"

// Captions, the patient field labels of the laboratory and context help.

using namespace ControlsTest;

namespace {

class CaptionsTest : public WorklistEntryFixture
{
protected:
    // Index n holds the label stored at ConfigEntryLabel_Position n + 1, so position 2 shows at
    // index 1 and position 6 at index 5.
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

// The entry options stand where the design puts them, inside their frame, and each shows its
// whole caption, on two lines where one is too narrow.
TEST_F(CaptionsTest, TheEntryOptionsShowTheirWholeCaptionsInTheirDesignedPlace)
{
    frmWorklistEntry &s = OpenScreen();
    // Each of the three options must sit at left 240 with width 2415, end inside fraEntryOptions,
    // and show its caption whole.
    for (const CheckBox *option : {&s.chkAutoIncrement, &s.chkSkipName, &s.chkSkipDemographics}) {
        SCOPED_TRACE(option->Name().toStdString());
        EXPECT_EQ(option->Left(), 240);
        EXPECT_EQ(option->Width(), 2415);
        EXPECT_LE(option->Left() + option->Width(), s.fraEntryOptions.Width());
        ExpectShowsWhole(*option);
    }
    EXPECT_EQ(s.chkSkipDemographics.Caption(), Text(514));
}

TEST_F(CaptionsTest, MissingPatientLabelsShowTheGeneralTextOrNothing)
{
    SqlQuery(database(), QStringLiteral("DELETE FROM ConfigEntryLabel"
                                        " WHERE ConfigEntryLabel_Position = 6"))
        .exec();
    OpenScreen();
    // Other rows remain, so the missing position 6 gives an empty label rather than the general
    // text.
    EXPECT_EQ(PatientLabels()[5], QString()) << "a missing key gives an empty label";
    EXPECT_EQ(PatientLabels()[4], QStringLiteral("Patient ID"));
    // Closed so that the next OpenScreen reads the table afresh.
    CloseScreen();

    SqlQuery(database(), QStringLiteral("DELETE FROM ConfigEntryLabel")).exec();
    OpenScreen();
    // Only once the table is empty do all nine labels show Text(1104).
    EXPECT_EQ(PatientLabels(), QStringList(9, Text(1104)));
}

TEST_F(CaptionsTest, TheHelpTopicFollowsTheKindAndTheRightClick)
{
    frmWorklistEntry &s = OpenScreen();
    CommonDialog &help = DefaultInstance<frmToolBar>().cdlHelp;
    // The help context follows the kind chosen: 6 for the patient kind shown first, 7 for
    // adjustors.
    EXPECT_EQ(help.HelpContext(), 6);
    ChooseKind(WorklistKind::Adjustor);
    EXPECT_EQ(help.HelpContext(), 7);
    ChooseKind(WorklistKind::Patient);

    Menu &topic = DefaultInstance<frmToolBar>().mnuHelp;
    // Cleared so that the 72 seen afterwards can only come from the right click.
    topic.setHelpContextID(0);
    ClickOn(s.chkSkipDemographics, Qt::RightButton);
    EXPECT_EQ(topic.HelpContextID(), 72);
    ClickOn(s.lblPatientMain, Qt::RightButton);
    EXPECT_EQ(topic.HelpContextID(), 72) << "a label has no help of its own";
    // Ticked so the dilution box is enabled and takes the right click.
    Tick(s.chkPatientDilution);
    ClickOn(s.txtPatientDilution, Qt::RightButton);
    EXPECT_EQ(topic.HelpContextID(), 4);
    EXPECT_TRUE(s.txtPatientDilution.Enabled());
}

} // namespace
