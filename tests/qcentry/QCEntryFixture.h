#pragma once

#include "components/EventChannel.h"
#include "components/EventLog.h"
#include "controls/ControlsTestHelpers.h"
#include "qc/frmControlEntry.h"
#include "support/OffscreenWarnings.h"
#include "support/StoreFixture.h"

#include <QList>
#include <QString>
#include <QStringList>

class frmMessage;

// How many lots, test links and levels the store holds.
struct Counts
{
    qint32 lots;
    qint32 links;
    qint32 levels;
    bool operator==(const Counts &) const = default;
};

// What reached the error channel or, outside a session, the event log while a test ran.
class ReportCollector final : public ISubscriber
{
public:
    bool OnPublisherEvent(qint32 lEventID, const QVariant &vData) override;
    // Number, source and addition of each report, joined by "|".
    QStringList reports;
};

// The event log's entries.
class EventLogCollector final : public EventLog
{
public:
    void WriteError(const QString &sText) override { lines.append(sText); }
    QStringList lines;
};

// A fresh database with the seeded catalogue, the real store, services and core components, and
// the control entry screen shown and active inside a session (an error channel exists) unless a
// test leaves the session. Tests work the screen through its controls as an operator would:
// clicks on panels and buttons, keys into boxes, answers to the message boxes. A test fails when
// an error was reported that it did not expect.
class QCEntryFixture : public StoreFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // The operator's hands, also for the steps a table of cases holds.

    // Without a session: no error channel, the screen opened from the start-up screen.
    void LeaveSession();
    frmControlEntry &OpenScreen();
    frmControlEntry &Screen() const { return *m_screen; }

    void Click(Control &control);
    void TypeInto(TextBox &box, const QString &sText);
    // The expiration picked on the calendar, days from today.
    void PickExpiration(qint32 nDaysFromToday);
    // Chooses the test of that name on the open test picker.
    void PickTest(const QString &sTest);
    void PickLevel(qint32 nLevel);
    // Add level: the level picked, mean and SD typed and the limits calculated; not saved.
    void EnterNewLevel(qint32 nLevel, const QString &sMean, const QString &sSD);
    // The level picked on the open level picker, mean and SD typed and the limits calculated.
    void EnterLevelValues(qint32 nLevel, const QString &sMean, const QString &sSD);
    // Chooses the entry with that text; false without one.
    bool Choose(ComboBox &list, const QString &sItem);
    // The operator's choice on a list: a click opens it and the entry with that text is chosen.
    // False when the list is not on view, takes no click, or holds no such entry.
    bool ChooseByClick(ComboBox &list, const QString &sItem);

    // The whole of Add control: a new lot of one test and level with mean and SD, limits
    // calculated; saved and the notice answered.
    void AddControl(const QString &sName, const QString &sLot, const QString &sTest, qint32 nLevel,
                    const QString &sMean, const QString &sSD);
    // Add control up to the save: everything entered, nothing saved.
    void EnterNewControl(const QString &sName, const QString &sLot, const QString &sTest,
                         qint32 nLevel, const QString &sMean, const QString &sSD);

    frmMessage *OpenMessage() const;
    QString OpenMessageText() const;
    void Answer(qint32 nAnswer);

    qint32 Count(const QString &sTable) const;
    Counts counts() const;
    // The stored level of the lot, test and level: mean|sd|multiplier|low|high|useForQC.
    QString StoredLevel(const QString &sLot, const QString &sTest, qint32 nLevel) const;
    static QString Text(qint32 lNumber);

protected:
    ReportCollector m_reports;
    std::shared_ptr<EventLogCollector> m_eventLog = std::make_shared<EventLogCollector>();
    bool m_bErrorsExpected = false;

private:
    frmControlEntry *m_screen = nullptr;
    std::shared_ptr<EventChannel> m_errorChannel;
    qint32 m_lCookie = 0;
    std::unique_ptr<QuietOffscreenWarnings> m_quietWarnings;
};
