/*
 * Describes each entry kind's line in the worklist file, with one lazily built static table per
 * kind. A table gives each field its label, the line member it fills and the optional entry rule
 * that limits its value. Each kind also gives its kind number, its name and the WorklistLines and
 * WorklistFileLineNumbers lists that receive its lines. ForEachWorklistFileKind visits these
 * kinds. LongestLine uses their tables to work out the longest line any kind can have, computed
 * once. The reader uses that figure to refuse longer lines.
 */
#include "worklist/WorklistFileLayout.h"

#include "components/WorklistData.h"

#include <algorithm>

template <> const WorklistFileKind<PatWLLine> &WorklistFileKindOf<PatWLLine>()
{
    // Fields in file order; the reader takes field i from column i + 1, as column 0 holds the kind
    // number.
    static const WorklistFileField<PatWLLine> fields[] = {
        {"cup number", &PatWLLine::nSampleCupNum, EntryField::CupNumber},
        {"dilution", &PatWLLine::nManDilFac, EntryField::Dilution},
        {"accession", &PatWLLine::sAccNum, EntryField::PatientAccession},
        {"last name", &PatWLLine::sLastName, EntryField::LastName},
        {"first name", &PatWLLine::sFirstName, EntryField::FirstName},
        {"patient ID", &PatWLLine::sIdentifier, EntryField::PatientID},
        {"sex", &PatWLLine::nSex, EntryField::Sex},
        {"birth date", &PatWLLine::dtBirthdate, EntryField::BirthDate},
        {"physician", &PatWLLine::sPhysicianName, EntryField::Physician},
        {"comments", &PatWLLine::sComments, EntryField::Comments},
    };
    // The function-local statics are built on the first call and then shared; the kind refers to
    // the fields array above.
    static const WorklistFileKind<PatWLLine> kind{WorklistKind::Patient, "patient", fields,
                                                  &WorklistLines::Patients,
                                                  &WorklistFileLineNumbers::Patients};
    return kind;
}

template <> const WorklistFileKind<CtlWLLine> &WorklistFileKindOf<CtlWLLine>()
{
    static const WorklistFileField<CtlWLLine> fields[] = {
        {"cup number", &CtlWLLine::nSampleCupNum, EntryField::CupNumber},
        {"dilution", &CtlWLLine::nManDilFac, EntryField::Dilution},
        {"control level", &CtlWLLine::nControlLevel, std::nullopt},
        {"control lot", &CtlWLLine::lControlsID, std::nullopt},
    };
    static const WorklistFileKind<CtlWLLine> kind{WorklistKind::Control, "control", fields,
                                                  &WorklistLines::Controls,
                                                  &WorklistFileLineNumbers::Controls};
    return kind;
}

template <> const WorklistFileKind<AdjWLLine> &WorklistFileKindOf<AdjWLLine>()
{
    static const WorklistFileField<AdjWLLine> fields[] = {
        {"cup number", &AdjWLLine::nSampleCupNum, EntryField::CupNumber},
        {"adjustor", &AdjWLLine::lAdjustorsID, std::nullopt},
    };
    static const WorklistFileKind<AdjWLLine> kind{WorklistKind::Adjustor, "adjustor", fields,
                                                  &WorklistLines::Adjustors,
                                                  &WorklistFileLineNumbers::Adjustors};
    return kind;
}

template <> const WorklistFileKind<VerWLLine> &WorklistFileKindOf<VerWLLine>()
{
    static const WorklistFileField<VerWLLine> fields[] = {
        {"cup number", &VerWLLine::nSampleCupNum, EntryField::CupNumber},
        {"dilution", &VerWLLine::nManDilFac, EntryField::Dilution},
        {"accession", &VerWLLine::sAccNum, EntryField::VerifierAccession},
        {"verifier lot", &VerWLLine::sVerifierLotNum, EntryField::VerifierLot},
        {"verifier level", &VerWLLine::nVerifierLevel, EntryField::VerifierLevel},
        {"low range", &VerWLLine::dVerifierLowRange, EntryField::Range},
        {"high range", &VerWLLine::dVerifierHighRange, EntryField::Range},
    };
    static const WorklistFileKind<VerWLLine> kind{WorklistKind::Verifier, "verifier", fields,
                                                  &WorklistLines::Verifiers,
                                                  &WorklistFileLineNumbers::Verifiers};
    return kind;
}

namespace WorklistFileLayout {

namespace {

// A text field is as long as its box, quoted at most twice as long and its two quotes; a number
// field as long as a number's text, and so is the birth date, whose forms (date, date and time,
// time alone) are shorter.
template <typename Line> qsizetype LongestLineOf(const WorklistFileKind<Line> &kind)
{
    // The starting length counts the kind number field.
    qsizetype length = NumberFieldLength;
    for (const WorklistFileField<Line> &field : kind.fields) {
        const bool text = std::visit(
            [](auto member) {
                // A field counts as text when the member it fills is a QString; every other type
                // takes the length of a number's text.
                return std::is_same_v<std::remove_cvref_t<decltype(Line().*member)>, QString>;
            },
            field.member);
        // Each field adds 1 for the separator in front of it. For example, a text box of 20
        // characters adds 1 + 40 + 2 = 43, and a number field adds 1 + NumberFieldLength.
        length += 1 + (text ? 2 * EntryFieldRuleOf(*field.rule).nMaxLength + 2 : NumberFieldLength);
    }
    return length;
}

} // namespace

qsizetype LongestLine()
{
    static const qsizetype longest = [] {
        // The floor is the warning line plus two number fields, so the first line always fits
        // within the limit.
        qsizetype most = qsizetype(WarningLine.size()) + 2 * NumberFieldLength;
        ForEachWorklistFileKind(
            [&](const auto &kind) { most = std::max(most, LongestLineOf(kind)); });
        return most;
    }();
    return longest;
}

} // namespace WorklistFileLayout
