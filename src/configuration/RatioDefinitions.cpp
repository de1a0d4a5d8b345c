/*
 * Shows up to RatioRows ratio definitions as a button and a check box each, writes changed
 * availability back, and opens a panel that shows one definition's two tests for viewing or
 * editing. The loops read the current definition through m_objRatioDefConfig after each recordset
 * move, and the panel's tests through m_objConfigTest after each lookup. A definition's ID travels
 * as tag text, from the row button to the panel's save button, and the save handler reads it back
 * from there. Whether the cancel button is visible tells the save handler if the panel was opened
 * for editing.
 */
#include "configuration/frmConfiguration.h"

#include "components/ComError.h"
#include "components/ConfigData.h"
#include "components/ConfigurationErrors.h"
#include "configuration/ListChoice.h"
#include "dialogs/DialogTexts.h"
#include "session/ErrorReporting.h"
#include "session/HandlerTrail.h"

using namespace ListChoice;

namespace {

const QString TypeName = QStringLiteral("frmConfiguration");
constexpr qint32 EditText = 1468;
constexpr qint32 ViewText = 609;
constexpr qint32 SettingsText = 1473;
constexpr qint32 SaveText = 478;
constexpr qint32 CancelText = 102;
constexpr qint32 CloseText = 112;
constexpr qint32 SavedText = 1469;
// Left position of the save button in edit mode; view mode centres the button instead.
constexpr double SaveLeft = 1080;

// A failure of the panel that names its ratio definition in the report's addition.
[[noreturn]] void RaiseRatioFailure(qint32 number, const QString &sRatioName)
{
    throw ComError(number, QString(), sRatioName);
}

QString AdditionOf(const ComError &error)
{
    // For TestMissing and NotATestName the error's description becomes the report's addition; any
    // other error adds nothing.
    return error.number() == ConfigurationError::TestMissing ||
                   error.number() == ConfigurationError::NotATestName
               ? error.description()
               : QString();
}

} // namespace

void frmConfiguration::DisplayRatioDefinitions()
{
    ConfigDAWrapper &wrapper = *m_objConfigDAWrapper;
    wrapper.RequeryVisibleRatioDefs();
    wrapper.MoveFirst(RatioDefRecordsetNumber);
    // Stops at RatioRows or at the recordset's end; rows past the last definition are left as they
    // were, not hidden.
    for (qint16 i = 0; i < RatioRows && !wrapper.Eof(RatioDefRecordsetNumber); ++i) {
        const RatioDefConfig &definition = *m_objRatioDefConfig;
        ssCmdRatioDef[i].setCaption(DialogText(definition.Editable() ? EditText : ViewText));
        // The ID is stored as tag text and read back with toInt by the click and save handlers.
        ssCmdRatioDef[i].setTag(QString::number(definition.RatioDefID()));
        // Only an Available value of 1 ticks the box.
        chkBoxCalcTest[i].setValue(definition.Available() == 1 ? vbChecked : vbUnchecked);
        chkBoxCalcTest[i].setCaption(definition.RatioName());
        ssCmdRatioDef[i].setVisible(true);
        chkBoxCalcTest[i].setVisible(true);
        wrapper.MoveNext(RatioDefRecordsetNumber);
    }
}

void frmConfiguration::SaveRatioAvailability()
{
    ConfigDAWrapper &wrapper = *m_objConfigDAWrapper;
    wrapper.RequeryVisibleRatioDefs();
    wrapper.MoveFirst(RatioDefRecordsetNumber);
    // Walks the same requeried rows in the same order as the display; a row whose tag ID no longer
    // matches the definition there is skipped, and an unchanged one is not written.
    for (qint16 i = 0; i < RatioRows && !wrapper.Eof(RatioDefRecordsetNumber); ++i) {
        RatioDefConfig &definition = *m_objRatioDefConfig;
        const qint16 nChecked = chkBoxCalcTest[i].Value() == vbChecked ? 1 : 0;
        if (ssCmdRatioDef[i].Tag().trimmed().toInt() == definition.RatioDefID() &&
            nChecked != definition.Available()) {
            definition.SetAvailable(nChecked);
            wrapper.Update(RatioDefRecordsetNumber);
            // Each change is reported with the ratio name, under the source SScmdSave_Click.
            ReportError(nChecked == 1 ? ConfigurationError::MadeAvailable
                                      : ConfigurationError::MadeUnavailable,
                        TypeName + QStringLiteral("::SScmdSave_Click"), definition.RatioName());
        }
        wrapper.MoveNext(RatioDefRecordsetNumber);
    }
}

