/*
 * Carries out the four actions the panels start and the deletes. Each step asks ControlActionSteps
 * what to do, starts pending rows in the controls, tests and levels collaborators, and sets the
 * ControlChanges flags that a later save writes. Questions go through a single message box:
 * m_nQuestion records which one is up, and the answer comes back through
 * m_frmMessage_ButtonPressed. Deletes run in one transaction. A lot the store refuses to remove is
 * made inactive instead. Each step runs inside a PassOn, PassOnBar or Reported wrapper under its
 * own name.
 */
#include "qc/frmControlEntry.h"

#include "components/QCData.h"
#include "dialogs/frmMessage.h"
#include "qc/ControlActionSteps.h"
#include "qc/ControlEntryTrail.h"
#include "qc/QCFieldRules.h"
#include "qc/QCQuestions.h"
#include "qc/WriteInOneTransaction.h"
#include "session/ScreenHelpers.h"

// The four actions (Edit, Add control, Add test, Add level), the deletes with their fallback
// of making a lot that is in use inactive, the message boxes and the write transaction.

namespace {

// Unanswered, the question whether the shown level goes answers No: nothing is deleted. A Yes
// pressed as it closes is not passed to the action panel beneath it (a click belongs to the
// window its press began in).
constexpr qint32 DeleteLevelTimeOut = 5000;

} // namespace

void frmControlEntry::SSpnlAction_Click(qint16 Index)
{
    Reported(*this, "SSpnlAction_Click", [this, Index] {
        // An action is under way while any panel is drawn inset. Starting one insets and enables
        // only the chosen panel, so no other panel can start until the panels are reset.
        bool bActionUnderWay = false;
        for (const SSPanel &panel : SSpnlAction)
            bActionUnderWay = bActionUnderWay || panel.BevelOuter() == ssInsetBevel;
        switch (ControlActionSteps::StartOf(Index, m_bNoControls, bActionUnderWay)) {
        case ControlActionSteps::Start::EmptyDatabase:
            DisplayEmptyDatabaseMessage();
            return;
        case ControlActionSteps::Start::Busy:
            return;
        case ControlActionSteps::Start::Run:
            break;
        }
        for (SSPanel &panel : SSpnlAction) {
            const bool bChosen = panel.Index() == Index;
            panel.ShowChosen(bChosen);
            panel.setEnabled(bChosen);
        }
        // With lots in the store, the boxes are backed up first, and the identification boxes take
        // the chosen name, lot and test; the test box's Tag keeps the test's key.
        if (!m_bNoControls) {
            BackUpControlData();
            txtIDName.setText(cboControlName.Text());
            txtIDLot.setText(cboControlLot.Text());
            txtIDTest.setText(cboControlTest.Text());
            txtIDTest.setTag(QString::number(m_objTestsControlsCollab->TestID()));
        }
        // The action comes from the panel's Tag, set from ActionPanels in InitializeCaptions, not
        // from Index. An unknown Tag returns before the help topic is updated.
        switch (SSpnlAction[Index].Tag().toInt()) {
        case ControlActionSteps::Edit:
            m_action.editMode = ControlActionSteps::Edit;
            SScmdDeleteCancel.setCaption(QCText(QCTexts::CancelEdit));
            EditControl();
            lstEditLevel.Clear();
            // The edit list holds just the level that was shown, the one being edited.
            lstEditLevel.AddItem(lstLevel.Text());
            ShowLevelList(false);
            txtIDName.SetFocus();
            break;
        case ControlActionSteps::AddControl:
            m_action.editMode = ControlActionSteps::AddControl;
            SScmdDeleteCancel.setCaption(QCText(QCTexts::CancelAdd));
            ShowLevelList(false);
            lstLevel.Clear();
            // AddControlSetup also runs AddTestSetup, and that runs AddNewLevel, so a new lot
            // starts with a new test and a new level.
            AddControlSetup();
            txtIDName.SetFocus();
            break;
        case ControlActionSteps::AddTest:
            m_action.editMode = ControlActionSteps::AddTest;
            SScmdDeleteCancel.setCaption(QCText(QCTexts::CancelAdd));
            lstLevel.Clear();
            AddTestSetup();
            DisplayTestPanel();
            txtIDTest.setVisible(true);
            cboControlTest.setVisible(false);
            ShowLevelList(false);
            SetChoiceListsOpen(false);
            break;
        case ControlActionSteps::AddLevel:
            // editMode is not set here: AddLevelSetup sets it only when the test has room for
            // another level, and otherwise shows the four-level notice.
            SScmdDeleteCancel.setCaption(QCText(QCTexts::CancelAdd));
            txtIDTest.setText(cboControlTest.Text());
            AddLevelSetup();
            ShowLevelList(false);
            SetChoiceListsOpen(false);
            break;
        default:
            return;
        }
        // Runs after the mode is set, so the help follows the new action's panel.
        UpdateHelpContext();
    });
}

