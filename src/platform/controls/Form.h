#pragma once

#include "platform/controls/Colors.h"
#include "platform/controls/ControlContainer.h"
#include "platform/controls/StdFont.h"
#include "platform/controls/TwipsGeometry.h"
#include "platform/controls/VbConstants.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class Control;
class ControlBase;
class FormWindow;
class Menu;
class QEventLoop;
class QMenuBar;
class QWindow;
class SSCommand;

// The base of every screen (`class frmLogin : public Form`). The object is the screen with its
// controls in their design state; Load runs Form_Load and puts the form on the loaded-forms
// list, Show loads and shows it (modal: returns once the form is hidden or unloaded), Hide
// hides it, and Unload runs Form_QueryUnload and Form_Unload and, unless they cancel, ends the
// object: it is destroyed as soon as no handler can be running on it any more. So a form is
// made with `new` (never on the stack or as a member), held in a QPointer (it reads null
// afterwards) and made anew for the next use; the default instance of a screen class
// (DefaultInstance<T>()) is fresh again after its Unload.
//
// Geometry is in twips; Width and Height are the outer size, a title bar (when the form has a
// caption or a control box) taking 285 twips of it. Colours are 0x00BBGGRR values.
//
// No window of the program leaves by the window manager's hand. Its close (a close box, Alt+F4,
// a close request) is answered as Esc is, by the form's close answer; a form without one
// refuses it, unless it has a control box, whose close unloads the form through
// Form_QueryUnload with vbFormControlMenu. A minimise, maximise or full screen that a window
// manager makes anyway is undone: the form keeps its place and size, and a question in front
// keeps the keyboard. A window the window system takes away (destroyed by another client, or
// unmapped by a show of the desktop) is made or shown again and answered as that close is.
// A form loaded or shown while a question holds the screens comes up disabled beneath it, and
// is enabled with the others when the question is answered.
class Form : public QObject, public ControlContainer, public TwipsGeometry
{
    Q_OBJECT

public:
    // The height of a title bar.
    static constexpr double TitleBarTwips = 285;

    explicit Form(const QString &name);
    ~Form() override;
    Form(const Form &) = delete;
    Form &operator=(const Form &) = delete;

    QString Name() const { return m_name; }
    Form &ContainerForm() override { return *this; }

    void Load();
    // vbModeless returns at once; vbModal returns once the form is hidden or unloaded, and
    // meanwhile every other form but those always on top is disabled. Showing a visible form
    // modally raises error 400.
    void Show(qint16 modal = vbModeless);
    // Loads the form when it is not loaded, without showing it.
    void Hide();
    // False when Form_QueryUnload or Form_Unload cancelled.
    bool Unload();
    bool IsLoaded() const { return m_state == State::Loaded; }

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    OleColor BackColor() const { return m_backColor; }
    void setBackColor(OleColor color);
    // A disabled form takes no input (EnableForms around a modeless dialog).
    bool Enabled() const;
    void setEnabled(bool enabled);
    bool Visible() const;
    // True shows the form modeless, false hides it.
    void setVisible(bool visible);

    // The inner area, without title bar and menu bar.
    double ScaleWidth() const;
    double ScaleHeight() const;

