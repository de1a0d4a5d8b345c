/*
 * Fills, shows and saves the facility, display, report, sample and maker pages of the
 * configuration screen. The display and minutes lists are filled by Fill from tables that pair a
 * text with the value stored as item data. Those values are what DisplayGeneralPage selects and
 * SaveGeneralPage writes. Both of those methods switch on the page number and share the
 * ConfigSettings object. SaveGeneralPage returns false, after a message, when a required list has
 * no choice.
 */
#include "configuration/frmConfiguration.h"

#include "components/ConfigData.h"
#include "configuration/KeyFilter.h"
#include "configuration/ListChoice.h"
#include "dialogs/DialogTexts.h"

using namespace ListChoice;

namespace {

constexpr qint32 NoChoiceText = 2703;

// A list item: its text number (0 for a literal text) and the value it stores.
struct ListItemValue
{
    // Fill uses this only when sLiteral is null.
    qint32 lText;
    // Literal text shown as is; null when the text comes from lText.
    const char *sLiteral;
    // Kept as item data; this is the value read from and written to the settings.
    qint32 lValue;
};

const ListItemValue LanguageItems[] = {
    {212, nullptr, 0},  {239, nullptr, 1},  {244, nullptr, 2},  {279, nullptr, 3},
    {414, nullptr, 4},  {523, nullptr, 5},  {1337, nullptr, 6}, {1343, nullptr, 7},
    {1351, nullptr, 8}, {1352, nullptr, 9},
};
const ListItemValue TimeItems[] = {{13, nullptr, 1}, {17, nullptr, 2}};
const ListItemValue DateItems[] = {{335, nullptr, 1}, {169, nullptr, 2}, {627, nullptr, 3}};
const ListItemValue NumberItems[] = {{0, "1,234.56", 1}, {0, "1.234,56", 2}};
// Sounds on is stored True, which the list carries as -1.
const ListItemValue SoundItems[] = {{190, nullptr, 0}, {211, nullptr, -1}};
const ListItemValue MinuteItems[] = {
    {0, "5", 5}, {0, "10", 10}, {0, "15", 15}, {0, "20", 20}, {0, "30", 30},
};

// Clears the list, then adds the items in table order. NewIndex is where the item just added
// landed, so each value follows its own text even if the list is sorted.
template <std::size_t N> void Fill(ComboBox &list, const ListItemValue (&items)[N])
{
    list.Clear();
    for (const ListItemValue &item : items) {
        list.AddItem(item.sLiteral ? QString::fromLatin1(item.sLiteral) : DialogText(item.lText));
        list.setItemData(list.NewIndex(), item.lValue);
    }
}

} // namespace

void frmConfiguration::Load_Display_ComboBoxes()
{
    PassOn("Load_Display_ComboBoxes", [this] {
        Fill(cboDisplayLanguage, LanguageItems);
        Fill(cboDisplayTime, TimeItems);
        Fill(cboDisplayDate, DateItems);
        Fill(cboDisplayNumber, NumberItems);
        Fill(cboDisplaySounds, SoundItems);
    });
}

void frmConfiguration::Load_Report_Settings()
{
    PassOn("Load_Report_Settings", [this] {
        Fill(cboMinutes, MinuteItems);
        cboMinutes.setListIndex(0);
    });
}

