#pragma once

#include <QtGlobal>
#include <qnamespace.h>

class QKeyEvent;

// Translation of Qt key events into the numbers the key events of the screens take.

// The key code of KeyDown and KeyUp (vbKey constants; letters in upper case, 0 when the key
// has no code).
qint16 KeyCodeOf(const QKeyEvent &event);
// The Shift, Ctrl and Alt state as vbShiftMask | vbCtrlMask | vbAltMask.
qint16 ShiftStateOf(Qt::KeyboardModifiers modifiers);
// The character code of KeyPress: only keys that produce a character have one (control
// characters such as Backspace 8, Enter 13, Escape 27 and Ctrl+letter 1 to 26 included);
// 0 for Tab, Delete, arrows, function keys and the like.
qint16 KeyAsciiOf(const QKeyEvent &event);
// The event that types `keyAscii` in place of `original` (same modifiers but Ctrl).
QKeyEvent KeyEventForAscii(const QKeyEvent &original, qint16 keyAscii);
