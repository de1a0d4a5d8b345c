#pragma once

#include "platform/controls/Control.h"
#include "platform/controls/ControlContainer.h"

#include <memory>
#include <vector>

class QTabBar;
class SSTabPage;

// The tab control: a row of tabs across the top and, below them, the page of the tab shown.
// Each tab's page holds controls like a frame, placed relative to the tab control's top left
// corner; only the page of the tab shown is visible. Showing another tab, by the operator or
// by the program, runs Click with the tab shown before. The number of tabs is fixed at design.
class SSTab : public Control
{
    Q_OBJECT

public:
    SSTab(ControlContainer *container, const QString &name, qint16 tabs);
    ~SSTab() override;

    ControlKind Kind() const override { return ControlKind::SSTab; }

    qint16 Tabs() const { return static_cast<qint16>(m_pages.size()); }
    // The tab shown, from 0; error 380 for a tab the control does not have.
    qint16 Tab() const { return m_tab; }
    void setTab(qint16 tab);
    // The caption of the tab shown.
    QString Caption() const { return TabCaption(m_tab); }
    void setCaption(const QString &caption) { setTabCaption(m_tab, caption); }
    // Error 381 for a tab the control does not have.
    QString TabCaption(qint16 tab) const;
    void setTabCaption(qint16 tab, const QString &caption);
    // A disabled tab cannot be chosen by the operator; the program still shows it.
    bool TabEnabled(qint16 tab) const;
    void setTabEnabled(qint16 tab, bool enabled);
    // What the controls of the tab are placed in.
    ControlContainer &TabPage(qint16 tab) const;

signals:
    void Click(qint16 PreviousTab);

protected:
    void applyColors() override;
    void fontChanged() override;

private:
    qint16 checkedTab(qint16 tab) const;
    void show(qint16 tab);

    QTabBar *m_bar;
    std::vector<std::unique_ptr<SSTabPage>> m_pages;
    qint16 m_tab = 0;
};