void frmConfiguration::DisplayGeneralPage(qint16 nPage)
{
    const ConfigSettings &settings = *m_objConfigSettings;
    switch (nPage) {
    case FacilityPage:
        txtIDName.setText(settings.LabName());
        txtIDInstrument.setText(settings.InstrumentNumber());
        break;
    case DisplayPage:
        Select(cboDisplayLanguage, settings.Language());
        Select(cboDisplayTime, settings.TimeFormat());
        Select(cboDisplayDate, settings.DateFormat());
        Select(cboDisplayNumber, settings.NumberFormat());
        // True maps to -1 so that it matches the SoundItems value.
        Select(cboDisplaySounds, settings.Sounds() ? -1 : 0);
        break;
    case ReportPage:
        SetChecked(chkReportAdjustors, settings.AutoPrintAdjustors());
        SetChecked(chkReportControls, settings.AutoPrintControls());
        SetChecked(chkReportPatients, settings.AutoPrintPatients());
        SetChecked(chkReportVerifiers, settings.AutoPrintVerifiers());
        SetChecked(chkReportMean, settings.ReportMean());
        SetChecked(chkReportCV, settings.ReportCV());
        optReportResults[settings.QualitativeOnly() ? 0 : 1].setValue(true);
        optReportFormat[settings.ReportFormat() == 1 ? 1 : 0].setValue(true);
        // The click handler is called directly so the enabled states follow the stored format
        // without a real click.
        optReportFormat_Click(settings.ReportFormat() == 1 ? 1 : 0);
        Keep(cboMinutes, settings.MaxPrintInterval());
        Select(cboMinutes, settings.MaxPrintInterval());
        SetChecked(chkReportQC, settings.AutoPrintQC());
        DisplayRatioDefinitions();
        break;
    case SamplePage: {
        SetChecked(chkSampleIncrement, settings.AutoIncrement());
        SetChecked(chkSampleName, settings.SkipName());
        SetChecked(chkSampleDemographics, settings.SkipDemographics());
        ConfigDAWrapper &wrapper = *m_objConfigDAWrapper;
        // Position is 1-based, so Position 3 fills txtSampleCurrent[2].
        for (wrapper.MoveFirst(EntryLabelRecordsetNumber); !wrapper.Eof(EntryLabelRecordsetNumber);
             wrapper.MoveNext(EntryLabelRecordsetNumber))
            txtSampleCurrent[qint16(m_objConfigEntryLabel->Position() - 1)].setText(
                m_objConfigEntryLabel->Label());
        break;
    }
    case MakerPage:
        SetChecked(chkKrovelTestMode, settings.TestMode());
        SetChecked(chkKrovelMode, settings.KrovelMode());
        SetChecked(chkKrovelDisplayAdj, settings.DisplayAdjustorResults());
        SetChecked(chkKrovelSendAdj, settings.AutoSendAdjustors());
        SetChecked(chkKrovelDisplayVer, settings.DisplayVerifierResults());
        SetChecked(chkKrovelSendVer, settings.AutoSendVerifiers());
        for (CheckBox *box :
             {&chkKrovelDisplayAdj, &chkKrovelSendAdj, &chkKrovelDisplayVer, &chkKrovelSendVer})
            box->setEnabled(IsChecked(chkKrovelMode));
        break;
    default:
        break;
    }
}

