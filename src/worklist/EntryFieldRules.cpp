/*
 * Holds the character and length rules of the entry boxes and the ways their text is read. A table
 * of fields gives each box's length and key classes. The key tests accept or refuse one key code.
 * EntryTextProblem applies the same tests to a whole text, one character after another. The
 * number, sex, level and decimal helpers convert between box text and stored values.
 */
#include "worklist/EntryFieldRules.h"

#include "rules/FieldLimits.h"

#include <QLocale>

#include <limits>

namespace {

// The code goes through quint16, so a negative qint16 becomes a high UTF-16 code unit instead of a
// negative one.
QString KeyText(qint16 nKeyAscii)
{
    return QString(QChar(static_cast<char16_t>(static_cast<quint16>(nKeyAscii))));
}

bool InRange(qint16 nKeyAscii, char first, char last)
{
    return nKeyAscii >= first && nKeyAscii <= last;
}

// An upper-case letter text accepts both cases, while a lower-case one accepts only itself. For
// example, "M" matches "M" and "m", but "m" does not match "M".
bool IsLetterOrItsLowerCase(const QString &sKey, const QString &sLetter)
{
    return sKey == sLetter || sKey == sLetter.toLower();
}

struct KeyClassTest
{
    quint16 klass;
    bool (*accepts)(qint16 nKeyAscii);
};

// Sex is left out of this table because its test also needs the letters; EntryKeyAccepted checks
// it separately after this loop.
const KeyClassTest PlainClasses[] = {
    {EntryKeys::Numeric, IsAsciiNumeric},   {EntryKeys::UCAlpha, IsAsciiUCAlpha},
    {EntryKeys::LCAlpha, IsAsciiLCAlpha},   {EntryKeys::Space, IsAsciiSpace},
    {EntryKeys::Tilde, IsAsciiTilde},       {EntryKeys::SpecNumeric, IsAsciiSpecNumeric},
    {EntryKeys::SpecReal, IsAsciiSpecReal}, {EntryKeys::Percent, IsAsciiPercent},
};

using namespace EntryKeys;

// EntryFieldRuleOf finds a field by a linear search, so order does not matter. Each EntryField
// must appear here, or the lookup reaches Q_UNREACHABLE.
constexpr EntryFieldRule FieldRules[] = {
    {EntryField::CupNumber, FieldLimits::CupNumber, true, Numeric},
    {EntryField::Dilution, FieldLimits::Dilution, true, Numeric},
    {EntryField::PatientAccession, FieldLimits::Accession, true,
     Numeric | UCAlpha | LCAlpha | Percent | Space},
    {EntryField::VerifierAccession, FieldLimits::Accession, true,
     Numeric | UCAlpha | LCAlpha | Space | Tilde},
    {EntryField::Sex, FieldLimits::Sex, true, Sex},
    {EntryField::BirthDate, FieldLimits::BirthDate, true, None},
    {EntryField::VerifierLot, FieldLimits::VerifierLot, true, Numeric | UCAlpha | LCAlpha},
    {EntryField::VerifierLevel, FieldLimits::VerifierLevel, true, SpecNumeric | UCAlpha | LCAlpha},
    {EntryField::Range, FieldLimits::Range, true, Numeric | SpecReal},
    {EntryField::LastName, FieldLimits::Name, false, None},
    {EntryField::FirstName, FieldLimits::Name, false, None},
    {EntryField::PatientID, FieldLimits::PatientID, false, None},
    {EntryField::Physician, FieldLimits::Physician, false, None},
    {EntryField::Comments, FieldLimits::Comments, false, None},
};

} // namespace

const EntryFieldRule &EntryFieldRuleOf(EntryField field)
{
    for (const EntryFieldRule &rule : FieldRules)
        if (rule.field == field)
            return rule;
    Q_UNREACHABLE();
}

bool EntryFieldTakesLines(EntryField field)
{
    return field == EntryField::Comments;
}

QString EntryLengthProblem(const QString &sText, EntryField field)
{
    const EntryFieldRule &rule = EntryFieldRuleOf(field);
    // The length is counted in QString code units.
    if (sText.size() > rule.nMaxLength)
        return QStringLiteral("is %1 characters long; the field takes at most %2")
            .arg(sText.size())
            .arg(rule.nMaxLength);
    return {};
}

QString EntryTextProblem(const QString &sText, EntryField field, const SexLetters &letters)
{
    const QString lengthProblem = EntryLengthProblem(sText, field);
    if (!lengthProblem.isEmpty())
        return lengthProblem;
    const EntryFieldRule &rule = EntryFieldRuleOf(field);
    if (!rule.bFiltered)
        return {};
    for (const QChar c : sText) {
        const qint16 nKey = static_cast<qint16>(c.unicode());
        // A code above 0x7FFF is refused before the qint16 cast could turn it negative. Backspace
        // is refused explicitly because several classes accept it as an editing key.
        if (c.unicode() > 0x7FFF || nKey == KeyBackspace ||
            !EntryKeyAccepted(nKey, rule.nKeys, letters))
            return QStringLiteral(
                       "holds the character \"%1\" (U+%2), which the field does not take")
                .arg(c)
                .arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0'));
    }
    return {};
}

bool IsAsciiNumeric(qint16 nKeyAscii)
{
    // Backspace is accepted here so that a numeric box can still be edited.
    return InRange(nKeyAscii, '0', '9') || nKeyAscii == KeyBackspace;
}

