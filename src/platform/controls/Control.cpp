/*
 * Implements the shared behaviour of controls that own one widget: placement in twips, colours,
 * font, visibility, enabled state, focus and tab order. Each setting is stored on the control
 * first and is pushed to the widget only if one exists. A subclass can therefore change settings
 * before attachWidget, which applies them all at once. The form holds the tab order, and
 * ControlInput receives each watched widget's events through this object's event filter.
 */
#include "platform/controls/Control.h"

#include "platform/controls/ControlContainer.h"
#include "platform/controls/ControlInput.h"
#include "platform/controls/FocusTracker.h"
#include "platform/controls/Form.h"
#include "platform/controls/Twips.h"
#include "platform/controls/VbError.h"

#include <QEvent>
#include <QWidget>

namespace {

// The desktop's selection blue is too light for the white text on it.
constexpr OleColor SelectionColor = RGB(0x1D, 0x5C, 0x9B);

} // namespace

// A new control is 1215 by 495 twips and is placed in its form's tab order at once.
Control::Control(ControlContainer *container, const QString &name, qint16 index)
    : ControlBase(container->ContainerForm(), name, index), TwipsGeometry(1215, 495),
      m_container(*container), m_font([this] { applyFont(); })
{
    Parent().registerTabStop(this);
}

Control::~Control()
{
    Parent().unregisterTabStop(this);
    // Null when the widget is already destroyed, in which case nothing is deleted.
    delete m_widget.data();
}

Qt::Alignment Control::horizontalAlignment(qint16 alignment)
{
    switch (alignment) {
    case vbRightJustify:
        return Qt::AlignRight;
    case vbCenter:
        return Qt::AlignHCenter;
    default:
        // Any other value, vbLeftJustify included, aligns left.
        return Qt::AlignLeft;
    }
}

void Control::attachWidget(QWidget *widget)
{
    m_widget = widget;
    ControlInput::registerWidget(widget, this);
    watchWidget(widget);
    widget->setContextMenuPolicy(Qt::PreventContextMenu);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Highlight, ToQColor(SelectionColor));
    widget->setPalette(palette);
    // Settings stored before the widget existed are applied now; visibility comes last, so the
    // widget does not show before it is placed and coloured.
    applyFocusPolicy();
    applyGeometry();
    applyFont();
    applyColors();
    widget->setVisible(m_visible);
}

void Control::watchWidget(QWidget *widget)
{
    widget->installEventFilter(this);
}

QWidget *Control::containerArea() const
{
    return m_container.childArea();
}

void Control::initColors(OleColor backColor, OleColor foreColor)
{
    // Stored without applying; attachWidget applies them later.
    m_backColor = backColor;
    m_foreColor = foreColor;
}

void Control::moved()
{
    // Unlike storeGeometry, this also runs the geometryChanged hook.
    applyGeometry();
    geometryChanged();
}

void Control::storeGeometry(double left, double top, double width, double height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    applyGeometry();
}

void Control::applyGeometry()
{
    if (m_widget)
        m_widget->setGeometry(TwipsToPixels(m_left), TwipsToPixels(m_top), TwipsToPixels(m_width),
                              TwipsToPixels(m_height));
}

void Control::setVisible(bool visible)
{
    // Remembered so that attachWidget shows or hides a widget made later.
    m_visible = visible;
    if (m_widget)
        m_widget->setVisible(visible);
}

void Control::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (m_widget)
        m_widget->setEnabled(enabled);
}

void Control::setBackColor(OleColor color)
{
    m_backColor = color;
    applyColors();
}

void Control::setForeColor(OleColor color)
{
    m_foreColor = color;
    applyColors();
}

void Control::applyColors()
{
    setPaletteColors({QPalette::Window}, {QPalette::WindowText}, true);
}

void Control::applyChoiceColors()
{
    setPaletteColors({QPalette::Window, QPalette::Button},
                     {QPalette::WindowText, QPalette::ButtonText}, true);
}

void Control::setPaletteColors(std::initializer_list<QPalette::ColorRole> backRoles,
                               std::initializer_list<QPalette::ColorRole> foreRoles, bool fill)
{
    if (!m_widget)
        return;
    QPalette palette = m_widget->palette();
    for (QPalette::ColorRole role : backRoles)
        palette.setColor(role, ToQColor(m_backColor));
    // The desktop's disabled text is too faint to read on the screens' coloured grounds.
    for (QPalette::ColorRole role : foreRoles) {
        palette.setColor(QPalette::Active, role, ToQColor(m_foreColor));
        palette.setColor(QPalette::Inactive, role, ToQColor(m_foreColor));
        palette.setColor(QPalette::Disabled, role, ToQColor(vbGrayText));
    }
    m_widget->setPalette(palette);
    // fill decides whether the widget paints its own background; ComboBox passes false.
    m_widget->setAutoFillBackground(fill);
    m_widget->update();
}

void Control::applyFont()
{
    if (m_widget)
        m_widget->setFont(m_font.toQFont());
    fontChanged();
}

qint16 Control::TabIndex() const
{
    return Parent().tabIndexOf(this);
}

void Control::setTabIndex(qint16 index)
{
    // A negative index raises the invalid-value error; any other index is left to the form's
    // moveInTabOrder.
    if (index < 0)
        RaiseVbError(VbError::InvalidPropertyValue, Name());
    Parent().moveInTabOrder(this, index);
}

void Control::setTabStop(bool tabStop)
{
    m_tabStop = tabStop;
    applyFocusPolicy();
}

void Control::applyFocusPolicy()
{
    if (!m_widget)
        return;
    // A control that cannot take focus gets none; a tab stop takes it by Tab and by click, and any
    // other control by click only.
    if (!canTakeFocus())
        m_widget->setFocusPolicy(Qt::NoFocus);
    else
        m_widget->setFocusPolicy(m_tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void Control::setToolTipText(const QString &text)
{
    m_toolTipText = text;
    if (m_widget)
        m_widget->setToolTip(text);
}

// A screen often moves the focus in the middle of changing what it shows (a panel over the
// fields, a record shown with some boxes locked); a box that cannot take the focus at that
// moment is no reason to stop the operator's work.
void Control::SetFocus()
{
    // A control that can never take the focus, or that has no widget yet, raises the invalid-call
    // error; a passing refusal from FocusTracker returns quietly.
    if (!canTakeFocus() || !m_widget)
        RaiseVbError(VbError::InvalidProcedureCall, Name() + QStringLiteral(".SetFocus"));
    if (!FocusTracker::canTakeFocusNow(*this))
        return;
    // An inactive form is brought forward first, and then the widget is given the focus.
    if (!Parent().isActiveForm())
        Parent().SetFocus();
    m_widget->setFocus(Qt::OtherFocusReason);
}

void Control::ZOrder(qint16 position)
{
    if (!m_widget)
        return;
    // Position 0 brings the widget to the front; any other position sends it to the back.
    if (position == 0)
        m_widget->raise();
    else
        m_widget->lower();
}

void Control::Refresh()
{
    if (m_widget)
        m_widget->repaint();
}

bool Control::eventFilter(QObject *watched, QEvent *event)
{
    auto *watchedWidget = qobject_cast<QWidget *>(watched);
    if (!watchedWidget)
        return false;
    // Objects that are not widgets pass untouched; a widget's events go to ControlInput, whose
    // answer decides whether the event is dropped.
    return ControlInput::filter(*this, *watchedWidget, *event);
}
