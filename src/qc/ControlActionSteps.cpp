/*
 * Decides, from plain values the form reads, whether a panel click starts an action, which help
 * topic applies, how a delete is carried out and what gets reloaded after it. No function here
 * keeps state.
 */
#include "qc/ControlActionSteps.h"

#include "components/QCData.h"

namespace ControlActionSteps {

Start StartOf(qint16 nPanel, bool bNoControls, bool bActionUnderWay)
{
    // Example: with no lots, only panel 1 (Add control) passes this check, and even it is Busy if
    // another panel is inset.
    if (nPanel != AddControlPanel && bNoControls)
        return Start::EmptyDatabase;
    return bActionUnderWay ? Start::Busy : Start::Run;
}

bool LevelFits(qint32 nTestLevels)
{
    // Example: a test with 3 levels can take a fourth, while one with 4 cannot.
    return nTestLevels < MaxLevels;
}

HelpTopic HelpTopicOf(bool bFromStartupScreen, bool bRulesTab, qint32 nEditMode)
{
    if (bFromStartupScreen)
        return {};
    if (bRulesTab)
        return {Help::RulesTab};
    if (nEditMode == 0)
        return {Help::Screen};
    if (nEditMode >= Edit && nEditMode <= AddLevel)
        return {Help::ActionPanel, static_cast<qint16>(nEditMode - 1)};
    return {};
}

DeleteMethod DeleteAllMethod(qint32 nLotTests)
{
    return nLotTests == 1 ? DeleteShownLot : DeleteShownLink;
}

DeleteMethod DeleteLevelMethod(qint32 nTestLevels, qint32 nLotTests)
{
    // Example: with 2 levels, only the level goes; with 1 level and 1 test, the lot goes; with 1
    // level and 3 tests, the link goes.
    return nTestLevels != 1 ? DeleteShownLevel : DeleteAllMethod(nLotTests);
}

bool InactivatesInstead(DeleteMethod nMethod, qint32 lErrorNumber)
{
    // Only a refused lot delete falls back; a refused level or link delete stays an error.
    return nMethod == DeleteShownLot && lErrorNumber == QCDERecordset::WriteRefused;
}

AfterDelete AfterDeleteOf(DeleteMethod nMethod)
{
    switch (nMethod) {
    case DeleteShownLevel:
        return {false, false, Reload::Test};
    case DeleteShownLink:
        return {true, false, Reload::Lot};
    default:
        return {true, true, Reload::Names};
    }
}

} // namespace ControlActionSteps
