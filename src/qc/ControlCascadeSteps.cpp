/*
 * Answers the control entry screen's questions about the lot, test and level pickers from lists
 * and modes the form passes in. No function here keeps state, and each takes the edit mode as
 * ControlActionSteps numbers it.
 */
#include "qc/ControlCascadeSteps.h"

#include "qc/ControlActionSteps.h"

namespace ControlCascadeSteps {

LevelClick LevelClickOf(qint32 nEditMode, bool bTestChosen, bool bLevelChosen)
{
    if (nEditMode >= ControlActionSteps::Edit && nEditMode <= ControlActionSteps::AddLevel)
        return LevelClick::OpenLevelPicker;
    // Browsing without both a test and a level does nothing, as does any other nonzero mode.
    if (nEditMode != 0 || !bTestChosen || !bLevelChosen)
        return LevelClick::Nothing;
    return LevelClick::ShowLevel;
}

bool TestOffered(const QString &sTest, const QStringList &lotTests, qint32 nEditMode)
{
    // During Add control every test is offered because the new lot has none yet. Otherwise a test
    // already in lotTests is left out, and the match is exact and case-sensitive.
    return nEditMode == ControlActionSteps::AddControl || !lotTests.contains(sTest);
}

bool LevelButtonTaken(const QString &sCaption, const QStringList &levelEntries)
{
    for (const QString &sEntry : levelEntries) {
        // Entries are trimmed before the comparison so padding in the list does not hide a match;
        // the caption is used as given.
        if (sEntry.trimmed() == sCaption)
            return true;
    }
    return false;
}

qint32 RuleTestIndex(const QStringList &ruleTests, const QString &sShownTest)
{
    const qint32 nSame = qint32(ruleTests.indexOf(sShownTest));
    if (nSame >= 0)
        return nSame;
    // Example: with ruleTests {A, B}, a shown B gives 1 and a shown C falls back to 0.
    return ruleTests.isEmpty() ? -1 : 0;
}

bool ChecksLevelTaken(qint32 nEditMode)
{
    return nEditMode == ControlActionSteps::Edit || nEditMode == ControlActionSteps::AddLevel;
}

bool LevelNumberTaken(const QList<LevelRow> &rows, qint32 lLevel, qint32 lEditedID)
{
    for (const LevelRow &row : rows) {
        // Skipping the edited row lets an edit keep its own number. Example: rows (7, level 2) and
        // (9, level 3), editing 9 to level 3, gives false; with lEditedID 0 it gives true.
        if (row.levelNum == lLevel && row.levelID != lEditedID)
            return true;
    }
    return false;
}

} // namespace ControlCascadeSteps
