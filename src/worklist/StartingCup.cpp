/*
 * Plans and writes the automatic cup numbering of the worklist display. CheckOpening checks the
 * selected row and ReadStart checks the typed start. Plan walks the rows from the selection down
 * and gives each new entry the next cup, using a hash keyed by kind and key so that an entry's
 * repeated rows take no number. A second pass attaches every row of each numbered entry. WriteCup
 * stores one step's cup in the record found by its key.
 */
#include "worklist/StartingCup.h"

#include "components/WorklistData.h"

#include <QHash>
#include <QPair>
#include <algorithm>

namespace StartingCup {

namespace {

constexpr qint16 FirstCup = 1;

bool HasCup(const Row &row)
{
    // A cup text of only blanks counts as no cup.
    return !row.cupText.trimmed().isEmpty();
}

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

bool KeyPasses(qint16 keyAscii)
{
    // Codes below 32, such as Backspace and Enter, pass along with the digits.
    return keyAscii < 32 || (keyAscii >= '0' && keyAscii <= '9');
}

Opening CheckOpening(const QList<Row> &rows, qint32 selected)
{
    if (selected < 0 || selected >= rows.size())
        return Opening::NoSelection;
    return HasCup(rows[selected]) ? Opening::HasCup : Opening::Open;
}

Start ReadStart(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    // The digit test rejects text that toInt could still read, such as "+5" or "-3".
    if (!std::all_of(trimmed.cbegin(), trimmed.cend(), IsAsciiDigit))
        return {StartStatus::OutOfRange, 0};
    bool ok = false;
    const qint32 cup = trimmed.toInt(&ok);
    // ok is false on overflow, so "99999999999" is out of range as well.
    if (!ok || cup < FirstCup || cup > LastProposedSampleCup)
        return {StartStatus::OutOfRange, 0};
    return {StartStatus::Accepted, qint16(cup)};
}

QList<Step> Plan(const QList<Row> &rows, qint32 selected, qint16 start)
{
    QList<Step> steps;
    // With -1 there is no selection and no steps; a selection past the end leaves the loop with
    // nothing to do.
    if (selected < 0)
        return steps;
    // The entries by kind and key, each with the index of its step once it has one.
    QHash<QPair<qint32, qint32>, qsizetype> numbered;
    qint16 cup = start;
    for (qint32 row = selected; row < rows.size(); ++row) {
        const qint32 kind = KindOfLetter(rows[row].kindLetter);
        // A row with a cup or of no known kind ends the run; it does not just skip that row.
        if (HasCup(rows[row]) || kind == 0)
            break;
        // The Tag is trimmed and read as a number; text that is not a number reads as 0.
        const QPair<qint32, qint32> entry(kind, rows[row].tag.trimmed().toInt());
        // A repeated row of an entry already numbered takes no cup, so the next new entry gets the
        // following number.
        if (numbered.contains(entry))
            continue;
        // With LastSampleCup reached, the run ends before that cup is given; a start one below
        // LastSampleCup numbers a single entry.
        if (cup >= LastSampleCup)
            break;
        // The index is recorded before the append, so it is the new step's index.
        numbered.insert(entry, steps.size());
        steps.append({kind, entry.second, cup, CupText(cup), {}});
        ++cup;
    }
    // Every row of a numbered entry shows its cup, wherever the list shows it.
    for (qint32 row = 0; row < rows.size(); ++row) {
        const auto step = numbered.constFind(
            {KindOfLetter(rows[row].kindLetter), rows[row].tag.trimmed().toInt()});
        if (step != numbered.cend())
            steps[*step].rows.append(row);
    }
    return steps;
}

bool WriteCup(WorklistCollab &collab, qint32 primaryKey, qint16 cup)
{
    // A key that is no longer found writes nothing, so the current record is left alone.
    if (!collab.GoToRec(primaryKey))
        return false;
    collab.SetSampleCupNum(cup);
    collab.Update();
    return true;
}

QString CupText(qint16 cup)
{
    // A list shows thousands of cups (0 to 999): the number alone is cheaper than a locale-aware
    // argument.
    return cup == 0 ? QString() : QString::number(cup).rightJustified(3, u'0');
}

qint32 KindOfLetter(const QString &letter)
{
    static const struct
    {
        QChar letter;
        qint32 kind;
    } kinds[] = {{u'P', WorklistKind::Patient},
                 {u'C', WorklistKind::Control},
                 {u'A', WorklistKind::Adjustor},
                 {u'V', WorklistKind::Verifier}};
    const QString trimmed = letter.trimmed();
    for (const auto &kind : kinds) {
        // Only a single letter after trimming matches, and case counts: "p" and "PP" give 0.
        if (trimmed.size() == 1 && trimmed[0] == kind.letter)
            return kind.kind;
    }
    return 0;
}

} // namespace StartingCup
