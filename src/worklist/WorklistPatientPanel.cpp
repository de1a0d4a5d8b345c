/*
 * Moves one patient entry between the panel's boxes and its record object. Show fills the boxes
 * from the record and then opens or shuts them by the entry's sample status and its link to
 * another sample. Write copies the boxes back into the record and calls Update. Enable opens or
 * shuts the boxes as a set, honouring the two Skip check boxes, and OpenForNewEntry and
 * ClearDemographics prepare the boxes for a new entry. The boxes are references held in m_boxes,
 * so the panel owns no controls, and the birth date crosses in both directions already converted
 * by the caller.
 */
#include "worklist/WorklistPatientPanel.h"

#include "components/WorklistData.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/TextBox.h"
#include "worklist/EntryBoxes.h"
#include "worklist/EntryFieldRules.h"
#include "worklist/StartedEntry.h"
#include "worklist/WorklistEntryText.h"

#include <initializer_list>

void WorklistPatientPanel::Show(PatWLCollab &objPatient, const QString &sBirth)
{
    m_boxes.cup.Show(objPatient.SampleCupNum(), objPatient.ManDilFact());
    m_boxes.accession.setText(objPatient.AccNum());
    m_boxes.last.setText(objPatient.LastName());
    m_boxes.first.setText(objPatient.FirstName());
    m_boxes.identifier.setText(objPatient.Identifier());
    // The stored sex code becomes a letter through the same letter table that Write uses to turn
    // the letter back into a code, so an unchanged box writes back the code it showed.
    m_boxes.sex.setText(SexText(objPatient.Sex(), EntrySexLetters()));
    m_boxes.birth.setText(sBirth);
    m_boxes.physician.setText(objPatient.PhysicianName());
    m_boxes.comments.setText(objPatient.Comments());

    const StartedEntry::PatientPanel panel =
        StartedEntry::PatientPanelOf(objPatient.SampleStatus());
    m_boxes.cup.cupNum.setEnabled(panel.bCupAndDilutionOpen);
    m_boxes.cup.dilutionTick.setEnabled(panel.bCupAndDilutionOpen);
    // The accession box is opened here so that it can take the focus. For a linked entry, the
    // Enable call below shuts it again.
    if (panel.bAccessionFocused) {
        m_boxes.accession.setEnabled(true);
        m_boxes.accession.SetFocus();
    }
    // Enable runs last. For an entry linked to a sample (LinkToSampleID above 0) it shuts the
    // dilution tick and box even where the status opened them. With no link it opens only the
    // boxes the Skip options allow and leaves the cup and dilution as set above.
    Enable(objPatient.LinkToSampleID() <= 0);
}

void WorklistPatientPanel::Write(PatWLCollab &objPatient, const QDate &dtBirth) const
{
    // The cup is always written back, but the dilution only when the status allows it. Otherwise
    // the record keeps its own dilution whatever the box holds.
    objPatient.SetSampleCupNum(BoxNumber(m_boxes.cup.cupNum));
    if (StartedEntry::DilutionWritten(objPatient.SampleStatus()))
        objPatient.SetManDilFact(BoxNumber(m_boxes.cup.dilution));
    objPatient.SetAccNum(m_boxes.accession.Text());
    objPatient.SetLastName(m_boxes.last.Text());
    objPatient.SetFirstName(m_boxes.first.Text());
    objPatient.SetIdentifier(m_boxes.identifier.Text());
    objPatient.SetSex(SexCode(m_boxes.sex.Text(), EntrySexLetters()));
    objPatient.SetBirthdate(dtBirth);
    objPatient.SetPhysicianName(m_boxes.physician.Text());
    objPatient.SetComments(m_boxes.comments.Text());
    objPatient.Update();
}

void WorklistPatientPanel::Enable(bool bEnable)
{
    if (!bEnable) {
        for (Control *control : std::initializer_list<Control *>{
                 &m_boxes.skipDemographics, &m_boxes.skipName, &m_boxes.accession, &m_boxes.last,
                 &m_boxes.first, &m_boxes.identifier, &m_boxes.sex, &m_boxes.birth,
                 &m_boxes.physician, &m_boxes.comments, &m_boxes.cup.dilutionTick,
                 &m_boxes.cup.dilution})
            control->setEnabled(false);
        return;
    }
    for (Control *control : std::initializer_list<Control *>{&m_boxes.skipDemographics,
                                                             &m_boxes.skipName, &m_boxes.accession})
        control->setEnabled(true);
    // Enable(true) only opens boxes. A box the Skip option covers is left as it was, not shut, so
    // shutting it is up to whoever checks the option.
    if (m_boxes.skipName.Value() != vbChecked) {
        m_boxes.last.setEnabled(true);
        m_boxes.first.setEnabled(true);
    }
    if (m_boxes.skipDemographics.Value() != vbChecked) {
        for (TextBox *box : {&m_boxes.identifier, &m_boxes.sex, &m_boxes.birth, &m_boxes.physician,
                             &m_boxes.comments})
            box->setEnabled(true);
    }
}

// The cup box opens here because Enable never touches it. Resetting the dilution comes before
// Enable, which then opens the remaining boxes the Skip options allow.
void WorklistPatientPanel::OpenForNewEntry()
{
    m_boxes.cup.cupNum.setEnabled(true);
    m_boxes.cup.ResetDilution();
    Enable(true);
}

// The cup and dilution boxes are left as they are. The sex and birth boxes are emptied too, so
// Write then passes an empty letter to SexCode.
void WorklistPatientPanel::ClearDemographics()
{
    for (TextBox *box : {&m_boxes.accession, &m_boxes.last, &m_boxes.first, &m_boxes.identifier,
                         &m_boxes.sex, &m_boxes.birth, &m_boxes.physician, &m_boxes.comments})
        box->setText(QString());
}
