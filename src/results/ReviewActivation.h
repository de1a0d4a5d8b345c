#pragma once

// What an activation of results review does. The first shows the first sample of the day; after
// that, an activation that a closing dialog of the screen gives back takes that dialog's mark
// (exactly one, in the order message, range, search) and reads nothing; a return from another
// screen reads the chosen kind again. An error screen going away is no return (a re-read could
// raise it again), and a screen disabled under one of its dialogs only waits for the answer.
namespace ReviewActivation {

enum Step {
    FirstShowing,
    TakeBackMessage,
    TakeBackRangeDialog,
    TakeBackSearchDialog,
    ReadAgain,
    Stay,
};

struct Marks
{
    bool activated = false;
    bool fromMessage = false;
    bool fromRangeDialog = false;
    bool fromSearchDialog = false;
    // Another screen came to the front, or this one was hidden, since the last activation.
    bool leftScreen = false;
    bool enabled = true;
};

Step StepFor(const Marks &marks);

// What took the front when the screen lost it.
enum class Front {
    // No form: the screen itself was hidden.
    Nothing,
    // The error list or the alarm, which stand above every screen.
    ErrorScreen,
    // The screen's own range or search dialog.
    OwnDialog,
    // A message box: the screen's own, or a notice such as where a printout went. It gives the
    // screen back as it was.
    Message,
    OtherScreen,
};
// Whether the screen counts as left, so that its next activation reads again: hidden, or another
// screen in front. A read again after a box that came and went in front would show another
// sample than the one the operator was at.
bool LeavesScreen(Front front);

} // namespace ReviewActivation
