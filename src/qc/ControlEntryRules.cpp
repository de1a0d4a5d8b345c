/*
 * Keeps each test's automated-QC rule scheme and controls per run, and the level's use-for-QC box.
 * The test list is filled from the rules record object, and choosing a test fetches its rule and
 * shows it. The shown values are then backed up, so that a cancel can reload them and a save can
 * compare against them. A save with an unchanged scheme writes at once; a changed scheme only puts
 * a yes/no question. UpdateQCRule writes the rule and, when the scheme turns on or off, every
 * level's flag in one transaction, then logs the change and takes a new backup.
 */
#include "qc/frmControlEntry.h"

#include "components/ComponentRegistry.h"
#include "components/QCData.h"
#include "components/Session.h"
#include "dialogs/frmMessage.h"
#include "qc/ControlEntryTrail.h"
#include "qc/QCFieldRules.h"
#include "qc/QCQuestions.h"
#include "qc/WriteInOneTransaction.h"
#include "session/ErrorReporting.h"

// The rules tab: each test's automated-QC scheme and controls per run, and the level's
// use-for-automated-QC box on the first tab, which a change of scheme rewrites on every level of
// the test.

namespace {

// These are the only counts offered, and LoadQCRuleInfo matches a stored count against their
// texts.
const qint32 ControlsPerRun[] = {2, 3, 4, 6};
// Kinds of test that take no automated QC.
const qint16 NoQCAssayTypes[] = {0, 8, 9};
constexpr qint32 QuestionTimeOut = 15000;
// UpdateQCRule writes QCStateChosen for any scheme other than 0 and QCStateNone for scheme 0.
constexpr qint32 QCStateChosen = 2;
constexpr qint32 QCStateNone = 0;
// Buttons 1, 2 and 3 are tested before 0, so ChosenRuleScheme gives 0 only when no other button is
// set.
constexpr qint16 ButtonsInTestedOrder[] = {1, 2, 3, 0};

// A plain linear search over the three kinds.
bool TakesNoQC(qint16 nAssayType)
{
    return std::find(std::begin(NoQCAssayTypes), std::end(NoQCAssayTypes), nAssayType) !=
           std::end(NoQCAssayTypes);
}

// Each number is looked up in the session's string table and the texts are joined by JoinedTexts
// with two spaces, so {a, b} gives "A  B".
QString Texts(std::initializer_list<qint32> numbers)
{
    QStringList texts;
    for (const qint32 lNumber : numbers)
        texts.append(QCText(lNumber));
    return JoinedTexts(texts);
}

} // namespace

void frmControlEntry::LoadNumControls()
{
    cboNumControls.Clear();
    for (const qint32 nCount : ControlsPerRun)
        cboNumControls.AddItem(QString::number(nCount));
    // The first count, 2, is chosen until a test's stored count is shown.
    cboNumControls.setListIndex(0);
}

void frmControlEntry::LoadQCRuleTests()
{
    PassOnBar("LoadQCRuleTests", [this] {
        cboTestNames.Clear();
        // Every rules row is fetched, and kinds of test without QC are skipped below.
        m_objRulesCollab->FetchAll();
        for (m_objRulesCollab->MoveFirst(); !m_objRulesCollab->Eof();
             m_objRulesCollab->MoveNext()) {
            if (TakesNoQC(m_objRulesCollab->AssayType()))
                continue;
            cboTestNames.AddItem(m_objRulesCollab->TestName());
            // The test id is kept as item data, so that cboTestNames_Click can fetch the row by id
            // rather than by name.
            cboTestNames.setItemData(cboTestNames.NewIndex(), m_objRulesCollab->TestID());
        }
        if (cboTestNames.ListCount() > 0)
            cboTestNames.setListIndex(0);
    });
}

void frmControlEntry::cboTestNames_Click()
{
    Reported(*this, "cboTestNames_Click", [this] {
        // The index is -1 when nothing is chosen, for example on an empty list, and then nothing
        // is fetched.
        if (cboTestNames.ListIndex() < 0)
            return;
        m_objRulesCollab->Fetch(cboTestNames.ItemData(cboTestNames.ListIndex()));
        LoadQCRuleInfo();
    });
}

