/*
 * Shows and saves the reference ranges of one test at a time on page 2. Populate_TestList fills
 * the test list and the operator lists. Display_Test_Info reads the chosen test's stored ranges
 * into seven rows and records in m_shownLimits how each limit looked. Save_Test_Info checks the
 * rows through Validate_Ranges, which leaves the checked limits in m_limits, and then, in one
 * transaction, updates, adds or deletes one range record per row. The save does not requery: it
 * works on the range recordset as Display_Test_Info last requeried it for the shown test.
 */
#include "configuration/frmConfiguration.h"

#include "components/ComError.h"
#include "components/ConfigData.h"
#include "components/Formatter.h"
#include "configuration/KeyFilter.h"
#include "configuration/RangeRules.h"
#include "configuration/RangedTests.h"
#include "dialogs/DialogTexts.h"
#include "rules/ReportingUnit.h"

namespace {

// Text number of the default name that row 0 gets when the operator leaves it blank.
constexpr qint32 MainRangeNameText = 364;
constexpr qint32 SavedText = 1202;
// The choices of every operator list, so a list index is the operator code stored with a range: 0
// for no operator (blank), 1 for <, 2 for <=, 3 for >, 4 for >=.
const char *const Operators[] = {"", "<", "<=", ">", ">="};

} // namespace

void frmConfiguration::Populate_TestList()
{
    PassOn("Populate_TestList", [this] {
        // Each of the seven rows' low and high lists is cleared and refilled with the same five
        // choices, so a reload does not add them twice.
        for (ControlArray<ComboBox> *lists : {&cboLowOperator, &cboHighOperator}) {
            for (ComboBox &list : *lists) {
                list.Clear();
                for (const char *sOperator : Operators)
                    list.AddItem(QString::fromLatin1(sOperator));
            }
        }
        cboAssayName.Clear();
        ConfigDAWrapper &wrapper = *m_objConfigDAWrapper;
        // m_objConfigTest reads whichever test record the wrapper is on, so on each pass its
        // getters give the current test.
        for (wrapper.MoveFirst(TestRecordsetNumber); !wrapper.Eof(TestRecordsetNumber);
             wrapper.MoveNext(TestRecordsetNumber)) {
            // Tests whose assay type has no ranges are left out of the list.
            if (!RangedTests::HasRanges(m_objConfigTest->AssayType()))
                continue;
            cboAssayName.AddItem(m_objConfigTest->TestName());
            // The test's ID rides on the item, and Display_Test_Info and Save_Test_Info use it to
            // find the test again; the list position means nothing to the database.
            cboAssayName.setItemData(cboAssayName.NewIndex(), m_objConfigTest->TestID());
        }
        // With no test to range the page stays empty instead of failing the load.
        if (cboAssayName.ListCount() > 0)
            cboAssayName.setListIndex(0);
    });
}

void frmConfiguration::cboAssayName_Click()
{
    Reported("cboAssayName_Click", [this] { Display_Test_Info(); });
}

