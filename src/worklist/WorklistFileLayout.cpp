#include "worklist/WorklistFileLayout.h"

#include "components/WorklistData.h"

template <> const WorklistFileKind<PatWLLine> &WorklistFileKindOf<PatWLLine>()
{
    static const WorklistFileField<PatWLLine> fields[] = {
        {"cup number", &PatWLLine::nSampleCupNum},
        {"dilution", &PatWLLine::nManDilFac},
        {"accession", &PatWLLine::sAccNum},
        {"last name", &PatWLLine::sLastName},
        {"first name", &PatWLLine::sFirstName},
        {"patient ID", &PatWLLine::sIdentifier},
        {"sex", &PatWLLine::nSex},
        {"birth date", &PatWLLine::dtBirthdate},
        {"physician", &PatWLLine::sPhysicianName},
        {"comments", &PatWLLine::sComments},
    };
    static const WorklistFileKind<PatWLLine> kind{WorklistKind::Patient, "patient", fields,
                                                  &WorklistLines::Patients};
    return kind;
}

template <> const WorklistFileKind<CtlWLLine> &WorklistFileKindOf<CtlWLLine>()
{
    static const WorklistFileField<CtlWLLine> fields[] = {
        {"cup number", &CtlWLLine::nSampleCupNum},
        {"dilution", &CtlWLLine::nManDilFac},
        {"control level", &CtlWLLine::nControlLevel},
        {"control lot", &CtlWLLine::lControlsID},
    };
    static const WorklistFileKind<CtlWLLine> kind{WorklistKind::Control, "control", fields,
                                                  &WorklistLines::Controls};
    return kind;
}

template <> const WorklistFileKind<AdjWLLine> &WorklistFileKindOf<AdjWLLine>()
{
    static const WorklistFileField<AdjWLLine> fields[] = {
        {"cup number", &AdjWLLine::nSampleCupNum},
        {"adjustor", &AdjWLLine::lAdjustorsID},
    };
    static const WorklistFileKind<AdjWLLine> kind{WorklistKind::Adjustor, "adjustor", fields,
                                                  &WorklistLines::Adjustors};
    return kind;
}

template <> const WorklistFileKind<VerWLLine> &WorklistFileKindOf<VerWLLine>()
{
    static const WorklistFileField<VerWLLine> fields[] = {
        {"cup number", &VerWLLine::nSampleCupNum},
        {"dilution", &VerWLLine::nManDilFac},
        {"accession", &VerWLLine::sAccNum},
        {"verifier lot", &VerWLLine::sVerifierLotNum},
        {"verifier level", &VerWLLine::nVerifierLevel},
        {"low range", &VerWLLine::dVerifierLowRange},
        {"high range", &VerWLLine::dVerifierHighRange},
    };
    static const WorklistFileKind<VerWLLine> kind{WorklistKind::Verifier, "verifier", fields,
                                                  &WorklistLines::Verifiers};
    return kind;
}