    // vbBSNone, vbFixedSingle, vbSizable or vbFixedDialog.
    qint16 BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(qint16 style);
    bool ControlBox() const { return m_controlBox; }
    void setControlBox(bool controlBox);
    // vbStartUpScreen centres the form on the screen when it loads.
    qint16 StartUpPosition() const { return m_startUpPosition; }
    void setStartUpPosition(qint16 position) { m_startUpPosition = position; }
    // Keeps the form above every window that is not always on top itself; of two such forms,
    // the one set (or brought to the front) later is above.
    bool AlwaysOnTop() const { return m_alwaysOnTop; }
    void setAlwaysOnTop(bool onTop);
    // A form that waits for the operator's answer while the screens are held disabled, as a
    // message box, the search and date range dialogs and the log-in box do: it is owned by the
    // window it was shown over, no other window of the program covers it (neither a screen shown
    // or clicked after it nor one that is always on top), it takes the keyboard, a click on a
    // disabled screen hands the keyboard back to it, and when it closes the keyboard goes to the
    // window it was shown over. Dialogs with a title bar always do so.
    void setWaitsForAnswer(bool waits);
    // False for a notice over a screen that stays usable beneath it: shown or brought to the
    // front, it leaves the keyboard where it is, and no window manager gives it the keyboard;
    // a click on it does.
    bool TakesKeyboard() const { return m_takesKeyboard; }
    void setTakesKeyboard(bool takes);
    // A small window the operator may leave open while working on the screens, as the QC
    // chooser: it stays above every screen, one shown or clicked after it included, and below
    // the forms that are always on top and the questions. It holds no screen disabled.
    void setStaysAboveScreens(bool stays);
    // The button that answers for the form when it is closed from outside: Esc where no button
    // is marked Cancel, and the window manager's close. A question names its Cancel, its No or
    // the answer it gives when it closes by itself; a dialog its Cancel or its Close. While the
    // button cannot be pressed (hidden, or disabled with its form) the close is refused.
    void setCloseAnswer(SSCommand *button);
    // When true the form sees the keys of its controls first (Form_KeyDown, Form_KeyPress,
    // Form_KeyUp).
    bool KeyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool preview) { m_keyPreview = preview; }
    // vbDefault or vbHourglass.
    qint16 MousePointer() const { return m_mousePointer; }
    void setMousePointer(qint16 pointer);
    qint32 HelpContextID() const { return m_helpContextID; }
    void setHelpContextID(qint32 id) { m_helpContextID = id; }
    QString Tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }
    StdFont &Font() { return m_font; }

    // 0 brings the form to the front, 1 sends it to the back.
    void ZOrder(qint16 position = 0);
    // Makes the form the active window; error 5 when it is hidden or disabled.
    void SetFocus();
    // Pops up the items of `menu` (a menu with items, of this or any form) at the mouse and
    // returns at once; the item chosen runs its Click later. Error 5 for a menu without items.
    void PopupMenu(Menu &menu);

    // A dialog this form has opened and holds: it is unloaded with this form, so it never
    // outlives the screen that waits for its answer.
    void HoldDialog(Form &dialog);

    // Every control, timer, image list and menu of the form in the order they were created.
    QList<ControlBase *> Controls() const { return m_controls; }
    Control *ActiveControl() const;

signals:
    // The shown form was hidden, whether or not it was the active one (a form hidden while
    // another is active gets no Form_Deactivate).
    void Hidden();

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    // UnloadMode: vbFormControlMenu (the window's close box) or vbFormCode (Unload).
    virtual void Form_QueryUnload(qint16 &Cancel, qint16 UnloadMode);
    virtual void Form_Unload(qint16 &Cancel);
    virtual void Form_Resize() {}
    virtual void Form_KeyDown(qint16 &KeyCode, qint16 Shift);
    virtual void Form_KeyUp(qint16 &KeyCode, qint16 Shift);
    virtual void Form_KeyPress(qint16 &KeyAscii);