bool IsAsciiUCAlpha(qint16 nKeyAscii)
{
    return InRange(nKeyAscii, 'A', 'Z') || nKeyAscii == KeyBackspace;
}

bool IsAsciiLCAlpha(qint16 nKeyAscii)
{
    return InRange(nKeyAscii, 'a', 'z') || nKeyAscii == KeyBackspace;
}

bool IsAsciiSpace(qint16 nKeyAscii)
{
    // Unlike the letter and digit tests, Space, Tilde, SpecReal and Percent do not accept
    // Backspace.
    return nKeyAscii == ' ';
}

bool IsAsciiTilde(qint16 nKeyAscii)
{
    return nKeyAscii == '~';
}

bool IsAsciiSex(qint16 nKeyAscii, const SexLetters &letters)
{
    if (nKeyAscii == KeyBackspace)
        return true;
    const QString sKey = KeyText(nKeyAscii);
    return IsLetterOrItsLowerCase(sKey, letters.sCode1) ||
           IsLetterOrItsLowerCase(sKey, letters.sCode2);
}

bool IsAsciiSpecNumeric(qint16 nKeyAscii)
{
    // SpecNumeric is accepted exactly as Numeric is.
    return IsAsciiNumeric(nKeyAscii);
}

bool IsAsciiSpecReal(qint16 nKeyAscii)
{
    return nKeyAscii == ',' || nKeyAscii == '.';
}

bool IsAsciiPercent(qint16 nKeyAscii)
{
    return nKeyAscii == '%';
}

bool EntryKeyAccepted(qint16 nKeyAscii, quint16 classes, const SexLetters &letters)
{
    // With classes 0 no test matches and the Sex bit is clear, so every key is refused.
    for (const KeyClassTest &test : PlainClasses)
        if ((classes & test.klass) != 0 && test.accepts(nKeyAscii))
            return true;
    return (classes & EntryKeys::Sex) != 0 && IsAsciiSex(nKeyAscii, letters);
}

qint32 EntryNumber(const QString &sText)
{
    const QString sTrimmed = sText.trimmed();
    qint32 nAt = 0;
    bool bNegative = false;
    // Only one leading sign is read; "+5" gives 5, and "-" alone gives 0.
    if (nAt < sTrimmed.size() && (sTrimmed[nAt] == u'-' || sTrimmed[nAt] == u'+'))
        bNegative = sTrimmed[nAt++] == u'-';
    qint64 nValue = 0;
    // QChar::isDigit accepts any Unicode decimal digit, and its digitValue is what gets added.
    for (; nAt < sTrimmed.size() && sTrimmed[nAt].isDigit(); ++nAt) {
        nValue = nValue * 10 + sTrimmed[nAt].digitValue();
        // The result is clamped once the digits pass the qint32 maximum. "99999999999" gives the
        // maximum; "-2147483648" reaches 2147483648 and returns the minimum, which is the exact
        // value.
        if (nValue > std::numeric_limits<qint32>::max())
            return bNegative ? std::numeric_limits<qint32>::min()
                             : std::numeric_limits<qint32>::max();
    }
    return static_cast<qint32>(bNegative ? -nValue : nValue);
}

bool EmptyOrZero(const QString &sText)
{
    // A text with no leading digits, such as "abc", reads as 0 and therefore counts as zero.
    return sText.isEmpty() || EntryNumber(sText) == 0;
}

QString CupNumberText(qint32 nCup)
{
    return nCup == 0 ? QString() : QString::number(nCup);
}

qint32 SexCode(const QString &sText, const SexLetters &letters)
{
    // Code 1 is checked first, so if both letter texts match, the result is 1.
    if (IsLetterOrItsLowerCase(sText, letters.sCode1))
        return 1;
    if (IsLetterOrItsLowerCase(sText, letters.sCode2))
        return 2;
    return 0;
}

bool IsSexCode(qint32 lSex)
{
    return lSex >= 0 && lSex <= 2;
}

QString SexText(qint32 lSex, const SexLetters &letters)
{
    if (lSex == 1)
        return letters.sCode1;
    if (lSex == 2)
        return letters.sCode2;
    return {};
}

quint8 LevelCode(const QString &sText)
{
    // Only the first character counts, and anything above 0xFF gives 0, so "A2" gives the code of
    // 'A'.
    if (sText.isEmpty() || sText.at(0).unicode() > 0xFF)
        return 0;
    return static_cast<quint8>(sText.at(0).unicode());
}

QString LevelText(quint8 nLevel)
{
    // Code 0 gives an empty text, the reverse of LevelCode on an empty text.
    return nLevel == 0 ? QString() : QString(QChar(static_cast<char16_t>(nLevel)));
}

QString PlainDecimalText(double dValue)
{
    // The C locale with 'f' and shortest precision gives no exponent and no trailing zeros; for
    // example, 1234.5 gives "1234.5".
    QString sText = QLocale::c().toString(dValue, 'f', QLocale::FloatingPointShortest);
    sText.remove(QLatin1Char(','));
    // Negative zero would print as "-0" and is returned as "0".
    return sText == QLatin1String("-0") ? QStringLiteral("0") : sText;
}

void EntryCheckMessage::AddFailure(const QString &sFailure)
{
    // Opening "Cannot save:" with failures "cup" and "sex" becomes "Cannot save: cup, sex".
    m_sText += (m_nFailures == 0 ? QStringLiteral(" ") : QStringLiteral(", ")) + sFailure;
    ++m_nFailures;
}
