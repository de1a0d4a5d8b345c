#include "qc/frmControlEntry.h"

#include "components/QCData.h"
#include "dialogs/frmMessage.h"
#include "platform/controls/Beep.h"
#include "platform/controls/Colors.h"
#include "platform/controls/VbError.h"
#include "qc/ControlEntryTrail.h"
#include "qc/QCFieldRules.h"
#include "qc/QCQuestions.h"

// The entry boxes: what entering them marks, the key filter of the number boxes, the presence
// rules of a save, the test and level pickers, the date picker's opening and the delete
// question.

namespace {

constexpr qint32 WarningHeading = 549;
constexpr qint32 LevelTakenText = 5803;
constexpr qint16 Raised = 2;
constexpr qint16 Inset = 1;
constexpr OleColor TakenColor = 0x80FFFF;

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
        const QList<qint32> missing = MissingFieldTexts(fields);
        if (!missing.isEmpty()) {
            QStringList names;
            for (const qint32 lText : missing)
                names.append(QCText(lText));
            DisplayWarning(MissingFieldsWarning(QCText(WarningHeading), names));
            return false;
        }
        const qint32 lRefusal =
            LevelValuesRefusal(EnteredValue(txtLowLimit, false), EnteredValue(txtHighLimit, false),
                               EnteredValue(txtSD, false), SchemeOf(txtIDTest.Tag().toInt()));
        if (lRefusal != 0) {
            DisplayWarning(QCText(lRefusal).arg(LevelOfEntry(sLevel)));
            return false;
        }
        if (LevelTaken(LevelOfEntry(sLevel))) {
            DisplayWarning(QCText(LevelTakenText).arg(LevelOfEntry(sLevel)));
            return false;
        }
        return true;
    });
}

bool frmControlEntry::LevelTaken(qint32 lLevel)
{
    // A new lot or a new test has no levels yet; an edit or an added level joins the shown test.
    if (m_nEditMode != 1 && m_nEditMode != 4)
        return false;
    const qint32 lEditedID =
        m_nEditMode == 1 && !m_objLevelsCollab->Eof() ? m_objLevelsCollab->LevelID() : 0;
    const std::shared_ptr<QCDELevelsCollab> levels = m_objQCDEFactory->GetLevelsCollab();
    levels->Open();
    levels->FetchOfLink(ChosenLinkID());
    bool bTaken = false;
    for (; !levels->Eof() && !bTaken; levels->MoveNext())
        bTaken = levels->LevelNum() == lLevel && levels->LevelID() != lEditedID;
    levels->Close();
    return bTaken;
}

qint32 frmControlEntry::SchemeOf(qint32 lTestID)
{
    // A record object of its own: the rule tab's stays on the test it shows.
    const std::shared_ptr<QCDERulesCollab> rules = m_objQCDEFactory->GetRulesCollab();
    rules->Open();
    rules->Fetch(lTestID);
    const qint32 nScheme = rules->Eof() ? 0 : rules->QCRule();
    rules->Close();
    return nScheme;
}

void frmControlEntry::EnteredBox(TextBox &box, bool &bFlag)
{
    bFlag = true;
    box.setSelStart(0);
    box.setSelLength(box.Text().size());
}

void frmControlEntry::LevelDataKeyPress(TextBox &box, qint16 &KeyAscii)
{
    m_bLevelDataChanged = true;
    if (!NumberKeyAllowed(KeyAscii, box.Text(), m_nNumberFormat)) {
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
        for (SSPanel &button : SSpnlControlTests) {
            button.setVisible(false);
            ShowFree(button);
        }
        m_objTestsCollab->FetchAll();
        qint16 nNext = 0;
        for (m_objTestsCollab->MoveFirst(); !m_objTestsCollab->Eof();
             m_objTestsCollab->MoveNext()) {
            const QString sTest = m_objTestsCollab->TestName();
            bool bUsed = false;
            if (m_nEditMode != 2) {
                for (qint32 i = 0; i < cboControlTest.ListCount() && !bUsed; ++i)
                    bUsed = cboControlTest.List(i) == sTest;
            }
            if (bUsed)
                continue;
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
        for (SSPanel &button : SSpnlControlLevels) {
            ShowFree(button);
            for (qint32 i = 0; i < lstLevel.ListCount(); ++i) {
                if (lstLevel.List(i).trimmed() == button.Caption()) {
                    button.setBevelOuter(Inset);
                    button.setBackColor(TakenColor);
                    button.setEnabled(false);
                }
            }
        }
        SSpnlControlLevel.setVisible(true);
        SSpnlControlLevel.ZOrder(0);
    });
}

void frmControlEntry::DeleteControl()
{
    PassOn("DeleteControl", [this] {
        if (m_bNoControls) {
            DisplayEmptyDatabaseMessage();
            return;
        }
        DisplayMessageBox(QCQuestion::DeleteAll, QCText(QCTexts::DeleteAll), MsgButtons::YesNo,
                          MsgIcon::Exclamation, 0, MsgAnswer::No);
    });
}