void frmControlEntry::LoadQCRuleInfo()
{
    PassOnBar("LoadQCRuleInfo", [this] {
        const qint32 nRule = m_objRulesCollab->QCRule();
        const qint32 nCount = m_objRulesCollab->NumControls();
        // A stored count the list does not offer chooses nothing, so that no count of the test
        // shown before can be written for this one.
        qint32 nChoice = -1;
        // The loop stops at the first entry whose number equals the stored count.
        for (qint32 i = 0; i < cboNumControls.ListCount() && nChoice < 0; ++i) {
            if (cboNumControls.List(i).toInt() == nCount)
                nChoice = i;
        }
        cboNumControls.setListIndex(nChoice);
        optRule[static_cast<qint16>(nRule)].setValue(true);
        // The handler is called directly, so that m_nRuleScheme and the count list's visibility
        // follow the stored rule.
        optRule_Click(static_cast<qint16>(nRule));
        // The backup is taken after the stored values are shown, so a later save compares against
        // the stored scheme and a cancel returns to it.
        BackUpRulesData();
    });
}

void frmControlEntry::optRule_Click(qint16 Index)
{
    m_nRuleScheme = Index;
    // The count list is shown only for schemes 2 and 3.
    const bool bCount = Index == 2 || Index == 3;
    lblNumControl.setVisible(bCount);
    cboNumControls.setVisible(bCount);
}

qint32 frmControlEntry::ChosenRuleScheme() const
{
    for (const qint16 nButton : ButtonsInTestedOrder) {
        if (optRule[nButton].Value())
            return nButton;
    }
    // When no button is set, the scheme of the last click or load is used.
    return m_nRuleScheme;
}

void frmControlEntry::SSCmdRuleSave_Click()
{
    Reported(*this, "SSCmdRuleSave_Click", [this] { SaveRulesData(); });
}

void frmControlEntry::SScmdRuleCancel_Click()
{
    Reported(*this, "SSCmdRuleCancel_Click", [this] { RestorePrevRuleData(); });
}

void frmControlEntry::SaveRulesData()
{
    PassOn("SaveRulesData", [this] {
        // Eof means no rule row is current, and nothing is written.
        if (m_objRulesCollab->Eof())
            return;
        if (m_nRuleScheme == m_nPrevRuleScheme) {
            // With false, only the count is written; the rule and QC state stay as stored.
            UpdateQCRule(false);
            return;
        }
        // The question's texts follow the direction of the change: from 0 to a scheme, from a
        // scheme to 0, or from one scheme to another. Nothing is written here for a changed
        // scheme.
        const std::array<qint32, 4> texts = RuleChangeTexts(m_nPrevRuleScheme, m_nRuleScheme);
        DisplayMessageBox(QCQuestion::RuleChange, Texts({texts[0], texts[1], texts[2], texts[3]}),
                          MsgButtons::YesNo, MsgIcon::Question, QuestionTimeOut, MsgAnswer::No);
    });
}

