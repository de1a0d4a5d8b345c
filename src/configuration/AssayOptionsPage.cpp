/*
 * Runs the assay options page: it lists the tests that have options, shows the options of the
 * chosen test and saves them back. Load_Assay_Options walks the test recordset and keeps only
 * tests that are repetitive or whose assay type has ranges. Display_Assay_Options and
 * Save_Assay_Options both move the wrapper to the chosen test with FindTest before reading
 * m_objConfigTest, so that object reflects the row the wrapper stands on. For each test,
 * Display_Assay_Options shows either the repetitive-testing frame or the reporting-units frame.
 * Save_Assay_Options decides what to write by which of those frames is visible.
 */
#include "configuration/frmConfiguration.h"

#include "components/ConfigData.h"
#include "configuration/RangedTests.h"
#include "dialogs/DialogTexts.h"

namespace {
constexpr qint32 SavedText = 1202;
constexpr qint16 NoRepetitiveTests = 0;
constexpr qint16 TwoRepetitiveTests = 2;
} // namespace

void frmConfiguration::Load_Assay_Options()
{
    PassOn("Load_Assay_Options", [this] {
        cboTestNames.Clear();
        ConfigDAWrapper &wrapper = *m_objConfigDAWrapper;
        for (wrapper.MoveFirst(TestRecordsetNumber); !wrapper.Eof(TestRecordsetNumber);
             wrapper.MoveNext(TestRecordsetNumber)) {
            const ConfigTest &test = *m_objConfigTest;
            // A test with neither property has nothing to set here, so it never enters the list.
            if (!RangedTests::IsRepetitiveTest(test.TestName()) &&
                !RangedTests::HasRanges(test.AssayType()))
                continue;
            cboTestNames.AddItem(test.TestName());
            // The list is sorted, so list indexes don't follow recordset order. The item data
            // keeps the test ID for FindTest.
            cboTestNames.setItemData(cboTestNames.NewIndex(), test.TestID());
        }
        // An empty list leaves the index at -1, which Display_Assay_Options answers by hiding both
        // frames.
        if (cboTestNames.ListCount() > 0)
            cboTestNames.setListIndex(0);
    });
}

void frmConfiguration::cboTestNames_Click()
{
    Reported("cboTestNames_Click", [this] { Display_Assay_Options(); });
}

void frmConfiguration::Display_Assay_Options()
{
    PassOn("Display_Assay_Options", [this] {
        if (cboTestNames.ListIndex() < 0) {
            fraReportingUnits.setVisible(false);
            fraRepetitiveTesting.setVisible(false);
            return;
        }
        m_objConfigDAWrapper->FindTest(cboTestNames.ItemData(cboTestNames.ListIndex()));
        const ConfigTest &test = *m_objConfigTest;
        if (RangedTests::IsRepetitiveTest(test.TestName())) {
            // Option 1 stands for any non-zero count and option 0 for none. Save writes 2 or 0
            // back.
            optRepetitiveTests[test.RepetitiveTests() != NoRepetitiveTests ? 1 : 0].setValue(true);
            fraReportingUnits.setVisible(false);
            fraRepetitiveTesting.setVisible(true);
            return;
        }
        lblCurrentUnit.setCaption(test.CurrentUnit());
        optAssayRptUnits[0].setCaption(test.DefaultUnit());
        // Without an alternate unit, the second option's caption is emptied and the option and its
        // label are hidden.
        const bool bAlternate = !test.AlternateUnit().isEmpty();
        optAssayRptUnits[1].setCaption(bAlternate ? test.AlternateUnit() : QString());
        optAssayRptUnits[1].setVisible(bAlternate);
        lblAlternate.setVisible(bAlternate);
        const QString sCurrent = lblCurrentUnit.Caption();
        const bool bDefault = sCurrent == optAssayRptUnits[0].Caption();
        // The default caption is matched first. If the current unit matches neither caption, both
        // options end up unchecked.
        const bool bAlternateChosen = !bDefault && sCurrent == optAssayRptUnits[1].Caption();
        optAssayRptUnits[0].setValue(bDefault);
        optAssayRptUnits[1].setValue(bAlternateChosen);
        fraReportingUnits.setVisible(true);
        fraRepetitiveTesting.setVisible(false);
    });
}

void frmConfiguration::optAssayRptUnits_Click(qint16 Index)
{
    // A click only moves the caption to the current-unit label; nothing is stored until
    // Save_Assay_Options.
    Reported("optAssayRptUnits_Click",
             [this, Index] { lblCurrentUnit.setCaption(optAssayRptUnits[Index].Caption()); });
}

void frmConfiguration::Save_Assay_Options()
{
    PassOn("Save_Assay_Options", [this] {
        if (cboTestNames.ListIndex() < 0)
            return;
        m_objConfigDAWrapper->FindTest(cboTestNames.ItemData(cboTestNames.ListIndex()));
        ConfigTest &test = *m_objConfigTest;
        SaveTogether([this, &test] {
            // Only the visible frame holds meaningful choices, as Display_Assay_Options left them.
            if (fraRepetitiveTesting.Visible()) {
                test.SetRepetitiveTests(optRepetitiveTests[0].Value() ? NoRepetitiveTests
                                                                      : TwoRepetitiveTests);
            } else if (optAssayRptUnits[0].Value()) {
                test.SetCurrentUnit(optAssayRptUnits[0].Caption());
                // The default unit takes factor 1.0. The alternate unit takes the test's own
                // AlternateUnitFactor.
                test.SetUnitFactor(1.0);
            } else if (optAssayRptUnits[1].Value()) {
                test.SetCurrentUnit(optAssayRptUnits[1].Caption());
                test.SetUnitFactor(test.AlternateUnitFactor());
            }
            // The row is written even when neither unit option is checked, in which case its unit
            // fields are left as they were.
            m_objConfigDAWrapper->Update(TestRecordsetNumber);
            return true;
        });
        Display_Message(DialogText(SavedText), MsgIcon::Information);
    });
}
