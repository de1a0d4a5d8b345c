#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// What the control entry screen shows and offers as the operator chooses a lot, a test and a
// level: what a click on the level list does, which tests and levels the pickers offer, which
// test the rules tab shows, and whether a level number is taken. The form reads its lists, asks
// here, and fills its controls.
namespace ControlCascadeSteps {

enum class LevelClick {
    // During an action: the level picker opens.
    OpenLevelPicker,
    // Browsing with a test and a level chosen: that level's values are shown.
    ShowLevel,
    Nothing,
};
LevelClick LevelClickOf(qint32 nEditMode, bool bTestChosen, bool bLevelChosen);

// Whether the test picker offers the test: a new lot may take any test, a lot shown only a test
// it does not yet use (lotTests: the names in its test list).
bool TestOffered(const QString &sTest, const QStringList &lotTests, qint32 nEditMode);

// Whether a level button is taken by an entry of the test's level list.
bool LevelButtonTaken(const QString &sCaption, const QStringList &levelEntries);

// The rules tab's test when it comes to the front: the one of the test shown, else the first;
// -1 for an empty list.
qint32 RuleTestIndex(const QStringList &ruleTests, const QString &sShownTest);

// Whether a save must find the level number free among the levels of the test shown: an edit
// and an added level join that test; a new lot or a new test has no levels yet.
bool ChecksLevelTaken(qint32 nEditMode);

struct LevelRow
{
    qint32 levelID = 0;
    qint32 levelNum = 0;
};
// Whether another row than the one edited (lEditedID, 0 none) holds the level number.
bool LevelNumberTaken(const QList<LevelRow> &rows, qint32 lLevel, qint32 lEditedID);

} // namespace ControlCascadeSteps
