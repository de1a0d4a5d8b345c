#pragma once

#include "platform/controls/Colors.h"
#include "platform/controls/ControlBase.h"
#include "platform/controls/StdFont.h"
#include "platform/controls/TwipsGeometry.h"
#include "platform/controls/VbConstants.h"

#include <QPalette>
#include <QPointer>
#include <QWidget>
#include <initializer_list>

class ControlContainer;

// A control drawn in a window: geometry in twips relative to its container, visibility,
// enabled state, colours (0x00BBGGRR), font, tab order, validation and the common events.
//
// A screen declares its controls as members, each constructed with its container (the form
// `this`, a frame or a panel, declared before it), its name and, in a control array, its
// index. Handlers are connected with Qt signals, direct connections, so the arguments passed
// by reference (KeyAscii, Cancel, KeyCode) come back to the control.
class Control : public ControlBase, public TwipsGeometry
{
    Q_OBJECT

public:
    ~Control() override;

    ControlContainer &Container() const { return m_container; }

    // The control's own setting: a visible control inside a hidden frame stays Visible.
    bool Visible() const { return m_visible; }
    void setVisible(bool visible);
    // The control's own setting: a control inside a disabled frame or form stays Enabled but
    // takes no input.
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    OleColor BackColor() const { return m_backColor; }
    void setBackColor(OleColor color);
    OleColor ForeColor() const { return m_foreColor; }
    void setForeColor(OleColor color);

    bool HasFont() const override { return true; }
    StdFont &Font() override { return m_font; }
    void setFont(const StdFont &font) { m_font = font; }

    // Position in the form's tab order, from 0; setting it moves the others up or down.
    qint16 TabIndex() const;
    void setTabIndex(qint16 index);
    bool TabStop() const { return m_tabStop; }
    void setTabStop(bool tabStop);
    // When true, moving the focus to this control first runs Validate of the control that
    // holds the focus.
    bool CausesValidation() const { return m_causesValidation; }
    void setCausesValidation(bool causesValidation) { m_causesValidation = causesValidation; }
    qint32 HelpContextID() const { return m_helpContextID; }
    void setHelpContextID(qint32 id) { m_helpContextID = id; }
    QString ToolTipText() const { return m_toolTipText; }
    void setToolTipText(const QString &text);

    // Does nothing while the control cannot take the focus (hidden, disabled, in a hidden or
    // disabled container or form); raises error 5 for a kind of control that never takes it.
    void SetFocus();
    // 0 brings the control in front of its siblings, 1 sends it behind them.
    void ZOrder(qint16 position = 0);
    void Refresh();

signals:
    void Click();
    void DblClick();
    void GotFocus();
    void LostFocus();
    // Runs when the focus is about to move from this control to one whose CausesValidation is
    // true; Cancel = true keeps the focus here.
    void Validate(bool &Cancel);
    void KeyDown(qint16 &KeyCode, qint16 Shift);
    void KeyUp(qint16 &KeyCode, qint16 Shift);
    // Each typed character (Backspace, Enter, Escape and Ctrl+letter included): set KeyAscii to
    // 0 to discard the key, or to another code to type that character instead.
    void KeyPress(qint16 &KeyAscii);
    // Button: vbLeftButton, vbRightButton or vbMiddleButton; X and Y in twips.
    void MouseDown(qint16 Button, qint16 Shift, float X, float Y);
    void MouseUp(qint16 Button, qint16 Shift, float X, float Y);

protected:
    Control(ControlContainer *container, const QString &name, qint16 index);

    // Called by the subclass constructor with the widget it made in containerArea().
    void attachWidget(QWidget *widget);
    // Sub-widgets that receive input themselves (a list's viewport).
    void watchWidget(QWidget *widget);
    QWidget *widget() const { return m_widget; }
    QWidget *containerArea() const;
    void initColors(OleColor backColor, OleColor foreColor);
    // Where vbLeftJustify, vbRightJustify or vbCenter put a text; any other number: left.
    static Qt::Alignment horizontalAlignment(qint16 alignment);
    void setPaletteColors(std::initializer_list<QPalette::ColorRole> backRoles,
                          std::initializer_list<QPalette::ColorRole> foreRoles, bool fill);
    // Sets the geometry without running geometryChanged (for controls that size themselves).
    void storeGeometry(double left, double top, double width, double height);

    virtual bool canTakeFocus() const { return false; }
    // Non-interactive controls keep mouse events from reaching the control behind them.
    virtual bool consumesMouse() const { return !canTakeFocus(); }
    // Labels, images, frames and panels raise Click on the release of the left button.
    virtual bool clicksOnRelease() const { return false; }
    virtual void applyColors();
    // Check boxes and option buttons fill their background from the button colours.
    void applyChoiceColors();
    virtual void fontChanged() {}
    virtual void geometryChanged() {}

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class ControlInput;
    friend class FocusTracker;
    friend class Form;
    friend QWidget *WidgetOf(const Control &control);

    QString geometryOwner() const override { return Name(); }
    void moved() override;
    void applyGeometry();
    void applyFont();
    void applyFocusPolicy();

    ControlContainer &m_container;
    QPointer<QWidget> m_widget;
    bool m_visible = true;
    bool m_enabled = true;
    OleColor m_backColor = vbButtonFace;
    OleColor m_foreColor = vbButtonText;
    StdFont m_font;
    bool m_tabStop = true;
    bool m_causesValidation = true;
    qint32 m_helpContextID = 0;
    QString m_toolTipText;
};
