/*
 * Implements the operator-level fixture for the control entry screen. SetUp builds the store,
 * registers services and core components, puts in a collecting event log, signs in a session user
 * and subscribes a ReportCollector to the error channel. TearDown undoes this in reverse, after
 * failing the test for any report it did not expect. The helpers drive the screen only through its
 * controls, and each click or typing is followed by DrainEvents so that queued handlers run before
 * the next step. Compound steps such as AddControl chain the single steps in the screen's field
 * order, and the store queries read back what a save wrote.
 */
#include "QCEntryFixture.h"

#include "components/ComponentRegistry.h"
#include "components/ErrorMonitor.h"
#include "components/Session.h"
#include "components/StringTable.h"
#include "controls/ControlsTestHelpers.h"
#include "core/modMain.h"
#include "dialogs/frmMessage.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/services/CoreComponentRegistration.h"
#include "platform/services/RegisterServices.h"
#include "platform/store/SqlQuery.h"
#include "support/ShownMessage.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDate>

using namespace ControlsTest;

// The event ID is ignored: every event's data is read as an error record and kept as
// number|source|addition, so reports of any kind on the channel are collected.
bool ReportCollector::OnPublisherEvent(qint32 lEventID, const QVariant &vData)
{
    Q_UNUSED(lEventID);
    const ErrorRecord record = ErrorRecord::FromVariant(vData.toMap());
    reports.append(
        QStringLiteral("%1|%2|%3").arg(record.Number).arg(record.Source, record.AdditionalString));
    return true;
}

// The order matters: the store comes first, then services and components, and only then the
// objects that are created through the registry.
void QCEntryFixture::SetUp()
{
    StoreFixture::SetUp();
    m_quietWarnings = std::make_unique<QuietOffscreenWarnings>();
    RegisterServiceComponents();
    RegisterCoreComponents();
    ConnectShellServices();
    // The factory hands out the fixture's own EventLogCollector every time, so whatever the code
    // under test writes to the event log lands in m_eventLog.lines.
    ComponentRegistry::instance().registerFactory<EventLog>([log = m_eventLog] { return log; });
    g_nLanguage = 0;
    g_objStringTable = New<StringTable>();
    New<Session>()->SetUserID(QStringLiteral("lab1"));
    m_errorChannel = New<EventChannelFactory>()->GetChannel(1, true, 60);
    // The collector is subscribed by address, so m_reports must outlive the subscription; TearDown
    // ends the subscription with this cookie.
    m_lCookie = m_errorChannel->Subscribe(0, &m_reports);
    // Making the channel global is what puts a test inside a session. LeaveSession clears only
    // this global, and OpenScreen reads it.
    g_objErrorChannel = m_errorChannel;
}

void QCEntryFixture::TearDown()
{
    // Forms are unloaded first, so any error they report while closing is still collected and
    // checked below.
    UnloadFormsAndDrain();
    // Tests that provoke errors set m_bErrorsExpected. Otherwise each collected report becomes its
    // own failure, showing its text.
    if (!m_bErrorsExpected) {
        for (const QString &report : m_reports.reports)
            ADD_FAILURE() << "reported: " << report.toStdString();
    }
    m_errorChannel->Unsubscribe(0, m_lCookie);
    g_objErrorChannel.reset();
    m_errorChannel.reset();
    g_objStringTable.reset();
    // Queued events are drained before the registry is cleared, so the handlers they run can still
    // reach registered components.
    DrainEvents();
    ComponentRegistry::instance().clear();
    m_quietWarnings.reset();
    StoreFixture::TearDown();
}

// The fixture keeps its own channel reference and subscription, so TearDown still unsubscribes.
// This must be called before OpenScreen, which reads the global.
void QCEntryFixture::LeaveSession()
{
    g_objErrorChannel.reset();
}

frmControlEntry &QCEntryFixture::OpenScreen()
{
    m_screen = &DefaultInstance<frmControlEntry>();
    // With no global channel, the screen is flagged as opened from the start-up screen.
    m_screen->m_bFromStartupScreen = !g_objErrorChannel;
    m_screen->m_bPreventControlDataRefresh = false;
    ShowActive(*m_screen);
    return *m_screen;
}

