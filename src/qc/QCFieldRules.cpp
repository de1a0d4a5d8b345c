/*
 * Holds form-free rules for the control entry fields: key filtering, group-separator removal,
 * level entry text, missing-field and level-value checks, and the string-table numbers of the rule
 * and QC-flag questions. Callers pass in texts and numbers and get back flags, values or text
 * numbers.
 */
#include "qc/QCFieldRules.h"

#include "components/QCEntryErrors.h"

namespace {

// Backspace is always allowed, whatever the number format.
constexpr qint16 Backspace = 8;
// LevelEntry pads with this many blanks and LevelOfEntry trims them off again: 5 gives "
// 5", which gives 5.
constexpr qint32 LevelEntryBlanks = 12;

// Each rule holds the field's text member, the string-table number reported when that field is
// missing, and whether a '-' also counts as missing.
struct FieldRule
{
    QString ControlEntryFields::*field;
    qint32 lText;
    bool bLimit;
};

// The order of this table is the order of MissingFieldTexts' result.
const FieldRule FieldRules[] = {
    {&ControlEntryFields::name, 135, false},       {&ControlEntryFields::lot, 132, false},
    {&ControlEntryFields::expiration, 226, false}, {&ControlEntryFields::test, 542, false},
    {&ControlEntryFields::level, 301, false},      {&ControlEntryFields::mean, 331, false},
    {&ControlEntryFields::sd, 483, false},         {&ControlEntryFields::multiplier, 484, false},
    {&ControlEntryFields::lowLimit, 322, true},    {&ControlEntryFields::highLimit, 253, true},
};

QChar DecimalSeparator(qint32 nNumberFormat)
{
    if (nNumberFormat == 1)
        return QLatin1Char('.');
    if (nNumberFormat == 2)
        return QLatin1Char(',');
    // Any other format gives a null character, which allows no separator key.
    return QChar();
}

} // namespace

QString LevelEntry(qint32 lLevel)
{
    return QString(LevelEntryBlanks, QLatin1Char(' ')) + QString::number(lLevel);
}

qint32 LevelOfEntry(const QString &sEntry)
{
    return sEntry.trimmed().toInt();
}

bool NumberKeyAllowed(qint16 nKeyAscii, const QString &sText, qint32 nNumberFormat)
{
    if (nKeyAscii == Backspace)
        return true;
    // Codes outside ASCII are refused before a QChar is built from them.
    if (nKeyAscii < 0 || nKeyAscii > 0x7f)
        return false;
    const QChar key(nKeyAscii);
    if (key.isDigit())
        return true;
    const QChar separator = DecimalSeparator(nNumberFormat);
    // Only one separator is taken: with format 1, "1.5" refuses a second '.'.
    return !separator.isNull() && key == separator && !sText.contains(separator);
}

QString WithoutGroupSeparators(QString sText, qint32 nNumberFormat)
{
    // Format 2 removes '.' and every other format removes ','; for example, "1,234.5" in format 1
    // gives "1234.5".
    return sText.remove(nNumberFormat == 2 ? QLatin1Char('.') : QLatin1Char(','));
}

double CalculatedLimit(double dLimit)
{
    // A negative limit is clamped to 0.
    return dLimit < 0 ? 0 : dLimit;
}

bool LimitValuesPresent(const QString &sMean, const QString &sSD, const QString &sMultiplier)
{
    return !sMean.trimmed().isEmpty() && !sSD.trimmed().isEmpty() &&
           !sMultiplier.trimmed().isEmpty();
}

bool ExpirationAccepted(const QDate &dChosen, const QDate &dToday)
{
    return dChosen > dToday;
}

QList<qint32> MissingFieldTexts(const ControlEntryFields &fields)
{
    QList<qint32> missing;
    for (const FieldRule &rule : FieldRules) {
        const QString &text = fields.*rule.field;
        // A field is missing when empty; a limit field also counts as missing when it holds any
        // minus sign.
        if (text.isEmpty() || (rule.bLimit && text.contains(QLatin1Char('-'))))
            missing.append(rule.lText);
    }
    return missing;
}

QString MissingFieldsWarning(const QString &sHeading, const QStringList &names)
{
    QStringList fields;
    for (const QString &sName : names) {
        // Trims the name and drops one trailing colon, so "Mean: " gives "Mean".
        QString sField = sName.trimmed();
        if (sField.endsWith(QLatin1Char(':')))
            sField.chop(1);
        fields.append(sField.trimmed());
    }
    return sHeading + QLatin1Char(' ') + fields.join(QStringLiteral(", "));
}

qint32 LevelValuesRefusal(double dLowLimit, double dHighLimit, double dSD, qint32 nScheme)
{
    constexpr qint32 LimitsCrossed = 5801;
    constexpr qint32 NoSDForMultiRule = 5802;
    constexpr qint32 MultiRule = 2;
    // The limits are checked first: low 10 and high 10 already gives LimitsCrossed. The SD is
    // checked only when the limits pass, and 0 means accepted.
    if (dLowLimit >= dHighLimit)
        return LimitsCrossed;
    // Schemes from 2 upward need an SD above 0.
    if (nScheme >= MultiRule && dSD <= 0)
        return NoSDForMultiRule;
    return 0;
}

std::array<qint32, 4> RuleChangeTexts(qint32 nPrevScheme, qint32 nScheme)
{
    // The first text is chosen by direction: from scheme 0, to scheme 0, or between two schemes.
    // The last text is the same in all three.
    if (nPrevScheme == 0)
        return {1444, 1445, 1446, 1447};
    if (nScheme == 0)
        return {1449, 1450, 1451, 1447};
    return {1448, 1445, 1446, 1447};
}

std::array<qint32, 3> LevelQCFlagTexts(bool bTicked)
{
    return bTicked ? std::array<qint32, 3>{1454, 1455, 1447}
                   : std::array<qint32, 3>{1452, 1453, 1447};
}

QString JoinedTexts(const QStringList &texts)
{
    return texts.join(QStringLiteral("  "));
}

qint32 RuleChangeEvent(qint32 nPrevScheme, qint32 nScheme)
{
    // Any change to 0 gives QCOff, and a change from 0 gives QCOn.
    if (nScheme == 0)
        return QCEntryError::QCOff;
    return nPrevScheme == 0 ? QCEntryError::QCOn : QCEntryError::RuleChanged;
}
