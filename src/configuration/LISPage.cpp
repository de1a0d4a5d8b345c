/*
 * Moves the LIS link settings between ConfigLISSettings and the page's controls. Load_LIS_Lists
 * must fill cboLISBaud before DisplayLISPage runs, because Select can only choose a rate whose
 * item already exists. SaveLISPage checks the port first and returns false before touching any
 * setting, so a refused save leaves the stored values as they were. The two invalid-result boxes
 * follow the patient auto-send box, both on display and on click.
 */
#include "configuration/frmConfiguration.h"

#include "components/ConfigData.h"
#include "configuration/ListChoice.h"
#include "configuration/SerialPortName.h"
#include "dialogs/DialogTexts.h"

using namespace ListChoice;

namespace {

constexpr qint32 NoBaudRateText = 2712;

} // namespace

void frmConfiguration::Load_LIS_Lists()
{
    PassOn("Load_LIS_Lists", [this] {
        cboLISBaud.Clear();
        for (const qint32 lRate : ConfigLISSettings::BaudRates) {
            cboLISBaud.AddItem(QString::number(lRate));
            // The rate is also the item data, so Select and ChosenValue compare numbers, not the
            // shown text.
            cboLISBaud.setItemData(cboLISBaud.NewIndex(), lRate);
        }
    });
}

void frmConfiguration::DisplayLISPage()
{
    const ConfigLISSettings &lis = *m_objConfigLISSettings;
    optLISMode[lis.LISMode()].setValue(true);
    // The password is kept for the link; the box masks it and never shows it in clear.
    txtLISPassword.setText(lis.Password());
    txtLISReceiverID.setText(lis.ReceiverID());
    txtLISSenderID.setText(lis.SenderID());
    // A stored rate missing from the list leaves nothing chosen, and a save with a port then stops
    // at the baud check.
    Select(cboLISBaud, lis.BaudRate());
    txtLISSerialPort.setText(lis.SerialPort());
    txtLISCOM.setText(lis.COMParameters());
    SetChecked(chkLISDiagnostics, lis.Diagnostics());
    SetChecked(chkLISDisplayPatients, lis.DisplayPatients());
    SetChecked(chkLISDisplayControls, lis.DisplayControls());
    SetChecked(chkLISHideSent, lis.HideSent());
    SetChecked(chkLISSendPatients, lis.AutoSendPatients());
    // Display only enables or disables the two dependent boxes; their stored ticks are still shown
    // when they are disabled.
    chkLISInvalidControls.setEnabled(IsChecked(chkLISSendPatients));
    chkLISInvalidAdjustment.setEnabled(IsChecked(chkLISSendPatients));
    SetChecked(chkLISInvalidControls, lis.InvalidControls());
    SetChecked(chkLISInvalidAdjustment, lis.InvalidAdjustment());
    SetChecked(chkLISSendControls, lis.AutoSendControls());
    // Index 0 stands for true and index 1 for false; SaveLISPage reads back only index 0.
    optLISSendMode[lis.SendMode() ? 0 : 1].setValue(true);
    optLISDisplayMode[lis.DisplayMode() ? 0 : 1].setValue(true);
    optHepLISSendMode[lis.HepSendMode() ? 0 : 1].setValue(true);
    optHepLISDisplayMode[lis.HepDisplayMode() ? 0 : 1].setValue(true);
}

bool frmConfiguration::SaveLISPage()
{
    const QString sPort = txtLISSerialPort.Text().trimmed();
    // Check returns 0 for an acceptable name and otherwise the text number of the problem, which
    // gets the port as its argument.
    if (const qint32 lProblem = SerialPortName::Check(sPort)) {
        Display_Message(DialogText(lProblem).arg(sPort), MsgIcon::Exclamation, &txtLISSerialPort);
        return false;
    }
    // A port without a speed opens no link: every session start would report it.
    if (!sPort.isEmpty() && !Chosen(cboLISBaud)) {
        Display_Message(DialogText(NoBaudRateText).arg(sPort, lblLISBaud.Caption()),
                        MsgIcon::Exclamation, &cboLISBaud);
        return false;
    }
    ConfigLISSettings &lis = *m_objConfigLISSettings;
    // The first set button gives the mode; when none is set, the stored mode stays unchanged.
    for (OptionButton &mode : optLISMode) {
        if (mode.Value()) {
            lis.SetLISMode(mode.Index());
            break;
        }
    }
    lis.SetPassword(txtLISPassword.Text());
    lis.SetReceiverID(txtLISReceiverID.Text());
    lis.SetSenderID(txtLISSenderID.Text());
    // Storing 0 is only reachable for an empty port, since a port without a rate was refused
    // above.
    lis.SetBaudRate(Chosen(cboLISBaud) ? ChosenValue(cboLISBaud) : 0);
    lis.SetSerialPort(sPort);
    lis.SetCOMParameters(txtLISCOM.Text());
    lis.SetDiagnostics(IsChecked(chkLISDiagnostics));
    lis.SetDisplayPatients(IsChecked(chkLISDisplayPatients));
    lis.SetDisplayControls(IsChecked(chkLISDisplayControls));
    lis.SetHideSent(IsChecked(chkLISHideSent));
    lis.SetAutoSendPatients(IsChecked(chkLISSendPatients));
    lis.SetInvalidControls(IsChecked(chkLISInvalidControls));
    lis.SetInvalidAdjustment(IsChecked(chkLISInvalidAdjustment));
    lis.SetAutoSendControls(IsChecked(chkLISSendControls));
    lis.SetSendMode(optLISSendMode[0].Value());
    lis.SetDisplayMode(optLISDisplayMode[0].Value());
    lis.SetHepSendMode(optHepLISSendMode[0].Value());
    lis.SetHepDisplayMode(optHepLISDisplayMode[0].Value());
    return true;
}

void frmConfiguration::chkLISSendPatients_Click()
{
    Reported("chkLISSendPatients_Click", [this] {
        const bool bOn = IsChecked(chkLISSendPatients);
        // Turning auto-send off also clears both boxes, so the next save stores false for them.
        for (CheckBox *box : {&chkLISInvalidControls, &chkLISInvalidAdjustment}) {
            box->setEnabled(bOn);
            if (!bOn)
                SetChecked(*box, false);
        }
    });
}