void QCEntryFixture::Click(Control &control)
{
    ClickOn(control);
    DrainEvents();
}

void QCEntryFixture::TypeInto(TextBox &box, const QString &sText)
{
    // Selecting the whole text first makes the typing replace it. An empty text is entered as a
    // Backspace over the selection, which clears the box.
    Focus(box);
    box.setSelStart(0);
    box.setSelLength(box.Text().size());
    if (sText.isEmpty())
        PressKey(box, Qt::Key_Backspace);
    else
        TypeText(box, sText);
    DrainEvents();
}

void QCEntryFixture::PickExpiration(qint32 nDaysFromToday)
{
    // Clicking the expiration box must show the calendar. The date is set as yyyy/MM/dd text, e.g.
    // today plus 30 days, and Accept is emitted as the operator's confirmation. A failed
    // ASSERT_TRUE returns from this helper only.
    Click(m_screen->txtIDExpiration);
    ASSERT_TRUE(m_screen->KrovelCalendar1.Visible());
    m_screen->KrovelCalendar1.setStartDate(
        QDate::currentDate().addDays(nDaysFromToday).toString(QStringLiteral("yyyy/MM/dd")));
    emit m_screen->KrovelCalendar1.Accept();
    DrainEvents();
}

void QCEntryFixture::PickTest(const QString &sTest)
{
    ASSERT_TRUE(m_screen->SSpnlControlTest.Visible());
    // The first visible button whose caption equals sTest is clicked; hidden buttons are skipped
    // even when their caption matches.
    for (SSPanel &button : m_screen->SSpnlControlTests) {
        if (button.Visible() && button.Caption() == sTest) {
            Click(button);
            return;
        }
    }
    FAIL() << "no test button " << sTest.toStdString();
}

void QCEntryFixture::PickLevel(qint32 nLevel)
{
    ASSERT_TRUE(m_screen->SSpnlControlLevel.Visible());
    // Level n is button n-1 of SSpnlControlLevels, so level 2 is index 1.
    Click(m_screen->SSpnlControlLevels[static_cast<qint16>(nLevel - 1)]);
}

bool QCEntryFixture::Choose(ComboBox &list, const QString &sItem)
{
    // Sets the index directly, without any click. The first exact match wins, and events are
    // drained only when something was chosen.
    for (qint32 i = 0; i < list.ListCount(); ++i) {
        if (list.List(i) == sItem) {
            list.setListIndex(i);
            DrainEvents();
            return true;
        }
    }
    return false;
}

bool QCEntryFixture::ChooseByClick(ComboBox &list, const QString &sItem)
{
    // Goes through the real QComboBox: the click must open the popup view, and the item is then
    // selected in the view and confirmed with Return as a keyboard user would.
    auto *combo = qobject_cast<QComboBox *>(WidgetOf(list));
    if (!combo || !combo->isVisible())
        return false;
    ClickOn(list);
    if (!combo->view() || !combo->view()->isVisible())
        return false;
    const qint32 nIndex = combo->findText(sItem);
    // When the text is absent, Escape closes the popup before false is returned, so it does not
    // stay open for the next step.
    if (nIndex < 0) {
        QTest::keyClick(combo->view(), Qt::Key_Escape);
        DrainEvents();
        return false;
    }
    combo->view()->setCurrentIndex(combo->model()->index(nIndex, 0));
    QTest::keyClick(combo->view(), Qt::Key_Return);
    DrainEvents();
    return true;
}

void QCEntryFixture::AddControl(const QString &sName, const QString &sLot, const QString &sTest,
                                qint32 nLevel, const QString &sMean, const QString &sSD)
{
    EnterNewControl(sName, sLot, sTest, nLevel, sMean, sSD);
    Click(m_screen->SScmdSave);
    // After the save, the message shown must be string 140 of the table, and it is answered with
    // 1.
    EXPECT_EQ(OpenMessageText(), Text(140));
    Answer(1);
}

