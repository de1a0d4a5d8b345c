#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class WorklistCollab;

// Auto-numbering of the worklist display: from the selected row down, the entries of the rows
// without a cup get consecutive cup numbers from the starting cup the operator types. An entry has
// one cup, however many rows it shows.
namespace StartingCup {

// Messages: no row selected (or an empty list), the selected row has a cup, a start outside
// 1 to 998.
inline constexpr qint32 NoSelectionText = 489;
inline constexpr qint32 HasCupText = 475;
inline constexpr qint32 OutOfRangeText = 278;

// What the numbering reads of a list row: its cup text (blank for no cup), kind letter ("P",
// "C", "A" or "V") and Tag (the entry's PrimaryKey).
struct Row
{
    QString cupText;
    QString kindLetter;
    QString tag;
};

// The key filter of the starting-cup box: digits and control keys (codes below 32) pass.
bool KeyPasses(qint16 keyAscii);

enum class Opening {
    // Empty list or no row selected: NoSelectionText.
    NoSelection,
    // The selected row has a cup already: HasCupText.
    HasCup,
    // Open the starting-cup panel.
    Open,
};
// `selected` is the index in `rows` of the selected row, -1 for none.
Opening CheckOpening(const QList<Row> &rows, qint32 selected);

enum class StartStatus {
    // An empty box: nothing happens.
    Blank,
    // Not a whole number from 1 to 998: OutOfRangeText, with the box's text selected.
    OutOfRange,
    Accepted,
};
struct Start
{
    StartStatus status = StartStatus::Blank;
    qint16 cup = 0;
};
// The box's text with blanks around it removed; only digits make a number.
Start ReadStart(const QString &text);

// One entry to number: its kind (1 to 4) and key, the cup with the text its rows show for it, and
// every row of the list that stands for it (a started entry has one per test), by index in the
// rows.
struct Step
{
    qint32 kind = 0;
    qint32 primaryKey = 0;
    qint16 cup = 0;
    QString cupText;
    QList<qint32> rows;
};
// The entries numbered from `start` on, one number each, in the order of their first rows from
// the selected row down: a row of an entry numbered already in the run takes no number of its
// own. The run ends at a row that has a cup, at a row of no known kind, after the last row, or
// before cup 999, which is never given.
QList<Step> Plan(const QList<Row> &rows, qint32 selected, qint16 start);

// Gives the entry with that key the cup and writes it at once. False, and nothing written, when
// the entry has left the worklist since the list was built: the cup must not go to whatever
// entry happens to be current.
bool WriteCup(WorklistCollab &collab, qint32 primaryKey, qint16 cup);

// The list's cup text: three digits with leading zeros; blank for no cup.
QString CupText(qint16 cup);
// "P" 1, "C" 2, "A" 3, "V" 4; 0 for anything else.
qint32 KindOfLetter(const QString &letter);

} // namespace StartingCup
