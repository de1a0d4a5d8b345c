/*
 * Puts the entry screen's texts in place and holds small helpers that go with them. LoadCaptions
 * applies the caption table through EntryText, and SetupPatientLabels takes the patient labels
 * from the record object. FormatDate and FormatNumber turn a value the formatter calls invalid
 * into empty text. A right click on a few chosen controls brings up their help topic through the
 * session toolbar.
 */
#include "worklist/frmWorklistEntry.h"

#include "components/Formatter.h"
#include "session/ScreenDesign.h"
#include "session/ScreenToolBar.h"
#include "worklist/WorklistEntryText.h"
#include "worklist/WorklistEntryTrail.h"

namespace {

// Every caption of the screen by text number; the patient labels come from the record object.
const CaptionText Captions[] = {
    {"lblWorklist", -1, 1152},
    {"fraEntryOptions", -1, 214},
    {"chkAutoIncrement", -1, 77},
    {"chkSkipName", -1, 515},
    {"chkSkipDemographics", -1, 514},
    {"fraEntryType", -1, 215},
    {"SScmdChoice", 0, 385},
    {"SScmdChoice", 1, 1155},
    {"SScmdChoice", 2, 1154},
    {"SScmdChoice", 3, 597},
    {"lblPatientMain", -1, 386},
    {"chkPatientDilution", -1, 328},
    {"lblAdjustorMain", -1, 60},
    {"lblAdjustorSample", -1, 473},
    {"lblAdjustorTest", -1, 539},
    {"lblAdjustorKit", -1, 284},
    {"lblAdjustorLot", -1, 64},
    {"lblAdjustorLevel", -1, 61},
    {"lblControlMain", -1, 126},
    {"lblControlSample", -1, 473},
    {"chkControlDilution", -1, 328},
    {"lblControlName", -1, 135},
    {"lblControlLot", -1, 132},
    {"lblControlLevel", -1, 129},
    {"lblVerifierMain", -1, 598},
    {"lblVerifierSampleCup", -1, 473},
    {"chkVerifierDilution", -1, 328},
    {"lblVerifierAccession", -1, 30},
    {"lblVerifierLot", -1, 602},
    {"lblVerifierLevel", -1, 600},
    {"lblVerifierLowRange", -1, 323},
    {"lblVerifierHighRange", -1, 254},
    {"SScmdSearch", -1, 485},
    {"SScmdPrevious", -1, 419},
    {"SScmdNext", -1, 342},
    {"SSCmdAdd", -1, 39},
    {"SScmdSave", -1, 28},
    {"SScmdDelete", -1, 175},
    {"SScmdWorklistDisplay", -1, 616},
    {"SScmdClose", -1, 112},
    {"lblDSCRHeaderLabels", 0, 1317},
    {"lblDSCRHeaderLabels", 1, 32},
    {"lblDSCRHeaderLabels", 2, 338},
    {"lblDSCRHeaderLabels", 3, 568},
    {"SScmdDSCROK", -1, 373},
    {"SScmdFoundResOK", -1, 373},
    {"SScmdFoundResCancel", -1, 1314},
};

// Shown on every patient label when the record object offers no labels at all.
constexpr qint32 NoPatientLabelText = 1104;

} // namespace

void frmWorklistEntry::LoadCaptions()
{
    PassOn("LoadCaptions", [this] {
        ApplyCaptions(*this, Captions, &EntryText);
        // Each frame of fraWorklist is left without a caption once the table has been applied.
        for (Frame &panel : fraWorklist)
            panel.setCaption(QString());
    });
}