void frmControlEntry::EditControl()
{
    PassOn("EditControl", [this] {
        SetIdentificationEditable(true);
        SetLevelDataEditable(true);
    });
}

void frmControlEntry::AddControlSetup()
{
    PassOn("AddControlSetup", [this] {
        m_action.changes.controlAdded = true;
        EditControl();
        // AddNew starts a pending row in the collaborator, and DropPendingRows cancels it again.
        m_objControlsCollab->AddNew();
        ClearControlInfo();
        AddTestSetup();
    });
}

void frmControlEntry::AddTestSetup()
{
    PassOn("AddTestSetup", [this] {
        m_objTestsControlsCollab->AddNew();
        AddNewLevel();
        ClearTestInfo();
        lstLevel.Clear();
        m_action.changes.testAdded = true;
    });
}

void frmControlEntry::AddNewLevel()
{
    PassOn("AddNewLevel", [this] {
        m_objLevelsCollab->AddNew();
        SetLevelDataEditable(true);
        ClearLevelData();
        m_action.changes.levelAdded = true;
    });
}

void frmControlEntry::AddLevelSetup()
{
    PassOn("AddLevelSetup", [this] {
        lstEditLevel.Clear();
        // ListCount is the shown test's level count. With MaxLevels 4, a test that already has 4
        // levels gets the notice instead of a new row.
        if (ControlActionSteps::LevelFits(lstLevel.ListCount())) {
            m_action.editMode = ControlActionSteps::AddLevel;
            AddNewLevel();
            LevelSelectSetup();
            ClearLevelData();
            return;
        }
        DisplayMessageBox(QCQuestion::FourLevels, QCText(QCTexts::FourLevels), MsgButtons::OK,
                          MsgIcon::Critical, 0, MsgAnswer::OK);
    });
}

void frmControlEntry::AddLotSetup()
{
    PassOn("AddLotSetup", [this] {
        // Starts new rows in all three collaborators and marks all three as added without clearing
        // any box, so the values on screen are what gets stored.
        m_objControlsCollab->AddNew();
        m_objTestsControlsCollab->AddNew();
        m_objLevelsCollab->AddNew();
        m_action.changes.controlAdded = true;
        m_action.changes.testAdded = true;
        m_action.changes.levelAdded = true;
    });
}

void frmControlEntry::ControlDeleteAll()
{
    PassOn("ControlDeleteAll", [this] {
        // The test picker's count serves as the lot's test count: 1 removes the lot, more removes
        // only the shown test's link.
        ProcessDeleteMethod(ControlActionSteps::DeleteAllMethod(cboControlTest.ListCount()));
    });
}

void frmControlEntry::ControlDeleteCurrentLevelQuery()
{
    PassOn("ControlDeleteCurrentLevelQuery", [this] {
        // The Yes answer reaches ControlDeleteCurrentLevel only later, through the box's
        // ButtonPressed handler.
        DisplayMessageBox(QCQuestion::DeleteLevel, QCText(QCTexts::DeleteLevel), MsgButtons::YesNo,
                          MsgIcon::Exclamation, DeleteLevelTimeOut, MsgAnswer::No);
    });
}

void frmControlEntry::ControlDeleteCurrentLevel()
{
    PassOn("ControlDeleteCurrentLevel", [this] {
        ProcessDeleteMethod(ControlActionSteps::DeleteLevelMethod(lstLevel.ListCount(),
                                                                  cboControlTest.ListCount()));
    });
}

