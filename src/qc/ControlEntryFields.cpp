/*
 * Holds the entry boxes' helpers. Validate checks that every field is present, that the level
 * values pass the test's rule scheme and that the level number is free. It stops at the first
 * failure with a single warning and returns false, so the caller does not save. The number boxes
 * filter keys, and the test and level pickers are filled from the database and the current lists.
 * EndPickers closes every picker at once.
 */
#include "qc/frmControlEntry.h"

#include "components/QCData.h"
#include "dialogs/frmMessage.h"
#include "platform/controls/Beep.h"
#include "platform/controls/Colors.h"
#include "platform/controls/VbError.h"
#include "qc/ControlActionSteps.h"
#include "qc/ControlCascadeSteps.h"
#include "qc/ControlEntryTrail.h"
#include "qc/ControlLevelChecks.h"
#include "qc/QCFieldRules.h"
#include "qc/QCQuestions.h"

// The entry boxes: what entering them marks, the key filter of the number boxes, the presence
// rules of a save, the test and level pickers, the date picker's opening and the delete
// question.

namespace {

constexpr qint32 WarningHeading = 549;
constexpr qint32 LevelTakenText = 5803;
// Bevel values: free buttons are raised and taken level buttons are inset.
constexpr qint16 Raised = 2;
constexpr qint16 Inset = 1;
constexpr OleColor TakenColor = 0x80FFFF;

// Picker buttons are reused between openings, so each is set back to its free look before it is
// filled.
void ShowFree(SSPanel &button)
{
    button.setEnabled(true);
    button.setBevelOuter(Raised);
    button.setBackColor(vbButtonFace);
}

} // namespace

bool frmControlEntry::Validate()
{
    return PassOn("Validate", [this] {
        // With no chosen level the text is empty, and it goes to the presence check like any other
        // empty field.
        const QString sLevel = lstEditLevel.ListCount() > 0 ? lstEditLevel.List(0) : QString();
        const ControlEntryFields fields{txtIDName.Text(),
                                        txtIDLot.Text(),
                                        txtIDExpiration.Text(),
                                        txtIDTest.Text(),
                                        sLevel,
                                        txtMean.Text(),
                                        txtSD.Text(),
                                        txtSDMultiplier.Text(),
                                        txtLowLimit.Text(),
                                        txtHighLimit.Text()};
        // All missing fields are gathered into one warning, named by their texts, rather than one
        // warning per field.
        const QList<qint32> missing = MissingFieldTexts(fields);
        if (!missing.isEmpty()) {
            QStringList names;
            for (const qint32 lText : missing)
                names.append(QCText(lText));
            DisplayWarning(MissingFieldsWarning(QCText(WarningHeading), names));
            return false;
        }
        // The limits and the SD are passed as the targets behind their shown texts; the rule
        // scheme comes from the test id in txtIDTest's tag.
        const qint32 lRefusal =
            LevelValuesRefusal(ShownTarget(ShownTargets::LowLimit),
                               ShownTarget(ShownTargets::HighLimit), ShownTarget(ShownTargets::SD),
                               RuleSchemeOf(*m_objQCDEFactory, txtIDTest.Tag().toInt()));
        if (lRefusal != 0) {
            // The refusal is a text id whose text receives the level number as its argument.
            DisplayWarning(QCText(lRefusal).arg(LevelOfEntry(sLevel)));
            return false;
        }
        // The row being edited keeps its own number.
        const qint32 lEditedID =
            m_action.editMode == ControlActionSteps::Edit && !m_objLevelsCollab->Eof()
                ? m_objLevelsCollab->LevelID()
                : 0;
        // Only modes for which ChecksLevelTaken holds compare the number with the link's levels;
        // lEditedID lets the edited row keep its own number without counting as taken.
        if (ControlCascadeSteps::ChecksLevelTaken(m_action.editMode) &&
            ControlCascadeSteps::LevelNumberTaken(LevelsOfLink(*m_objQCDEFactory, ChosenLinkID()),
                                                  LevelOfEntry(sLevel), lEditedID)) {
            DisplayWarning(QCText(LevelTakenText).arg(LevelOfEntry(sLevel)));
            return false;
        }
        return true;
    });
}

