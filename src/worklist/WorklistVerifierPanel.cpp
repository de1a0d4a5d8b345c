/*
 * Moves one verifier entry between its boxes and its record object. Show fills the cup, dilution,
 * accession, lot, level and range boxes, and Write copies them back and calls Update. The range
 * ends cross already converted by the caller. Apart from the cup's ResetDilution, the panel opens
 * or shuts no box.
 */
#include "worklist/WorklistVerifierPanel.h"

#include "components/WorklistData.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/TextBox.h"
#include "worklist/EntryBoxes.h"
#include "worklist/EntryFieldRules.h"

void WorklistVerifierPanel::Show(VerWLCollab &objVerifier, const QString &sLowRange,
                                 const QString &sHighRange)
{
    m_boxes.cup.Show(objVerifier.SampleCupNum(), objVerifier.ManDilFact());
    m_boxes.accession.setText(objVerifier.AccNum());
    m_boxes.lot.setText(objVerifier.VerifierLotNum());
    // The stored level code becomes text through LevelText, and Write reverses this with
    // LevelCode.
    m_boxes.level.setText(LevelText(objVerifier.VerifierLevel()));
    m_boxes.lowRange.setText(sLowRange);
    m_boxes.highRange.setText(sHighRange);
}

void WorklistVerifierPanel::Write(VerWLCollab &objVerifier, double dLowRange,
                                  double dHighRange) const
{
    objVerifier.SetSampleCupNum(BoxNumber(m_boxes.cup.cupNum));
    // The dilution is written whatever the sample status. The patient panel, by contrast, writes
    // it only while the status allows.
    objVerifier.SetManDilFact(BoxNumber(m_boxes.cup.dilution));
    objVerifier.SetAccNum(m_boxes.accession.Text());
    objVerifier.SetVerifierLotNum(m_boxes.lot.Text());
    objVerifier.SetVerifierLevel(LevelCode(m_boxes.level.Text()));
    objVerifier.SetVerifierLowRange(dLowRange);
    objVerifier.SetVerifierHighRange(dHighRange);
    objVerifier.Update();
}

void WorklistVerifierPanel::OpenForNewEntry()
{
    m_boxes.cup.ResetDilution();
}

// The cup and dilution boxes keep their values.
void WorklistVerifierPanel::ClearFields()
{
    for (TextBox *box :
         {&m_boxes.accession, &m_boxes.lot, &m_boxes.level, &m_boxes.lowRange, &m_boxes.highRange})
        box->setText(QString());
}
