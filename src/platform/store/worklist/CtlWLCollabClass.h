/*
 * Declares the control worklist object over CtlWLRecord, adding to the base the control catalogue
 * lists and the control row ID and level fields. ManDilFact and SetManDilFact pass straight to the
 * base's manDilFact and setManDilFact.
 */
#pragma once

#include "platform/store/worklist/CtlWLCatalogue.h"
#include "platform/store/worklist/CtlWLRecord.h"
#include "platform/store/worklist/WorklistCollabBase.h"

// The control entries of the worklist.
class CtlWLCollabClass final : public WorklistCollabBase<CtlWLCollab, CtlWLRecord>
{
public:
    explicit CtlWLCollabClass(std::shared_ptr<Database> database);

    // Only the cup number is given; the other search criteria are left empty and 0.
    bool Search(qint16 nSampleCupNum) override { return search({nSampleCupNum, {}, 0}); }

    QStringList ControlNames() override;
    QList<WorklistChoice> ControlLots(const QString &sControlName) override;
    QList<WorklistChoice> ControlLevels(qint32 lControlsID) override;

    qint16 ManDilFact() override { return manDilFact(); }
    void SetManDilFact(qint16 nManDilFact) override { setManDilFact(nManDilFact); }
    qint32 ControlsID() override { return entry("ControlsID").controlsID; }
    void SetControlsID(qint32 lControlsID) override { edit("ControlsID").controlsID = lControlsID; }
    // The stored qint32 is narrowed to quint8. SetControlLevel takes a quint8, so values set
    // through it read back unchanged.
    quint8 ControlLevel() override { return quint8(entry("ControlLevel").controlLevel); }
    void SetControlLevel(quint8 nControlLevel) override
    {
        edit("ControlLevel").controlLevel = nControlLevel;
    }

private:
    CtlWLCatalogue m_catalogue;
};