QString frmConfiguration::FormulaText() const
{
    // For example, tests "A" and "B" give "(A / B) * 100".
    return QStringLiteral("(%1 / %2) * 100")
        .arg(cboRatioDefTest1.Text().trimmed(), cboRatioDefTest2.Text().trimmed());
}

void frmConfiguration::ssCmdRatioDef_Click(qint16 Index)
{
    try {
        // The save button receives the row's ID first, and the panel stays hidden until both tests
        // below are shown.
        SSCmdRatioDefSave.setTag(ssCmdRatioDef[Index].Tag());
        SSpnlRatioDefSettings.setVisible(false);
        ConfigDAWrapper &wrapper = *m_objConfigDAWrapper;
        wrapper.RequeryRatioDef(ssCmdRatioDef[Index].Tag().trimmed().toInt());
        wrapper.MoveFirst(RatioDefRecordsetNumber);
        const RatioDefConfig &definition = *m_objRatioDefConfig;
        if (definition.Editable()) {
            SSCmdRatioDefCancel.setVisible(true);
            SSCmdRatioDefSave.setVisible(true);
            SSCmdRatioDefSave.setLeft(SaveLeft);
            SSCmdRatioDefSave.setCaption(DialogText(SaveText));
            SSCmdRatioDefCancel.setCaption(DialogText(CancelText));
            fraRatioDef.setCaption(DialogText(EditText) + QLatin1Char(' ') +
                                   DialogText(SettingsText));
            cboRatioDefTest1.setEnabled(true);
            cboRatioDefTest2.setEnabled(true);
            wrapper.RequeryRatioTests(definition.RatioDefID());
            // Operand 1 fills the first list and any other operand the second; the lists are not
            // cleared here, because ResetRatioDefConfigForm empties them.
            for (wrapper.MoveFirst(RatioTestRecordsetNumber);
                 !wrapper.Eof(RatioTestRecordsetNumber);
                 wrapper.MoveNext(RatioTestRecordsetNumber)) {
                ComboBox &list =
                    m_objRatioTest->Operand() == 1 ? cboRatioDefTest1 : cboRatioDefTest2;
                list.AddItem(m_objRatioTest->TestName().trimmed());
            }
        } else {
            // Hiding cancel is what makes the save handler treat the next click as Close.
            SSCmdRatioDefCancel.setVisible(false);
            SSCmdRatioDefSave.setVisible(true);
            // Centred: a panel 4000 wide and a button 1000 wide give a left of 2000 - 500 = 1500.
            SSCmdRatioDefSave.setLeft(SSpnlRatioDefSettings.Width() / 2 -
                                      SSCmdRatioDefSave.Width() / 2);
            SSCmdRatioDefSave.setCaption(DialogText(CloseText));
            fraRatioDef.setCaption(DialogText(ViewText) + QLatin1Char(' ') +
                                   DialogText(SettingsText));
        }
        txtRatioDefTestName.setText(definition.RatioName());
        const auto showTest = [&](qint32 lTestID, ComboBox &list) {
            // A missing test raises TestMissing with the ratio name, and the catch below hides the
            // panel and reports it.
            if (!wrapper.FindTest(lTestID))
                RaiseRatioFailure(ConfigurationError::TestMissing, definition.RatioName());
            list.setText(m_objConfigTest->TestName().trimmed());
        };
        showTest(definition.Test1ID(), cboRatioDefTest1);
        showTest(definition.Test2ID(), cboRatioDefTest2);
        lblRatioDefFormula.setCaption(FormulaText());
        SSpnlRatioDefSettings.setVisible(true);
    } catch (const ComError &error) {
        SSpnlRatioDefSettings.setVisible(false);
        ReportError(error.number(),
                    ScreenTrail(error.source(), TypeName, QStringLiteral("ssCmdRatioDef_Click")),
                    AdditionOf(error));
    }
}