bool frmConfiguration::SaveGeneralPage(qint16 nPage)
{
    ConfigSettings &settings = *m_objConfigSettings;
    switch (nPage) {
    case FacilityPage:
        settings.SetLabName(txtIDName.Text());
        settings.SetInstrumentNumber(txtIDInstrument.Text());
        break;
    case DisplayPage:
        // All five lists must have a choice before anything is written. One empty list stops the
        // save and leaves every display setting as it was.
        for (const ComboBox *list : {&cboDisplayLanguage, &cboDisplayTime, &cboDisplayDate,
                                     &cboDisplayNumber, &cboDisplaySounds}) {
            if (!Chosen(*list)) {
                Display_Message(DialogText(NoChoiceText), MsgIcon::Exclamation);
                return false;
            }
        }
        settings.SetLanguage(ChosenValue(cboDisplayLanguage));
        settings.SetTimeFormat(ChosenValue(cboDisplayTime));
        settings.SetDateFormat(ChosenValue(cboDisplayDate));
        settings.SetNumberFormat(ChosenValue(cboDisplayNumber));
        // Any non-zero value, here -1, saves as sounds on.
        settings.SetSounds(ChosenValue(cboDisplaySounds) != 0);
        break;
    case ReportPage:
        if (!Chosen(cboMinutes)) {
            Display_Message(DialogText(NoChoiceText), MsgIcon::Exclamation);
            return false;
        }
        settings.SetAutoPrintAdjustors(IsChecked(chkReportAdjustors));
        settings.SetAutoPrintControls(IsChecked(chkReportControls));
        settings.SetAutoPrintPatients(IsChecked(chkReportPatients));
        settings.SetAutoPrintVerifiers(IsChecked(chkReportVerifiers));
        settings.SetReportMean(IsChecked(chkReportMean));
        settings.SetReportCV(IsChecked(chkReportCV));
        settings.SetQualitativeOnly(optReportResults[0].Value());
        // Format 1 is the long format, option 1. Anything else saves as 0.
        settings.SetReportFormat(optReportFormat[1].Value() ? 1 : 0);
        settings.SetMaxPrintInterval(qint16(ChosenValue(cboMinutes)));
        settings.SetAutoPrintQC(IsChecked(chkReportQC));
        SaveRatioAvailability();
        break;
    case SamplePage: {
        settings.SetAutoIncrement(IsChecked(chkSampleIncrement));
        settings.SetSkipName(IsChecked(chkSampleName));
        settings.SetSkipDemographics(IsChecked(chkSampleDemographics));
        // Each label row is written from the box at its position and updated before moving to the
        // next.
        ConfigDAWrapper &wrapper = *m_objConfigDAWrapper;
        for (wrapper.MoveFirst(EntryLabelRecordsetNumber); !wrapper.Eof(EntryLabelRecordsetNumber);
             wrapper.MoveNext(EntryLabelRecordsetNumber)) {
            m_objConfigEntryLabel->SetLabel(
                txtSampleCurrent[qint16(m_objConfigEntryLabel->Position() - 1)].Text());
            wrapper.Update(EntryLabelRecordsetNumber);
        }
        break;
    }
    case MakerPage:
        settings.SetTestMode(IsChecked(chkKrovelTestMode));
        settings.SetKrovelMode(IsChecked(chkKrovelMode));
        settings.SetDisplayAdjustorResults(IsChecked(chkKrovelDisplayAdj));
        settings.SetAutoSendAdjustors(IsChecked(chkKrovelSendAdj));
        settings.SetDisplayVerifierResults(IsChecked(chkKrovelDisplayVer));
        settings.SetAutoSendVerifiers(IsChecked(chkKrovelSendVer));
        break;
    default:
        break;
    }
    return true;
}

void frmConfiguration::optReportFormat_Click(qint16)
{
    Reported("optReportFormat_Click", [this] {
        // The long format enables edit and restore and disables the print interval. The short
        // format does the reverse.
        const bool bLong = optReportFormat[1].Value();
        SScmdReportEdit.setEnabled(bLong);
        SScmdReportRestore.setEnabled(bLong);
        lblMaxInterval.setEnabled(!bLong);
        lblMinutes.setEnabled(!bLong);
        cboMinutes.setEnabled(!bLong);
    });
}

void frmConfiguration::chkKrovelMode_Click()
{
    Reported("chkKrovelMode_Click", [this] {
        const bool bOn = IsChecked(chkKrovelMode);
        for (CheckBox *box :
             {&chkKrovelDisplayAdj, &chkKrovelSendAdj, &chkKrovelDisplayVer, &chkKrovelSendVer}) {
            box->setEnabled(bOn);
            // Turning the mode off also clears the four boxes, so they cannot be saved checked.
            if (!bOn)
                SetChecked(*box, false);
        }
    });
}

void frmConfiguration::SScmdRestore_Click()
{
    Reported("SScmdRestore_Click", [this] {
        for (qint16 i = 0; i < LabelRows; ++i)
            txtSampleCurrent[i].setText(txtSampleDefault[i].Text());
    });
}

void frmConfiguration::txtSampleCurrent_KeyPress(qint16, qint16 &KeyAscii)
{
    // Setting KeyAscii to 0 drops a key KeyFilter rejects in text mode. '#' is let through either
    // way.
    if (KeyAscii != '#' && !KeyFilter::Allowed(KeyAscii, KeyFilter::TextMode))
        KeyAscii = 0;
}
