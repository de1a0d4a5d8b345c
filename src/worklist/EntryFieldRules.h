#pragma once

#include <QString>
#include <QtGlobal>

// The rules behind the boxes of the worklist entry panels: which typed characters a box takes,
// how its text reads as a number, a sex code or a level code, and how a refused save words its
// message. The screen walks its tables of boxes and calls these.

// Classes of typed characters; a box accepts a key when one of its classes does.
namespace EntryKeys {
inline constexpr quint16 None = 0x000;
inline constexpr quint16 Numeric = 0x001;     // "0" to "9" and Backspace
inline constexpr quint16 UCAlpha = 0x002;     // "A" to "Z" and Backspace
inline constexpr quint16 LCAlpha = 0x004;     // "a" to "z" and Backspace
inline constexpr quint16 Space = 0x008;       // " "
inline constexpr quint16 Tilde = 0x010;       // "~"
inline constexpr quint16 Sex = 0x020;         // the two sex letters in either case, Backspace
inline constexpr quint16 SpecNumeric = 0x040; // as Numeric
inline constexpr quint16 SpecReal = 0x080;    // "," and "." whatever the number format
inline constexpr quint16 Percent = 0x100;     // "%"
} // namespace EntryKeys

// The fields of the entry panels. A worklist file's values are held to the lengths of the boxes;
// the character classes filter typed keys only, so a file takes back any text the program wrote.
enum class EntryField {
    CupNumber,
    Dilution,
    PatientAccession,
    VerifierAccession,
    Sex,
    BirthDate,
    VerifierLot,
    VerifierLevel,
    Range,
    LastName,
    FirstName,
    PatientID,
    Physician,
    Comments,
};

// How many characters a field's box holds and which typed characters it takes. An unfiltered box
// takes every key; a filtered box without classes (the birth date, set by its picker) takes none.
struct EntryFieldRule
{
    EntryField field;
    qint32 nMaxLength;
    bool bFiltered;
    quint16 nKeys;
};

const EntryFieldRule &EntryFieldRuleOf(EntryField field);
// The comments box takes several lines: its text may hold line feeds.
bool EntryFieldTakesLines(EntryField field);

// The one-letter sex texts: the first gives sex code 1, the second code 2.
struct SexLetters
{
    QString sCode1;
    QString sCode2;
};

inline constexpr qint16 KeyBackspace = 8;
inline constexpr qint16 KeyEnter = 13;

bool IsAsciiNumeric(qint16 nKeyAscii);
bool IsAsciiUCAlpha(qint16 nKeyAscii);
bool IsAsciiLCAlpha(qint16 nKeyAscii);
bool IsAsciiSpace(qint16 nKeyAscii);
bool IsAsciiTilde(qint16 nKeyAscii);
// A letter text longer than one character accepts no key.
bool IsAsciiSex(qint16 nKeyAscii, const SexLetters &letters);
bool IsAsciiSpecNumeric(qint16 nKeyAscii);
bool IsAsciiSpecReal(qint16 nKeyAscii);
bool IsAsciiPercent(qint16 nKeyAscii);

// True when one of `classes` accepts the key; a box without classes accepts none.
bool EntryKeyAccepted(qint16 nKeyAscii, quint16 classes, const SexLetters &letters);

// Why the field's box could not hold the text, as the end of a sentence about it ("is 31
// characters long; ...", "holds the character ..."): too long, or a character that none of its
// classes takes (Backspace is an editing key, never a character of a text). Empty when it could.
QString EntryTextProblem(const QString &sText, EntryField field, const SexLetters &letters = {});
// The length part of EntryTextProblem alone: for a text the program puts into a box.
QString EntryLengthProblem(const QString &sText, EntryField field);

// A box's text read as a whole number: the digits after leading blanks and an optional sign,
// up to the first other character; 0 when there are none.
qint32 EntryNumber(const QString &sText);
// The check of a cup number or dilution: an empty text or the value 0.
bool EmptyOrZero(const QString &sText);
// A cup number as the cup box shows it: empty for 0.
QString CupNumberText(qint32 nCup);

// The sex code of the box's text: 1 or 2 for a sex letter as it stands or in lower case, else 0.
qint32 SexCode(const QString &sText, const SexLetters &letters);
// The codes a sex box gives: 0 (empty), 1 and 2.
bool IsSexCode(qint32 lSex);
// The box's text for a stored code: the letter of 1 or 2, empty for any other.
QString SexText(qint32 lSex, const SexLetters &letters);

// The character code of a one-character level (first character; 0 for an empty text or a
// character beyond the 8-bit range) and the character of a stored code.
quint8 LevelCode(const QString &sText);
QString LevelText(quint8 nLevel);

// A number in the plain form the formatter reads as format 1: no exponent, no digit groups,
// no trailing zeros ("1234.5", "0", "-0.25").
QString PlainDecimalText(double dValue);

// The message of a refused save: the opening text, then each failing field's text, the first
// after " " and each later one after ", ".
class EntryCheckMessage
{
public:
    explicit EntryCheckMessage(QString sOpening) : m_sText(std::move(sOpening)) {}

    void AddFailure(const QString &sFailure);
    bool Failed() const { return m_nFailures > 0; }
    QString Text() const { return m_sText; }

private:
    QString m_sText;
    qint32 m_nFailures = 0;
};