void frmControlEntry::ProcessDeleteMethod(qint16 nMethod)
{
    PassOn("ProcessDeleteMethod", [this, nMethod] {
        using namespace ControlActionSteps;
        // nMethod arrives as a qint16 and is taken back as a DeleteMethod, whose values are 0 to
        // 2.
        const auto method = static_cast<DeleteMethod>(nMethod);
        // A lot or a link goes with what belongs to it (the store cascades), in one transaction.
        try {
            WriteInOneTransaction(*m_objQCDEFactory, [&] {
                switch (method) {
                case DeleteShownLevel:
                    m_objLevelsCollab->Delete();
                    break;
                case DeleteShownLink:
                    // The link is fetched from the chosen lot and link IDs first, so Delete acts
                    // on that link.
                    m_objTestsControlsCollab->FetchLinkOfLot(ChosenLotID(), ChosenLinkID());
                    m_objTestsControlsCollab->Delete();
                    break;
                default:
                    m_objControlsCollab->Delete();
                    break;
                }
            });
        } catch (const ComError &error) {
            // Only a refused lot delete is caught and turned into making the lot inactive, with
            // none of the reloads below. Any other error is rethrown to the wrapper.
            if (!InactivatesInstead(method, error.number()))
                throw;
            InactivateControl();
            return;
        }
        ClearLevelData();
        // Example: a deleted level keeps the test and identification boxes and reloads the test; a
        // link clears the test box and reloads the lot; a lot clears all three and reloads the
        // names.
        const AfterDelete after = AfterDeleteOf(method);
        if (after.clearTest)
            txtIDTest.setText(QString());
        if (after.clearIdentification) {
            txtIDSource.setText(QString());
            txtIDExpiration.setText(QString());
        }
        switch (after.reload) {
        case Reload::Test:
            cboControlTest_Click();
            break;
        case Reload::Lot:
            cboControlLot_Click();
            break;
        case Reload::Names:
            LoadControlNames();
            break;
        }
    });
}

void frmControlEntry::InactivateControl()
{
    PassOnBar("InactivateControl", [this] {
        // The lot is fetched again by its ID, marked inactive, and written with Update. Then its
        // boxes are cleared and the name list is reloaded.
        m_objControlsCollab->FetchLot(ChosenLotID());
        m_objControlsCollab->SetActive(false);
        m_objControlsCollab->Update();
        for (TextBox *box : {&txtIDTest, &txtIDSource, &txtIDExpiration})
            box->setText(QString());
        ClearLevelData();
        LoadControlNames();
    });
}

void frmControlEntry::DisplayMessageBox(qint32 nQuestion, const QString &sMessage, qint32 nButtons,
                                        qint32 nIcon, qint32 lTimerInterval,
                                        qint32 nDefault_Response)
{
    // The other forms stay disabled while a box is up. The previous box is disconnected before it
    // is released, so a late press from it cannot arrive carrying the new question's code.
    EnableForms(false);
    if (m_frmMessage)
        disconnect(m_frmMessage, nullptr, this, nullptr);
    ReleaseForm(m_frmMessage);
    // Set before Display so that an answer, even an immediate one, is matched to this question.
    m_nQuestion = nQuestion;
    m_frmMessage = new frmMessage;
    connect(m_frmMessage, &frmMessage::ButtonPressed, this,
            &frmControlEntry::m_frmMessage_ButtonPressed);
    try {
        m_frmMessage->Display(sMessage, nButtons, nIcon, QString(), false, lTimerInterval,
                              nDefault_Response);
    } catch (const ComError &) {
        // The box refused the call and is gone: no question is up.
        m_frmMessage.clear();
        m_nQuestion = QCQuestion::None;
        EnableForms(true);
        // The error goes to the caller after the form is back to having no question up.
        throw;
    }
}

void frmControlEntry::DisplayEmptyDatabaseMessage()
{
    DisplayMessageBox(QCQuestion::EmptyDatabase, QCText(QCTexts::EmptyDatabase), MsgButtons::OK,
                      MsgIcon::Exclamation, 0, MsgAnswer::OK);
}

void frmControlEntry::ResetChangeFlags()
{
    // Only the pending flag and the change flags are cleared; editMode stays for the caller to
    // end.
    m_action.EndChanges();
}

void frmControlEntry::ShowLevelList(bool bShow)
{
    // Exactly one level list shows at a time: lstLevel while browsing, lstEditLevel during an
    // action.
    lstLevel.setVisible(bShow);
    lstEditLevel.setVisible(!bShow);
}

void frmControlEntry::DropPendingRows()
{
    // Pending new rows and unstored changes alike: the shown rows stay as they are stored.
    m_objControlsCollab->CancelUpdate();
    m_objTestsControlsCollab->CancelUpdate();
    m_objLevelsCollab->CancelUpdate();
}