void frmControlEntry::UpdateQCRule(bool bSchemeChanged)
{
    PassOnBar("UpdateQCRule", [this, bSchemeChanged] {
        // The scheme is read again from the buttons, so the value written is the one shown.
        m_nRuleScheme = ChosenRuleScheme();
        // Both are read before the write, so the refetch on failure and the event text use the
        // test the write began on.
        const qint32 lTestID = m_objRulesCollab->TestID();
        const QString sTestName = m_objRulesCollab->TestName();
        // The rule and its levels' flags are one write: an error leaves neither.
        try {
            WriteInOneTransaction(*m_objQCDEFactory, [&] {
                if (bSchemeChanged) {
                    m_objRulesCollab->SetQCState(m_nRuleScheme != 0 ? QCStateChosen : QCStateNone);
                    m_objRulesCollab->SetQCRule(m_nRuleScheme);
                }
                // An index of -1 leaves the stored count as it is.
                if (cboNumControls.ListIndex() >= 0)
                    m_objRulesCollab->SetNumControls(cboNumControls.Text().toInt());
                m_objRulesCollab->Update();
                // The levels' flags change only when the scheme crosses 0. For example, a scheme
                // going from 0 to 2 sets every level's flag, 2 to 0 clears them all, and 2 to 3
                // leaves them.
                if (bSchemeChanged && m_nRuleScheme == 0)
                    UpdateUsedForQC(lTestID, false);
                else if (bSchemeChanged && m_nPrevRuleScheme == 0)
                    UpdateUsedForQC(lTestID, true);
            });
        } catch (const ComError &) {
            // After the rollback, the record object is fetched again so it holds the stored row;
            // the error is then raised again to gain this procedure on its trail.
            m_objRulesCollab->Fetch(lTestID);
            throw;
        }
        if (bSchemeChanged) {
            // The event is logged only after the transaction has ended without error.
            ReportEvent(RuleChangeEvent(m_nPrevRuleScheme, m_nRuleScheme),
                        ControlEntryTypeName() + QStringLiteral("::UpdateQCRule"),
                        QStringLiteral("%1 (%2)").arg(sTestName, New<Session>()->UserID()));
        }
        // The new backup makes the scheme just saved the previous one for the next save.
        BackUpRulesData();
    });
}

void frmControlEntry::BackUpRulesData()
{
    m_sPrevRuleTest = cboTestNames.Text();
    // An empty count text reads as 0.
    m_nPrevControlsPerRun = cboNumControls.Text().toInt();
    m_nPrevRuleScheme = ChosenRuleScheme();
}

void frmControlEntry::RestorePrevRuleData()
{
    PassOnBar("RestorePrevRuleData", [this] {
        // Choosing the test reloads its stored rule; when it is gone from the list, the stored
        // rule of the test shown comes back.
        for (qint32 i = 0; i < cboTestNames.ListCount(); ++i) {
            if (cboTestNames.List(i) == m_sPrevRuleTest) {
                cboTestNames.setListIndex(i);
                return;
            }
        }
        // When the test is no longer listed, the handler runs for the test now chosen.
        cboTestNames_Click();
    });
}

void frmControlEntry::UpdateUsedForQC(qint32 lTestID, bool bUseForQC)
{
    PassOnBar("UpdateUsedForQC", [this, lTestID, bUseForQC] {
        // Every level row of the test is written one by one, inside the caller's transaction.
        m_objTestLevelsCollab->Fetch(lTestID);
        for (m_objTestLevelsCollab->MoveFirst(); !m_objTestLevelsCollab->Eof();
             m_objTestLevelsCollab->MoveNext()) {
            m_objTestLevelsCollab->SetUseForQC(bUseForQC);
            m_objTestLevelsCollab->Update();
        }
    });
}

void frmControlEntry::chkQC_Click()
{
    // This flag makes the next save plan a write of the level row.
    m_action.changes.levelDataChanged = true;
}

void frmControlEntry::chkQC_MouseUp(qint16 Button)
{
    // Only a left-button release asks the question.
    if (Button != vbLeftButton)
        return;
    // The box takes the click after its button is released: the question asks about the state
    // the click gave it.
    QMetaObject::invokeMethod(this, &frmControlEntry::AskLevelQCFlag, Qt::QueuedConnection);
}

void frmControlEntry::AskLevelQCFlag()
{
    Reported(*this, "chkQC_MouseUp", [this] {
        // The texts follow the state the click gave the box, and the default answer is No.
        const std::array<qint32, 3> texts = LevelQCFlagTexts(chkQC.Value() == vbChecked);
        DisplayMessageBox(QCQuestion::LevelQCFlag, Texts({texts[0], texts[1], texts[2]}),
                          MsgButtons::YesNo, MsgIcon::Question, QuestionTimeOut, MsgAnswer::No);
    });
}
