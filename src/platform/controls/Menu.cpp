/*
 * Wraps each menu in a QAction, placed in the form's menu bar for a top-level menu or in the
 * parent's QMenu for an item. The QMenu is created lazily when the first item is added. From then
 * on the action opens that QMenu, and Click fires when it opens instead of on trigger. Changes
 * that alter the bar call the form's menusChanged.
 */
#include "platform/controls/Menu.h"

#include "platform/controls/Form.h"
#include "platform/controls/Twips.h"
#include "platform/controls/VbError.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>

namespace {
const QString SeparatorCaption = QStringLiteral("-");
}

Menu::Menu(Form *form, const QString &name, qint16 index)
    : ControlBase(*form, name, index), m_action(new QAction(name))
{
    form->menuBar()->addAction(m_action);
    connect(m_action, &QAction::triggered, this, [this] {
        // A menu with items fires Click from aboutToShow, so the trigger must not fire it as well.
        if (!m_subMenu)
            emit Click();
    });
    form->menusChanged();
}

Menu::Menu(Menu *parentMenu, const QString &name, qint16 index)
    : ControlBase(parentMenu->Parent(), name, index), m_parentMenu(parentMenu),
      m_action(new QAction(name))
{
    // Asking for the parent's submenu creates it on the first item, which turns the parent into a
    // drop-down.
    parentMenu->subMenu()->addAction(m_action);
    connect(m_action, &QAction::triggered, this, [this] {
        if (!m_subMenu)
            emit Click();
    });
}

Menu::~Menu()
{
    delete m_action;
    delete m_subMenu;
    if (isTopLevel())
        Parent().menusChanged();
}

QMenu *Menu::subMenu()
{
    if (!m_subMenu) {
        // Takes the current caption; setCaption keeps the title in step afterwards.
        m_subMenu = new QMenu(m_caption);
        m_subMenu->setFont(ScaledFont(QApplication::font()));
        m_action->setMenu(m_subMenu);
        connect(m_subMenu, &QMenu::aboutToShow, this, &Menu::Click);
    }
    return m_subMenu;
}

void Menu::setCaption(const QString &caption)
{
    m_caption = caption;
    m_action->setSeparator(caption == SeparatorCaption);
    m_action->setText(caption);
    if (m_subMenu)
        m_subMenu->setTitle(caption);
}

bool Menu::Enabled() const
{
    return m_action->isEnabled();
}

void Menu::setEnabled(bool enabled)
{
    m_action->setEnabled(enabled);
}

bool Menu::Checked() const
{
    return m_action->isChecked();
}

void Menu::setChecked(bool checked)
{
    // Once checkable, the action stays checkable; clearing a never-checked item does not make it
    // checkable.
    m_action->setCheckable(checked || m_action->isCheckable());
    m_action->setChecked(checked);
}

void Menu::setVisible(bool visible)
{
    m_visible = visible;
    m_action->setVisible(visible);
    if (isTopLevel())
        Parent().menusChanged();
}

void Menu::popUp()
{
    if (!m_subMenu)
        RaiseVbError(VbError::InvalidProcedureCall, Name() + QStringLiteral(" has no items"));
    // Pops up at the mouse pointer whatever m_visible says, so a hidden menu still works as a
    // pop-up.
    m_subMenu->popup(QCursor::pos());
}
