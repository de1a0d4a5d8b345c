#pragma once

#include "components/EventChannel.h"

#include <QList>
#include <QString>
#include <memory>

class ComboBox;
class ListView;

// What the screen tests share: the errors that reach ReportError, quiet about what the
// offscreen platform cannot do, and the operator's hands on lists.

// An error that reached ReportError while the test ran.
struct ReportedError
{
    qint32 number;
    QString source;
    QString addition;
};

// Collects what ReportError publishes on the error channel.
class ErrorCollector final : public ISubscriber
{
public:
    bool OnPublisherEvent(qint32 lEventID, const QVariant &vData) override;
    QList<ReportedError> errors;
};

// The session's error channel (channel 1), g_objErrorChannel while open, with every error that
// reaches it collected.
class SessionErrorChannel
{
public:
    void open();
    // Fails the test for each error collected unless they were expected, then closes.
    void close(bool bErrorsExpected);
    // The errors collected so far, which are then forgotten.
    QList<ReportedError> take();

private:
    ErrorCollector m_collector;
    std::shared_ptr<EventChannel> m_channel;
    qint32 m_lCookie = 0;
};

// The offscreen platform cannot stack windows nor grab the keyboard for an open list, and says
// so every time: from Install to Remove those two warnings are dropped.
void InstallOffscreenWarningFilter();
void RemoveOffscreenWarningFilter();

// Opens the list and chooses the item with that text (its Click runs); false without one.
bool ChooseListItem(ComboBox &list, const QString &sItem);
// Clicks the row (from 1) of the list view, scrolled into view first.
void ClickListRow(ListView &list, qint32 nRow);
// Double-clicks the row (from 1) of the list view, scrolled into view first.
void DoubleClickListRow(ListView &list, qint32 nRow);
// Whether the row (from 1) is drawn as the selected one: its background, as the list draws it
// now with or without the focus, differs from that of a row not selected.
bool ListRowDrawnSelected(ListView &list, qint32 nRow);
