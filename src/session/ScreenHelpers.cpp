/*
 * Holds the helpers every screen shares: font character sets by language, the mode colour over
 * every open form, enabling or holding the screens around a dialog, waits, display colours, drive
 * letters, the software version and bringing a window forward. Most of them walk Forms() or a
 * form's Controls(). They skip the screens named in the two lists of names below.
 */
#include "session/ScreenHelpers.h"

#include "components/ComponentRegistry.h"
#include "components/Registry.h"
#include "components/Session.h"
#include "platform/controls/Control.h"
#include "platform/controls/EventWait.h"
#include "platform/controls/Form.h"
#include "platform/controls/QuestionHold.h"
#include "session/SessionObjects.h"

#include <QTime>
#include <cmath>

namespace {

constexpr OleColor StandardModeColor = 0xBDF2ED;
constexpr OleColor KestrinModeColor = 0xB7A6CC;

// The dialogs and error screens keep their own colours in every mode.
const QStringList FormsWithOwnColors = {
    QStringLiteral("frmLevel2Error"), QStringLiteral("frmLevel1Error"),
    QStringLiteral("frmSearch"),      QStringLiteral("frmDateRange"),
    QStringLiteral("frmLogin"),       QStringLiteral("frmMessage"),
    QStringLiteral("frmQCChoice"),    QStringLiteral("frmToolBar"),
};

// The error screens stay usable while a dialog holds every other screen.
const QStringList FormsNeverDisabled = {QStringLiteral("frmLevel2Error"),
                                        QStringLiteral("frmLevel1Error")};

bool TakesModeColor(const ControlBase &control)
{
    switch (control.Kind()) {
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::SSTab:
        return true;
    case ControlKind::Frame:
        return control.Name() != QLatin1String("fraRatioDef");
    default:
        return false;
    }
}

// The character set of the languages whose texts need one; 0 for the others.
qint16 CharsetOf(qint32 nLanguage)
{
    // Languages 7, 8 and 9 get a character set; for any other language CharsetOf gives 0, and
    // SetFontCharset leaves the fonts untouched.
    switch (nLanguage) {
    case 7:
        return 162; // Turkish
    case 8:
        return 134; // Simplified Chinese
    case 9:
        return 204; // Russian
    default:
        return 0;
    }
}

} // namespace

double SecondsSinceMidnight()
{
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

void SetFontCharset(Form &objForm)
{
    const qint16 charset = CharsetOf(g_nLanguage);
    if (charset == 0)
        return;
    for (ControlBase *control : objForm.Controls()) {
        if (control->HasFont())
            control->Font().setCharset(charset);
    }
}

void ApplyModeColors()
{
    const qint32 mode = New<Session>()->Mode();
    // Any mode other than no session and standard mode gets the second colour.
    const OleColor color = (mode != Session::NoSession && mode != Session::StandardMode)
                               ? KestrinModeColor
                               : StandardModeColor;
    for (Form *form : Forms()) {
        if (FormsWithOwnColors.contains(form->Name()))
            continue;
        form->setBackColor(color);
        for (ControlBase *control : form->Controls()) {
            if (TakesModeColor(*control))
                static_cast<Control *>(control)->setBackColor(color);
        }
    }
}

void EnableForms(bool bEnable)
{
    if (bEnable)
        QuestionHold::screensReleased();
    for (Form *form : Forms()) {
        // Enabling turns every form on; disabling spares the error screens, so they stay usable
        // while the others are off.
        if (bEnable)
            form->setEnabled(true);
        else if (!FormsNeverDisabled.contains(form->Name()))
            form->setEnabled(false);
    }
}

ScreensHeld::ScreensHeld()
{
    for (Form *form : Forms()) {
        // Forms already disabled are not recorded, so the destructor leaves them disabled.
        if (!form->Enabled() || FormsNeverDisabled.contains(form->Name()))
            continue;
        form->setEnabled(false);
        m_held.append(form);
    }
}

ScreensHeld::~ScreensHeld()
{
    // A QPointer turns null when its form is destroyed meanwhile, and such a form is skipped.
    for (const QPointer<Form> &form : m_held) {
        if (form)
            form->setEnabled(true);
    }
}

void WaitSeconds(qint16 nSeconds)
{
    WaitHandlingEvents(WaitMilliseconds(nSeconds));
}

qint64 WaitMilliseconds(qint16 nSeconds)
{
    // Half a second is taken off: 3 seconds gives 2500 ms, and 0 or less gives 0, which means no
    // wait.
    return nSeconds <= 0 ? 0 : qint64(nSeconds) * 1000 - 500;
}

qint32 GetDisplayColor(qint32 lColor, bool bForeground)
{
    constexpr qint32 Black = 0;
    constexpr qint32 White = 0xFFFFFF;
    // Values 14 and 15 map to fixed pairs. The listed light colours keep their background with
    // black text, and any other colour keeps its background with white text. For example, 0xC0C0C0
    // gives 0 as foreground and 0xC0C0C0 as background.
    switch (lColor) {
    case 14:
        return bForeground ? Black : 0x00FFFF;
    case 15:
        return bForeground ? Black : White;
    case 0x00FF00:
    case 0xB0D9EB:
    case 0xC0C0C0:
    case 0xFBFB68:
        // Light colours: dark text reads better on them.
        return bForeground ? Black : lColor;
    default:
        return bForeground ? White : lColor;
    }
}

QString DriveFromUnitMask(qint32 lUnitMask)
{
    // A mask of 0 or less gives an empty string; with a single bit set, log2 gives that bit's
    // position, so mask 4 (bit 2) gives "C:".
    if (lUnitMask <= 0)
        return {};
    const auto bit = static_cast<int>(std::lround(std::log2(static_cast<double>(lUnitMask))));
    return QString(QChar(u'A' + bit)) + QLatin1Char(':');
}

QString GetSoftwareVersion()
{
    try {
        const QString stored = New<Registry>()->Get(Settings::CurrentSoftwareVersion);
        // The stored value is cut at its first NUL; without one, indexOf gives -1, and left(-1)
        // keeps the whole string.
        const QString version = stored.left(stored.indexOf(QChar(u'\0')));
        if (!version.trimmed().isEmpty())
            return version;
    } catch (const ComError &) {
        // An unreadable store is no reason to show no version at all.
    }
    // Reached when the stored version is blank or cannot be read; the global version then stands
    // in.
    return g_sSoftwareVersion;
}

bool BringWindowToFront(Form &objForm)
{
    try {
        if (!objForm.Visible())
            objForm.setVisible(true);
        // ZOrder(0) brings the form to the front. Focus is set only on an enabled form, and a
        // ComError at any step gives false instead of passing on.
        objForm.ZOrder(0);
        if (objForm.Enabled())
            objForm.SetFocus();
        return true;
    } catch (const ComError &) {
        return false;
    }
}
