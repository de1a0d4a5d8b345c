#pragma once

#include <QtGlobal>

// What the control entry screen's action panels start, which help topic follows the action under
// way, and what the deletes remove and reload. The form reads its controls, asks here, and
// carries the step out.
namespace ControlActionSteps {

// The actions the panels start; each panel keeps its action's id in its Tag.
enum Action : qint32 { Edit = 1, AddControl = 2, AddTest = 3, AddLevel = 4 };

// The panel of Add control: the one action an empty control store allows.
inline constexpr qint16 AddControlPanel = 1;
// The most levels a test of a lot holds.
inline constexpr qint32 MaxLevels = 4;

enum class Start {
    // No lot exists: the empty-store notice instead.
    EmptyDatabase,
    // Another action runs: the click changes nothing.
    Busy,
    // The action starts; with lots in the store, from a backup of the boxes.
    Run,
};

// nPanel the clicked panel; bActionUnderWay while a panel is drawn inset.
Start StartOf(qint16 nPanel, bool bNoControls, bool bActionUnderWay);
// Whether one more level fits the test.
bool LevelFits(qint32 nTestLevels);

// Where the toolbar's Help button leads.
enum class Help { Unchanged, RulesTab, Screen, ActionPanel };
struct HelpTopic
{
    Help source = Help::Unchanged;
    qint16 panel = -1; // with ActionPanel: the panel of the action under way
};
HelpTopic HelpTopicOf(bool bFromStartupScreen, bool bRulesTab, qint32 nEditMode);

// What a delete removes: the shown level, the shown test's link to the lot, or the lot.
enum DeleteMethod : qint16 { DeleteShownLevel = 0, DeleteShownLink = 1, DeleteShownLot = 2 };

// Yes to "delete the control": the lot when the shown test is its only one, else that test.
DeleteMethod DeleteAllMethod(qint32 nLotTests);
// Yes to "delete the level": its test goes with the test's only level, and the lot with the
// lot's only test.
DeleteMethod DeleteLevelMethod(qint32 nTestLevels, qint32 nLotTests);
// A lot whose removal the store refuses (QC runs or worklist entries refer to it) is made
// inactive instead; every other refusal is an error.
bool InactivatesInstead(DeleteMethod nMethod, qint32 lErrorNumber);

// What the screen reloads after a delete.
enum class Reload { Test, Lot, Names };
struct AfterDelete
{
    bool clearTest = false;           // the test box
    bool clearIdentification = false; // the source and expiration boxes
    Reload reload = Reload::Test;
};
AfterDelete AfterDeleteOf(DeleteMethod nMethod);

} // namespace ControlActionSteps
