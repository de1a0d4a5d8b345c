#pragma once

#include "components/SessionEventLog.h"
#include "platform/controls/ControlArray.h"
#include "platform/controls/Form.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/Label.h"
#include "platform/controls/Line.h"
#include "platform/controls/ListView.h"
#include "platform/controls/SSCommand.h"
#include "service/EventLogPaging.h"

#include <QList>
#include <memory>

class ComError;

// The session event log: the errors and events of the session under way, from its start to the
// moment the screen comes to the front, in pages of 20 the operator moves through; printed as
// report 10. Every activation counts the events afresh; the list holds the current page, read
// from the store when the operator turns to it, so a long session costs no more to show than a
// short one. Close unloads the screen.
class frmEventLog final : public Form
{
    Q_OBJECT

public:
    // The help topic of the screen.
    static constexpr qint32 HelpContext = 60;

    frmEventLog();

    Label lblTitle;
    SSCommand SScmdPrint;
    ControlArray<Label> lblMessage;
    Line linTop;
    ListView mlstEvents;
    Line linBottom;
    SSCommand SScmdFirst;
    SSCommand SScmdPrevious;
    SSCommand SScmdNext;
    SSCommand SScmdLast;
    SSCommand SScmdClose;
    ImageList imgListErrorLog;

    qint32 CurrentPage() const { return m_lCurrentPage; }
    qint32 PageCount() const { return m_lPageCount; }

    // Handlers, public so that tests drive them as clicks would.
    void SScmdFirst_Click();
    void SScmdPrevious_Click();
    void SScmdNext_Click();
    void SScmdLast_Click();
    void SScmdPrint_Click();
    void SScmdClose_Click();
    void mlstEvents_ItemClick(ListItem *Item);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(qint16 &Cancel) override;

private:
    void LayOutControls();
    void LoadStrings();
    QString DateTimeCaption(const QString &sDate, const QString &sTime);
    void SetUpListView();
    void AddItemsToListView(const QList<SessionEventItem> &colEvents);
    void UpdateCurrentItem(ListItem &item);
    // Reads the page's events and lists them.
    void ShowPage(qint32 lPage);
    // Moves to the step's page and row; the screen takes no step while the log is empty.
    void GoTo(const EventLogPaging::Step &step);
    // The events counted at the last activation, on every page.
    qint32 EventCount() const { return m_span.Count; }
    // The row of the list that shows the event at that position of the log.
    ListItem &RowAt(qint32 lPosition);
    void Report(const ComError &error, const char *sHandler) const;

    std::shared_ptr<SessionEventLog> m_objSessionEventLog;
    // The events of the last activation.
    SessionEventSpan m_span;
    qint32 m_lCurrentPage = 0;
    qint32 m_lPageCount = 0;
};
