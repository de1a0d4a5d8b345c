#pragma once

// The longest texts, in characters, of the fields of a worklist entry: what the entry screen's
// boxes hold, and so what a worklist file, the instrument line and the LIS link take in the
// same fields. Each layer refuses a longer text in its own way.
namespace FieldLimits {
inline constexpr int CupNumber = 3;
inline constexpr int Dilution = 3;
// A patient's or a verifier's accession.
inline constexpr int Accession = 20;
inline constexpr int Sex = 1;
inline constexpr int BirthDate = 10;
inline constexpr int VerifierLot = 8;
inline constexpr int VerifierLevel = 1;
// A verifier's low or high range.
inline constexpr int Range = 7;
// A patient's last or first name.
inline constexpr int Name = 30;
inline constexpr int PatientID = 20;
inline constexpr int Physician = 30;
inline constexpr int Comments = 255;
// A test code as the instrument line and the LIS link carry it; the entry screen chooses tests
// from a list instead.
inline constexpr int TestCode = 10;
} // namespace FieldLimits
