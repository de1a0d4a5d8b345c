/*
 * Turns Qt key events into the key codes, shift masks and character codes of the screens' key
 * events. It also builds a Qt key event back from a character code, so that a changed KeyAscii can
 * be typed. KeyCodeOf handles letters, digits and function keys by arithmetic and looks the
 * remaining keys up in a table. KeyAsciiOf answers from the key for control keys and from the
 * event's text for the rest.
 */
#include "platform/controls/KeyTranslation.h"

#include "platform/controls/VbConstants.h"

#include <QKeyEvent>

namespace {

struct KeyCodeEntry
{
    int qtKey;
    qint16 code;
};

// Qt reports Shift+Tab as Backtab and the keypad's Enter as Key_Enter, so each shares its
// partner's code.
constexpr KeyCodeEntry KeyCodes[] = {
    {Qt::Key_Backspace, vbKeyBack},  {Qt::Key_Tab, vbKeyTab},
    {Qt::Key_Backtab, vbKeyTab},     {Qt::Key_Return, vbKeyReturn},
    {Qt::Key_Enter, vbKeyReturn},    {Qt::Key_Shift, vbKeyShift},
    {Qt::Key_Control, vbKeyControl}, {Qt::Key_Alt, vbKeyMenu},
    {Qt::Key_Escape, vbKeyEscape},   {Qt::Key_Space, vbKeySpace},
    {Qt::Key_PageUp, vbKeyPageUp},   {Qt::Key_PageDown, vbKeyPageDown},
    {Qt::Key_End, vbKeyEnd},         {Qt::Key_Home, vbKeyHome},
    {Qt::Key_Left, vbKeyLeft},       {Qt::Key_Up, vbKeyUp},
    {Qt::Key_Right, vbKeyRight},     {Qt::Key_Down, vbKeyDown},
    {Qt::Key_Insert, vbKeyInsert},   {Qt::Key_Delete, vbKeyDelete},
};

constexpr qint16 AsciiBackspace = 8;
constexpr qint16 AsciiReturn = 13;
constexpr qint16 AsciiEscape = 27;
constexpr char16_t FirstPrintable = 32;
constexpr char16_t AsciiDelete = 127;

} // namespace

qint16 KeyCodeOf(const QKeyEvent &event)
{
    const int key = event.key();
    // Qt numbers letters by their upper-case ASCII codes whatever the Shift state, and the key
    // codes use the same numbers, so Shift+a and a both give 65.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<qint16>(key);
    // Function keys run consecutively in both numberings: F3 gives vbKeyF1 + 2.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<qint16>(vbKeyF1 + (key - Qt::Key_F1));
    for (const KeyCodeEntry &entry : KeyCodes) {
        if (entry.qtKey == key)
            return entry.code;
    }
    return 0;
}

qint16 ShiftStateOf(Qt::KeyboardModifiers modifiers)
{
    // Each held modifier adds its own bit, so Shift with Ctrl gives vbShiftMask | vbCtrlMask.
    qint16 shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= vbShiftMask;
    if (modifiers & Qt::ControlModifier)
        shift |= vbCtrlMask;
    if (modifiers & Qt::AltModifier)
        shift |= vbAltMask;
    return shift;
}

qint16 KeyAsciiOf(const QKeyEvent &event)
{
    const int key = event.key();
    switch (key) {
    case Qt::Key_Backspace:
        return AsciiBackspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return AsciiReturn;
    case Qt::Key_Escape:
        return AsciiEscape;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return 0;
    default:
        break;
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // Ctrl alone maps letters to 1 to 26, so Ctrl+C gives 3, and gives 0 for any other key. Ctrl
    // together with Alt is left to the text below.
    if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier)) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return static_cast<qint16>(key - Qt::Key_A + 1);
        return 0;
    }
    const QString text = event.text();
    // A key that types nothing, or more than one UTF-16 unit, has no character code.
    if (text.size() != 1)
        return 0;
    const char16_t character = text.at(0).unicode();
    // The control characters left, and DEL, give 0, so codes under 32 come only from the keys
    // handled above.
    if (character < FirstPrintable || character == AsciiDelete)
        return 0;
    return static_cast<qint16>(character);
}

QKeyEvent KeyEventForAscii(const QKeyEvent &original, qint16 keyAscii)
{
    // Ctrl is dropped so that the new event types its character rather than acting as a Ctrl
    // combination.
    const Qt::KeyboardModifiers modifiers = original.modifiers() & ~Qt::ControlModifier;
    switch (keyAscii) {
    case AsciiBackspace:
        return QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, modifiers);
    case AsciiReturn:
        return QKeyEvent(QEvent::KeyPress, Qt::Key_Return, modifiers);
    case AsciiEscape:
        return QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, modifiers);
    default:
        break;
    }
    const QChar character(static_cast<char16_t>(static_cast<quint16>(keyAscii)));
    const QChar upper = character.toUpper();
    // Qt's key for an ASCII character is its upper-case code, so a typed "a" (97) becomes
    // Qt::Key_A (65) with text "a". A character beyond ASCII gets Key_unknown and travels in the
    // text alone.
    const int key = upper.unicode() < 0x80 ? upper.unicode() : int(Qt::Key_unknown);
    return QKeyEvent(QEvent::KeyPress, key, modifiers, QString(character));
}