void frmConfiguration::Display_Test_Info()
{
    PassOn("Display_Test_Info", [this] {
        // Every row is blanked and set to no operator first, so rows the chosen test has no record
        // for show empty instead of the previous test's values.
        m_shownLimits = {};
        for (qint16 i = 0; i < RangeRows; ++i) {
            txtAssayRange[i].setText(QString());
            txtAssayLow[i].setText(QString());
            txtAssayHigh[i].setText(QString());
            cboLowOperator[i].setListIndex(0);
            cboHighOperator[i].setListIndex(0);
        }
        // No test chosen, as with an empty list: the rows stay blank and the unit caption is
        // cleared.
        if (cboAssayName.ListIndex() < 0) {
            lblReportingUnits.setCaption(QString());
            return;
        }
        const qint32 lTestID = cboAssayName.ItemData(cboAssayName.ListIndex());
        ConfigDAWrapper &wrapper = *m_objConfigDAWrapper;
        // Moves the test record to the chosen test, so m_objConfigTest below describes it.
        wrapper.FindTest(lTestID);
        const ConfigTest &test = *m_objConfigTest;
        lblReportingUnits.setCaption(test.CurrentUnit());
        // Any number format other than 2 is shown as format 1, the format the canonical texts use.
        const qint32 lFormat = m_objConfigSettings->NumberFormat() == 2 ? 2 : 1;
        // A stored "no limit" shows as a blank box, not as the number -1.
        const ShownUnit unit{test.UnitFactor(), test.Decimals()};
        const auto show = [&](double dStored, TextBox &box, ShownLimit &shown) {
            if (dStored == NoLimit)
                return;
            box.setText(ShownValueText(dStored, unit, lFormat).value_or(QString()));
            // Besides filling the box, keeps the limit's format 1 text and its stored value, so
            // that a save can keep a limit the operator left as shown.
            shown = {ShownValueText(dStored, unit, 1).value_or(QString()), dStored};
        };
        wrapper.RequeryTestRanges(lTestID);
        for (wrapper.MoveFirst(TestRangeRecordsetNumber); !wrapper.Eof(TestRangeRecordsetNumber);
             wrapper.MoveNext(TestRangeRecordsetNumber)) {
            const ConfigTestRange &range = *m_objConfigTestRange;
            // RangeNum counts from 1 and rows from 0: range number 3 fills row 2.
            const qint16 i = qint16(range.RangeNum() - 1);
            txtAssayRange[i].setText(range.RangeName());
            show(range.LowLimit(), txtAssayLow[i], m_shownLimits.low[std::size_t(i)]);
            show(range.HighLimit(), txtAssayHigh[i], m_shownLimits.high[std::size_t(i)]);
            cboLowOperator[i].setListIndex(range.LowOperator());
            cboHighOperator[i].setListIndex(range.HighOperator());
        }
    });
}

bool frmConfiguration::Validate_Ranges()
{
    // Copies the rows' texts and operator indices into plain values for RangeRules::Validate.
    std::array<RangeRowInput, RangeRowCount> rows;
    for (qint16 i = 0; i < RangeRows; ++i)
        rows[std::size_t(i)] = {txtAssayLow[i].Text(), txtAssayHigh[i].Text(),
                                cboLowOperator[i].ListIndex(), cboHighOperator[i].ListIndex()};
    const ConfigTest &test = *m_objConfigTest;
    const qint32 lFormat = m_objConfigSettings->NumberFormat();
    // Turns a typed limit into its canonical text. A non-number throws InvalidValue. In number
    // format 2 the text is first reformatted to format 1; in format 1 it goes straight to
    // ReadNumber. It is then formatted with the test's decimals.
    const auto formatLimit = [this, &test, lFormat](const QString &sText) {
        if (!RangeRules::IsNumberText(sText))
            throw ComError(ComError::InvalidValue, QString(), QString());
        const QString sCanonical =
            lFormat == 2 ? m_objFormatter->FormatNumber(sText, 1, 2, -1, 0) : sText;
        return m_objFormatter->FormatDose(m_objFormatter->ReadNumber(sCanonical), test.Decimals(),
                                          1);
    };
    // m_limits is the output that Save_Test_Info reads, and only after a true result.
    const std::optional<RangeFailure> failure = RangeRules::Validate(rows, formatLimit, m_limits);
    // Whatever Validate left in the rows goes back on screen (row 0's limits and every high
    // operator), whether or not the check passed.
    txtAssayLow[0].setText(rows[0].low);
    txtAssayHigh[0].setText(rows[0].high);
    for (qint16 i = 0; i < RangeRows; ++i)
        cboHighOperator[i].setListIndex(rows[std::size_t(i)].highOperator);
    if (!failure)
        return true;
    // The failing box gets its text selected when the failure asks for it, then the focus. The
    // message returns the focus to the box once it closes.
    TextBox &box = failure->field == RangeField::Low ? txtAssayLow[qint16(failure->row)]
                                                     : txtAssayHigh[qint16(failure->row)];
    if (failure->selectAll) {
        box.setSelStart(0);
        box.setSelLength(qint32(box.Text().size()));
    }
    box.SetFocus();
    Display_Message(DialogText(failure->lText), MsgIcon::Exclamation, &box);
    return false;
}