void frmControlEntry::EnteredBox(TextBox &box, bool &bFlag)
{
    // Sets the caller's flag and selects the whole text, so that typing replaces it.
    bFlag = true;
    box.setSelStart(0);
    box.setSelLength(box.Text().size());
}

void frmControlEntry::LevelDataKeyPress(TextBox &box, qint16 &KeyAscii)
{
    // Every key marks the level data as changed, even a key that is then refused.
    m_action.changes.levelDataChanged = true;
    if (!NumberKeyAllowed(KeyAscii, box.Text(), m_nNumberFormat)) {
        // Setting KeyAscii to 0 swallows the key.
        KeyAscii = 0;
        Beep();
    }
}

void frmControlEntry::OpenCalendar()
{
    m_nCalendarTarget = 0;
    KrovelCalendar1.setVisible(true);
    KrovelCalendar1.ZOrder(0);
    EnableCalendarNeighbours(false);
}

void frmControlEntry::DisplayTestPanel()
{
    PassOn("DisplayTestPanel", [this] {
        // Every button is hidden and reset first, so no button from an earlier opening still shows
        // an old test.
        for (SSPanel &button : SSpnlControlTests) {
            button.setVisible(false);
            ShowFree(button);
        }
        const QStringList lotTests = cboControlTest.Items();
        m_objTestsCollab->FetchAll();
        qint16 nNext = 0;
        for (m_objTestsCollab->MoveFirst(); !m_objTestsCollab->Eof();
             m_objTestsCollab->MoveNext()) {
            const QString sTest = m_objTestsCollab->TestName();
            // TestOffered decides from the test name, the tests already on the lot and the edit
            // mode.
            if (!ControlCascadeSteps::TestOffered(sTest, lotTests, m_action.editMode))
                continue;
            // More offered tests than buttons raises an error rather than filling any button
            // twice.
            if (nNext > SSpnlControlTests.UBound())
                RaiseVbError(VbError::ControlArrayElementMissing,
                             QStringLiteral("more tests than test buttons"));
            SSPanel &button = SSpnlControlTests[nNext++];
            button.setCaption(sTest);
            button.setTag(QString::number(m_objTestsCollab->TestID()));
            button.setVisible(true);
        }
        m_objTestsCollab->MoveFirst();
        SSpnlControlTest.setVisible(true);
        SSpnlControlTest.ZOrder(0);
    });
}

void frmControlEntry::LevelSelectSetup()
{
    PassOn("LevelSelectSetup", [this] {
        const QStringList levels = lstLevel.Items();
        for (SSPanel &button : SSpnlControlLevels) {
            ShowFree(button);
            // The caption is the level number set in LayOutControls. A taken number is drawn inset
            // and coloured and is disabled, and SSpnlControlLevels_Click ignores disabled buttons.
            if (ControlCascadeSteps::LevelButtonTaken(button.Caption(), levels)) {
                button.setBevelOuter(Inset);
                button.setBackColor(TakenColor);
                button.setEnabled(false);
            }
        }
        SSpnlControlLevel.setVisible(true);
        SSpnlControlLevel.ZOrder(0);
    });
}

void frmControlEntry::EndPickers()
{
    SSpnlControlLevel.setVisible(false);
    SSpnlControlTest.setVisible(false);
    // Cancelling the calendar also re-enables its neighbours, so this is done only while the
    // calendar is showing.
    if (KrovelCalendar1.Visible())
        KrovelCalendar1_Cancel();
}

void frmControlEntry::DeleteControl()
{
    PassOn("DeleteControl", [this] {
        if (m_bNoControls) {
            DisplayEmptyDatabaseMessage();
            return;
        }
        // The default answer is No, so accepting the box's default keeps the data.
        DisplayMessageBox(QCQuestion::DeleteAll, QCText(QCTexts::DeleteAll), MsgButtons::YesNo,
                          MsgIcon::Exclamation, 0, MsgAnswer::No);
    });
}
