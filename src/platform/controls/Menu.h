#pragma once

#include "platform/controls/ControlBase.h"

#include <QPointer>

class QAction;
class QMenu;

// A menu of a form: a top-level menu (constructed with the form) shows in the form's menu bar
// unless it is hidden; an item (constructed with its menu) shows in that menu. A caption of
// "-" makes a separator, "&" marks the access key. Click runs when an item is chosen, and for
// a menu with items when it opens. A hidden menu can still be popped up with Form::PopupMenu.
class Menu : public ControlBase
{
    Q_OBJECT

public:
    Menu(Form *form, const QString &name, qint16 index = -1);
    Menu(Menu *parentMenu, const QString &name, qint16 index = -1);
    ~Menu() override;

    ControlKind Kind() const override { return ControlKind::Menu; }

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    bool Enabled() const;
    void setEnabled(bool enabled);
    bool Checked() const;
    void setChecked(bool checked);
    bool Visible() const { return m_visible; }
    void setVisible(bool visible);
    qint32 HelpContextID() const { return m_helpContextID; }
    void setHelpContextID(qint32 id) { m_helpContextID = id; }

signals:
    void Click();

private:
    friend class Form;
    friend QAction *ActionOf(const Menu &menu);

    bool isTopLevel() const { return !m_parentMenu; }
    QMenu *subMenu();
    void popUp();

    QPointer<Menu> m_parentMenu;
    QAction *m_action;
    QMenu *m_subMenu = nullptr;
    QString m_caption;
    bool m_visible = true;
    qint32 m_helpContextID = 0;
};