void frmConfiguration::Save_Test_Info()
{
    PassOn("Save_Test_Info", [this] {
        // With no test in the list there is nothing to save.
        if (cboAssayName.ListIndex() < 0)
            return;
        // Moves the test record to the chosen test, so Validate_Ranges formats with its decimals
        // and the factor and ID below are its own.
        m_objConfigDAWrapper->FindTest(cboAssayName.ItemData(cboAssayName.ListIndex()));
        // Validate_Ranges has already told the operator what is wrong.
        if (!Validate_Ranges())
            return;
        if (txtAssayRange[0].Text().isEmpty())
            txtAssayRange[0].setText(DialogText(MainRangeNameText));
        // Row 0 is always written. Each other row is written only when its low or high limit is
        // not NoLimit, else its record is deleted: a row whose two limits are both NoLimit is
        // removed.
        m_bRowSaved[0] = true;
        for (std::size_t i = 1; i < std::size_t(RangeRows); ++i)
            m_bRowSaved[i] =
                m_limits.low[i].toDouble() != NoLimit || m_limits.high[i].toDouble() != NoLimit;
        // Captured once, so every row converts with the same unit factor and new records carry the
        // chosen test's ID.
        const double dFactor = m_objConfigTest->UnitFactor();
        const qint32 lTestID = m_objConfigTest->TestID();
        SaveTogether([this, dFactor, lTestID] {
            ConfigDAWrapper &wrapper = *m_objConfigDAWrapper;
            ConfigTestRange &range = *m_objConfigTestRange;
            for (qint16 i = 0; i < RangeRows; ++i) {
                const auto row = std::size_t(i);
                // Turns each canonical limit back into a stored value, using the unit factor and
                // the limit as it was last shown.
                const double dLow =
                    RangeRules::StoredLimit(m_limits.low[row], m_shownLimits.low[row], dFactor);
                const double dHigh =
                    RangeRules::StoredLimit(m_limits.high[row], m_shownLimits.high[row], dFactor);
                const auto write = [&] {
                    range.SetRangeName(txtAssayRange[i].Text());
                    range.SetLowLimit(dLow);
                    range.SetHighLimit(dHigh);
                    range.SetLowOperator(qint16(cboLowOperator[i].ListIndex()));
                    range.SetHighOperator(qint16(cboHighOperator[i].ListIndex()));
                    wrapper.Update(TestRangeRecordsetNumber);
                };
                bool bFound = false;
                // Looks for the row's record among the ranges that Display_Test_Info last
                // requeried.
                for (wrapper.MoveFirst(TestRangeRecordsetNumber);
                     !wrapper.Eof(TestRangeRecordsetNumber);
                     wrapper.MoveNext(TestRangeRecordsetNumber)) {
                    if (range.RangeNum() - 1 != i)
                        continue;
                    bFound = true;
                    if (m_bRowSaved[row])
                        write();
                    else
                        wrapper.Delete(TestRangeRecordsetNumber);
                    break;
                }
                // A row with no record yet gets a new one only when it is to be saved.
                if (!bFound && m_bRowSaved[row]) {
                    wrapper.AddNew(TestRangeRecordsetNumber);
                    range.SetTestID(lTestID);
                    range.SetRangeNum(qint16(i + 1));
                    write();
                }
            }
            // Only a thrown ComError makes SaveTogether roll all the rows back.
            return true;
        });
        // Re-reads the saved ranges, so the boxes and m_shownLimits match what is stored.
        Display_Test_Info();
        Display_Message(DialogText(SavedText), MsgIcon::Information);
    });
}

void frmConfiguration::txtAssayRange_KeyPress(qint16, qint16 &KeyAscii)
{
    // Setting KeyAscii to 0 drops a key that text mode does not allow.
    if (!KeyFilter::Allowed(KeyAscii, KeyFilter::TextMode))
        KeyAscii = 0;
}

void frmConfiguration::txtAssayLimit_KeyPress(qint16, qint16 &KeyAscii)
{
    // Limit boxes take only the keys KeyFilter allows in number mode.
    if (!KeyFilter::Allowed(KeyAscii, KeyFilter::NumberMode))
        KeyAscii = 0;
}
