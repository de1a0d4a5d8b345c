#pragma once

// Helpers for tests that drive forms and controls as an operator would, under Qt's offscreen
// platform. Screen tests may include this header too.

#include "platform/controls/Control.h"
#include "platform/controls/ControlWidgets.h"
#include "platform/controls/DoEvents.h"
#include "platform/controls/Form.h"
#include "support/AppFixture.h"
#include "support/ErrorNumber.h"
#include "support/OffscreenWarnings.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <memory>
#include <ostream>

// Lets GoogleTest print texts readably in failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace ControlsTest {

// Handles waiting events, then once more for what they posted (forms unloaded meanwhile are
// destroyed here, since no handler runs).
inline void DrainEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Shows the form modeless and waits until its window is the active one, so that focus moves,
// keys and Validate work as on a desktop.
inline void ShowActive(Form &form)
{
    form.Show();
    QWidget *window = WindowOf(form);
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window)) << form.Name().toStdString();
    DrainEvents();
}

inline bool HasFocus(const Control &control)
{
    const QWidget *focus = QApplication::focusWidget();
    const QWidget *widget = WidgetOf(control);
    return focus && widget && (focus == widget || widget->isAncestorOf(focus));
}

// Gives the control the focus the way a program does (QWidget::setFocus), Validate included.
inline void Focus(Control &control)
{
    WidgetOf(control)->setFocus(Qt::OtherFocusReason);
    DrainEvents();
}

// Types `text` key by key into the control (KeyPress runs for every character).
inline void TypeText(Control &control, const QString &text)
{
    QTest::keyClicks(WidgetOf(control), text);
}

inline void PressKey(Control &control, Qt::Key key,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(WidgetOf(control), key, modifiers);
}

// Tab from the control that has the focus.
inline void PressTab(Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
    DrainEvents();
}

// Where an operator clicks a control: the box of a check box or option button, the middle of
// anything else.
inline QPoint ClickPoint(QWidget *widget)
{
    QStyleOptionButton option;
    option.initFrom(widget);
    if (qobject_cast<QCheckBox *>(widget))
        return widget->style()
            ->subElementRect(QStyle::SE_CheckBoxIndicator, &option, widget)
            .center();
    if (qobject_cast<QRadioButton *>(widget))
        return widget->style()
            ->subElementRect(QStyle::SE_RadioButtonIndicator, &option, widget)
            .center();
    return widget->rect().center();
}

inline void ClickOn(Control &control, Qt::MouseButton button = Qt::LeftButton)
{
    QWidget *widget = WidgetOf(control);
    QTest::mouseClick(widget, button, Qt::NoModifier, ClickPoint(widget));
    DrainEvents();
}

inline void UnloadFormsAndDrain()
{
    UnloadAllForms();
    DrainEvents();
}

} // namespace ControlsTest

// A test with its own settings and data folders that unloads (and so destroys) every form it
// left loaded, without the offscreen platform's warnings.
class FormsFixture : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        m_quiet = std::make_unique<QuietOffscreenWarnings>();
    }

    void TearDown() override
    {
        ControlsTest::UnloadFormsAndDrain();
        m_quiet.reset();
        AppFixture::TearDown();
    }

private:
    std::unique_ptr<QuietOffscreenWarnings> m_quiet;
};
