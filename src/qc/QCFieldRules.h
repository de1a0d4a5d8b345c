#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>

// The control entry screen's rules that need no window: level list entries, the key filter of
// the number boxes, the presence rules of a save, and the rule tab's question texts and events.

// A level list entry: twelve blanks and the level number, so that the digit stands near the
// middle of the list and the entries sort by level.
QString LevelEntry(qint32 lLevel);
// The level number of an entry; 0 for none.
qint32 LevelOfEntry(const QString &sEntry);

// Whether a key typed into a number box passes: Backspace always; digits; the decimal
// separator of the number format (1 ".", 2 ","), once.
bool NumberKeyAllowed(qint16 nKeyAscii, const QString &sText, qint32 nNumberFormat);
// The text without the digit-group separators of the number format.
QString WithoutGroupSeparators(QString sText, qint32 nNumberFormat);
// A calculated limit as it is kept: one below zero is 0.
double CalculatedLimit(double dLimit);
// Whether the limit calculation has its three values: the mean, the SD and the multiplier boxes
// each hold more than blanks.
bool LimitValuesPresent(const QString &sMean, const QString &sSD, const QString &sMultiplier);
// An expiration date is taken only when it lies after today.
bool ExpirationAccepted(const QDate &dChosen, const QDate &dToday);

// What a save needs present, in the order the warning names them.
struct ControlEntryFields
{
    QString name;
    QString lot;
    QString expiration;
    QString test;
    QString level;
    QString mean;
    QString sd;
    QString multiplier;
    QString lowLimit;
    QString highLimit;
};

// The text numbers of the fields that fail (empty; a limit also when it holds "-").
QList<qint32> MissingFieldTexts(const ControlEntryFields &fields);
// The warning: the heading, a blank, the names joined by ", ". A name is its label's caption,
// named without the colon the label ends with.
QString MissingFieldsWarning(const QString &sHeading, const QStringList &names);

// Why a level's limits and SD cannot judge a control, as the text number of the refusal (its
// %1 the level): a low limit not below the high one; an SD of 0 or less where the test is judged
// by a multi-rule scheme, which works on SDs. 0 when they can.
qint32 LevelValuesRefusal(double dLowLimit, double dHighLimit, double dSD, qint32 nScheme);

// The question asked before a test's rule scheme changes from prev to now.
std::array<qint32, 4> RuleChangeTexts(qint32 nPrevScheme, qint32 nScheme);
// The question asked when the level's use-for-automated-QC box was ticked or cleared.
std::array<qint32, 3> LevelQCFlagTexts(bool bTicked);
// The texts joined with two blanks.
QString JoinedTexts(const QStringList &texts);

// The event a changed scheme is logged with: QCEntryError::QCOn, QCOff or RuleChanged.
qint32 RuleChangeEvent(qint32 nPrevScheme, qint32 nScheme);