void frmConfiguration::RatioFormula_Click()
{
    Reported("cboRatioDefTest_Click", [this] {
        lblRatioDefFormula.setCaption(QString());
        // Rebuilt from the current text of both lists.
        lblRatioDefFormula.setCaption(FormulaText());
    });
}

void frmConfiguration::SSCmdRatioDefSave_Click()
{
    try {
        // Reads the ID passed on by the row button; after ResetRatioDefConfigForm the tag is "0".
        const qint32 lRatioDefID = SSCmdRatioDefSave.Tag().trimmed().toInt();
        if (SSCmdRatioDefCancel.Visible()) {
            const QString sTest1 = cboRatioDefTest1.Text().trimmed();
            const QString sTest2 = cboRatioDefTest2.Text().trimmed();
            SaveTogether([&] {
                ConfigDAWrapper &wrapper = *m_objConfigDAWrapper;
                if (!wrapper.RequeryRatioDef(lRatioDefID))
                    RaiseRatioFailure(ConfigurationError::DefinitionGone, QString());
                wrapper.MoveFirst(RatioDefRecordsetNumber);
                RatioDefConfig &definition = *m_objRatioDefConfig;
                // The typed names are looked up as values, never spliced into a criterion.
                if (!wrapper.FindTestByName(sTest1))
                    RaiseRatioFailure(ConfigurationError::NotATestName, definition.RatioName());
                // Kept before the second lookup, which moves m_objConfigTest on to the second
                // test.
                const qint32 lTest1 = m_objConfigTest->TestID();
                if (!wrapper.FindTestByName(sTest2))
                    RaiseRatioFailure(ConfigurationError::NotATestName, definition.RatioName());
                definition.SetTest1ID(lTest1);
                definition.SetTest2ID(m_objConfigTest->TestID());
                wrapper.Update(RatioDefRecordsetNumber);
                return true;
            });
            // Shown only when SaveTogether returned without throwing; a failure skips the reset
            // and hides the panel instead.
            Display_Message(DialogText(SavedText), MsgIcon::Information);
        } else if (!m_objConfigDAWrapper->RequeryRatioDef(lRatioDefID)) {
            RaiseRatioFailure(ConfigurationError::DefinitionGone, QString());
        }
        // Both paths end in the reset, which hides the panel and sets the tag back to "0".
        ResetRatioDefConfigForm();
    } catch (const ComError &error) {
        SSpnlRatioDefSettings.setVisible(false);
        ReportError(
            error.number(),
            ScreenTrail(error.source(), TypeName, QStringLiteral("SSCmdRatioDefSave_Click")),
            AdditionOf(error));
    }
}

void frmConfiguration::SSCmdRatioDefCancel_Click()
{
    ReportedAs(
        TypeName, "SSCmdRatioDefCancel_Click", [this] { ResetRatioDefConfigForm(); },
        [this] { SSpnlRatioDefSettings.setVisible(false); });
}

// Puts the panel back in its edit-mode layout, empties and disables its fields and hides it, so
// each opening starts from the same state.
void frmConfiguration::ResetRatioDefConfigForm()
{
    Reported("ResetRatioDefConfigForm", [this] {
        SSCmdRatioDefCancel.setVisible(true);
        SSCmdRatioDefSave.setVisible(true);
        SSCmdRatioDefSave.setLeft(SaveLeft);
        SSCmdRatioDefSave.setCaption(DialogText(SaveText));
        SSCmdRatioDefCancel.setCaption(DialogText(CancelText));
        txtRatioDefTestName.setText(QString());
        cboRatioDefTest1.setText(QString());
        cboRatioDefTest2.setText(QString());
        lblRatioDefFormula.setCaption(QString());
        cboRatioDefTest2.Clear();
        cboRatioDefTest1.Clear();
        txtRatioDefTestName.setEnabled(false);
        cboRatioDefTest1.setEnabled(false);
        cboRatioDefTest2.setEnabled(false);
        lblRatioDefFormula.setEnabled(false);
        SSCmdRatioDefSave.setTag(QStringLiteral("0"));
        SSpnlRatioDefSettings.setVisible(false);
    });
}