void QCEntryFixture::EnterNewControl(const QString &sName, const QString &sLot,
                                     const QString &sTest, qint32 nLevel, const QString &sMean,
                                     const QString &sSD)
{
    // Action panel 1 begins the entry that AddControl completes. Clicking the test box then opens
    // the picker that PickTest expects to be visible.
    Click(m_screen->SSpnlAction[1]);
    TypeInto(m_screen->txtIDName, sName);
    TypeInto(m_screen->txtIDSource, QStringLiteral("Bio Source"));
    TypeInto(m_screen->txtIDLot, sLot);
    PickExpiration(30);
    Click(m_screen->txtIDTest);
    PickTest(sTest);
    PickLevel(nLevel);
    TypeInto(m_screen->txtMean, sMean);
    TypeInto(m_screen->txtSD, sSD);
    Click(m_screen->SScmdCalculateLimits);
}

frmMessage *QCEntryFixture::OpenMessage() const
{
    return ShownMessage();
}

QString QCEntryFixture::OpenMessageText() const
{
    return ShownMessageText();
}

void QCEntryFixture::Answer(qint32 nAnswer)
{
    AnswerShownMessage(nAnswer);
}

qint32 QCEntryFixture::Count(const QString &sTable) const
{
    // The table names are the test's own constants, never input.
    SqlQuery query(database(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(sTable));
    query.exec();
    // COUNT(*) always yields one row, even for an empty table, so next() has a row to read.
    query.next();
    return query.value<qint32>(0);
}

Counts QCEntryFixture::counts() const
{
    // The order is lots, links, levels, matching the fields of Counts.
    return {Count(QStringLiteral("Controls")), Count(QStringLiteral("TestsControls")),
            Count(QStringLiteral("QCLevels"))};
}

QString QCEntryFixture::StoredLevel(const QString &sLot, const QString &sTest, qint32 nLevel) const
{
    SqlQuery query(database(),
                   QStringLiteral("SELECT QCLevels_Mean, QCLevels_SD, QCLevels_SDMultiplier,"
                                  " QCLevels_LowLimit, QCLevels_HighLimit, QCLevels_UseForQC"
                                  " FROM QCLevels JOIN TestsControls ON TstCtl_ID ="
                                  " QCLevels_TstCtlID JOIN Controls ON Controls_ID ="
                                  " TstCtl_ControlsID JOIN Tests ON Tests_ID = TstCtl_TestsID"
                                  " WHERE Controls_Lot = :lot AND Tests_Name = :test"
                                  " AND QCLevels_LevelNum = :level"));
    query.bind(QStringLiteral(":lot"), sLot)
        .bind(QStringLiteral(":test"), sTest)
        .bind(QStringLiteral(":level"), nLevel)
        .exec();
    // When no level matches, the result is the empty string, which tests compare against directly.
    if (!query.next())
        return QString();
    QStringList values;
    // QString::number drops trailing zeros, so the seeded values read as 10|1|2|8|12|1, and the
    // flag becomes 1 or 0.
    for (int column = 0; column < 5; ++column)
        values.append(QString::number(query.value<double>(column)));
    values.append(query.value<bool>(5) ? QStringLiteral("1") : QStringLiteral("0"));
    return values.join(QLatin1Char('|'));
}

QString QCEntryFixture::Text(qint32 lNumber)
{
    // This reads the global string table that SetUp creates, so it can be used only between SetUp
    // and TearDown.
    return g_objStringTable->GetString(lNumber);
}

void QCEntryFixture::EnterNewLevel(qint32 nLevel, const QString &sMean, const QString &sSD)
{
    // Action panel 3 starts a new level, after which PickLevel expects the level picker to be
    // visible.
    Click(Screen().SSpnlAction[3]);
    EnterLevelValues(nLevel, sMean, sSD);
}

void QCEntryFixture::EnterLevelValues(qint32 nLevel, const QString &sMean, const QString &sSD)
{
    PickLevel(nLevel);
    TypeInto(Screen().txtMean, sMean);
    TypeInto(Screen().txtSD, sSD);
    Click(Screen().SScmdCalculateLimits);
}