private:
    enum class State { Design, Loaded, Ended };

    friend class ControlBase;
    friend class Control;
    friend class ControlInput;
    friend class FocusTracker;
    friend class FormActivation;
    friend class FormLifetime;
    friend class FormWindow;
    friend class Menu;
    friend class SSCommand;
    friend QWidget *WindowOf(const Form &form);
    friend QList<Form *> FormsInWindowOrder();
    friend void KeepAnswersInFront();
    template <typename T> friend T &DefaultInstance();

    QWidget *childArea() override;

    bool unloadWith(qint16 unloadMode);
    // The window manager's close: true when the form has been unloaded.
    bool closedFromOutside();
    SSCommand *closeAnswer() const;
    void windowStateChanged();
    void restoreWindowState();
    bool isEnding() const { return m_state == State::Ended; }
    void silence();
    bool isActiveForm() const;
    bool ownsWindow(const QWindow *window) const;
    void runModal();
    void quitModal();
    void hideWindow();
    void centreOnScreen();
    bool hasTitleBar() const;
    bool isDialogKind() const;
    void keepWithOwner(bool modal);
    // A form in front that has the keyboard hands it on when it leaves the screen.
    bool holdsKeyboard() const;
    void handKeyboardOn(bool hadKeyboard, bool wasVisible);
    // The band of the window order the form stays in: screens, then the small windows kept
    // above them, then forms always on top, then forms waiting for an answer.
    enum class Band { Screens, AboveScreens, OnTop, Answers };
    Band band() const;
    bool staysInFront() const { return band() == Band::Answers; }
    // The form came to the front of the window order (raised here or by the window system):
    // the forms of the bands above it go back above it.
    void cameToFront();
    void leftWindowOrder();
    void keepDialogsInFront();
    void applyWindowFlags();
    QString geometryOwner() const override { return m_name; }
    void moved() override { applyGeometry(); }
    void applyGeometry();
    void applyColors();
    void focusFirstControl();
    void resized();

    void registerControl(ControlBase *control);
    void unregisterControl(ControlBase *control);
    void registerTabStop(Control *control);
    void unregisterTabStop(Control *control);
    qint16 tabIndexOf(const Control *control) const;
    void moveInTabOrder(Control *control, qint16 index);
    void applyTabOrder();

    SSCommand *defaultButton() const;
    SSCommand *cancelButton() const;
    void setDefaultButton(SSCommand *button, bool isDefault);
    void setCancelButton(SSCommand *button, bool isCancel);
    QMenuBar *menuBar();
    void menusChanged();

    QString m_name;
    State m_state = State::Design;
    bool m_unloading = false;
    FormWindow *m_window;
    QPointer<QEventLoop> m_modalLoop;
    QList<ControlBase *> m_controls;
    QList<Control *> m_tabOrder;
    QList<QPointer<Form>> m_heldDialogs;
    QPointer<SSCommand> m_defaultButton;
    QPointer<SSCommand> m_cancelButton;
    QPointer<SSCommand> m_closeAnswer;

    QString m_caption;
    OleColor m_backColor = vbButtonFace;
    qint16 m_borderStyle = vbSizable;
    bool m_controlBox = true;
    qint16 m_startUpPosition = vbStartUpManual;
    bool m_alwaysOnTop = false;
    bool m_waitsForAnswer = false;
    bool m_takesKeyboard = true;
    bool m_staysAboveScreens = false;
    // Shown always on top beneath a question that waits for its answer, and not clicked since:
    // the keyboard the window system gives it goes back to the question.
    bool m_shownBeneathAnswer = false;
    bool m_keyPreview = false;
    qint16 m_mousePointer = vbDefault;
    qint32 m_helpContextID = 0;
    QString m_tag;
    StdFont m_font;
};

// The loaded forms in the order they were loaded (a copy: unloading while walking it is safe).
QList<Form *> Forms();

// The forms on view, bottom first, in the window order this layer keeps: screens, above them the
// small windows kept above the screens, then the forms that are always on top, above those the
// forms that wait for an answer; within a band in the order they came to the front.
QList<Form *> FormsInWindowOrder();
// Brings the forms that wait for an answer back above every other window of the program (after
// a window that is no form, such as the help window, came to the front).
void KeepAnswersInFront();

// Unloads every loaded form, then those that unload or activation handlers loaded meanwhile,
// until none is left but forms whose handlers refuse their unload. The end of a session and of
// the program rely on it: a form left loaded keeps the program running.
void UnloadAllForms();

// Drops a held form: one that is not loaded ends with it; a loaded one stays loaded.
template <typename T> void ReleaseForm(QPointer<T> &form)
{
    if (form && !form->IsLoaded())
        form->Unload();
    form.clear();
}
