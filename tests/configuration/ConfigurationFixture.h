#pragma once

#include "components/EventChannel.h"
#include "configuration/frmConfiguration.h"
#include "support/StoreFixture.h"

#include <QList>
#include <QString>
#include <memory>

// An error or event that reached ReportError while the test ran, with its addition.
struct ReportedEvent
{
    qint32 number;
    QString source;
    QString addition;
};

class EventCollector final : public ISubscriber
{
public:
    bool OnPublisherEvent(qint32 lEventID, const QVariant &vData) override;
    QList<ReportedEvent> events;
};

// A fresh database with the seeded catalogue, the real store, services and desktop components,
// and the settings screen shown. Tests press its buttons, type into its boxes and choose in its
// lists as an operator does, then read the controls, the message on view and the stored rows.
// A test fails when an error was reported that it did not expect.
class ConfigurationFixture : public StoreFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    frmConfiguration &OpenScreen();
    frmConfiguration &Screen() const { return *m_screen; }

    void Press(SSCommand &button);
    void TypeInto(TextBox &box, const QString &sText);
    void Replace(TextBox &box, const QString &sText);
    // Chooses the item with that text; false when the list has none.
    bool Choose(ComboBox &list, const QString &sItem);
    // Opens a page behind a code: presses its button, types the code and presses OK.
    void EnterPage(qint16 nPage, const QString &sCode);
    void ShowTest(ComboBox &list, const QString &sTest);

    // The message box on view, its text ("" for none), and pressing its OK.
    QString MessageText() const;
    void CloseMessage();

    // The numbers reported so far; the test then takes them as expected.
    QList<ReportedEvent> takeReported();

private:
    frmConfiguration *m_screen = nullptr;
    std::shared_ptr<EventChannel> m_errorChannel;
    EventCollector m_events;
    qint32 m_lCookie = 0;
};