void frmWorklistEntry::SetupPatientLabels()
{
    PassOn("SetupPatientLabels", [this] {
        // The order is the key order: label i takes the map's value under key i + 1, so
        // lblPatientSample reads key "1" and lblPatientComments key "9". A key the map lacks gives
        // that label an empty caption.
        Label *labels[] = {&lblPatientSample, &lblPatientAccession, &lblPatientLast,
                           &lblPatientFirst,  &lblPatientID,        &lblPatientSex,
                           &lblPatientBirth,  &lblPatientDoctor,    &lblPatientComments};
        const std::optional<QMap<QString, QString>> texts = m_objPatWLCollab->PatientLabels();
        for (qsizetype i = 0; i < qsizetype(std::size(labels)); ++i) {
            labels[i]->setCaption(texts ? texts->value(QString::number(i + 1))
                                        : EntryText(NoPatientLabelText));
        }
    });
}

QString frmWorklistEntry::FormatDate(const QVariant &vValue, qint32 lFromFormat,
                                     qint32 lToFormat) const
{
    // Only a ComError numbered InvalidValue becomes empty text; any other error is thrown on
    // through PassOn.
    return PassOn("FormatDate", [&]() -> QString {
        try {
            return m_objFormatter->FormatDate(vValue, lFromFormat, lToFormat);
        } catch (const ComError &error) {
            if (error.number() != ComError::InvalidValue)
                throw;
            return {};
        }
    });
}

QString frmWorklistEntry::BirthDateText(const QDate &dtBirth) const
{
    // A null birth date gives empty text without calling the formatter; any other date is
    // formatted from format 1 into m_lDateFormat.
    return dtBirth.isNull() ? QString() : FormatDate(dtBirth, 1, m_lDateFormat);
}

QString frmWorklistEntry::FormatNumber(const QString &sNumber, qint32 lFromFormat,
                                       qint32 lToFormat) const
{
    return PassOn("FormatNumber", [&]() -> QString {
        try {
            // The formatter takes the target format before the source format, then -1 and 0; an
            // InvalidValue error gives empty text, as in FormatDate.
            return m_objFormatter->FormatNumber(sNumber, lToFormat, lFromFormat, -1, 0);
        } catch (const ComError &error) {
            if (error.number() != ComError::InvalidValue)
                throw;
            return {};
        }
    });
}

// True never disables anything: the name and demographic boxes follow their skip options.
void frmWorklistEntry::EnablePatientFields(bool bEnable)
{
    m_patientPanel.Enable(bEnable);
}

void frmWorklistEntry::HandHelpToToolbar(qint32 lHelpContext) const
{
    // The toolbar, not this screen, keeps the help context.
    SessionToolBar().SetHelpContext(lHelpContext);
}

// A right click on one of these controls offers the help topic of that control.
void frmWorklistEntry::ConnectRightClickHelp()
{
    // Only these seven controls get the right-click help.
    for (Control *control : std::initializer_list<Control *>{
             &SScmdSearch, &txtPatientDilution, &txtControlDilution, &txtVerifierDilution,
             &chkAutoIncrement, &chkSkipName, &chkSkipDemographics}) {
        connect(control, &Control::MouseDown, this,
                [this, control](qint16 Button, qint16, float, float) {
                    // Button is a bit mask, so any press that includes the right button counts.
                    if ((Button & vbRightButton) == 0)
                        return;
                    // The name, such as "SScmdSearch_MouseDown", is kept in this QByteArray so
                    // that constData stays valid while Reported runs.
                    const QByteArray sProcedure = (control->Name() + "_MouseDown").toLatin1();
                    Reported(sProcedure.constData(), [this, control] {
                        ShowControlHelp(*control, control->HelpContextID());
                    });
                });
    }
}

void frmWorklistEntry::ShowControlHelp(Control &control, qint32 lHelpContext)
{
    // A text box is disabled while the popup help shows and enabled again afterwards; other kinds
    // of control are not touched.
    const bool bTextBox = control.Kind() == ControlKind::TextBox;
    if (bTextBox)
        control.setEnabled(false);
    SessionToolBar().PopupHelp(*this, lHelpContext);
    if (bTextBox)
        control.setEnabled(true);
}
