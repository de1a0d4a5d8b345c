#include "ConfigurationFixture.h"

#include "components/ComponentRegistry.h"
#include "components/ErrorMonitor.h"
#include "components/StringTable.h"
#include "controls/ControlsTestHelpers.h"
#include "core/modMain.h"
#include "dialogs/frmMessage.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/desktop/RegisterDesktop.h"
#include "platform/services/CoreComponentRegistration.h"
#include "platform/services/RegisterServices.h"
#include "session/SessionObjects.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QtTest>

using namespace ControlsTest;

namespace {

QtMessageHandler s_previousHandler = nullptr;

// The offscreen platform cannot stack windows nor grab the keyboard for an open list.
void DropRaiseWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text == QLatin1String("This plugin does not support raise()") ||
        text == QLatin1String("This plugin does not support grabbing the keyboard"))
        return;
    if (s_previousHandler)
        s_previousHandler(type, context, text);
}

frmMessage *ShownMessage()
{
    frmMessage *found = nullptr;
    for (Form *form : Forms()) {
        if (auto *box = qobject_cast<frmMessage *>(form); box && box->Visible())
            found = box;
    }
    return found;
}

} // namespace

bool EventCollector::OnPublisherEvent(qint32, const QVariant &vData)
{
    const ErrorRecord record = ErrorRecord::FromVariant(vData.toMap());
    events.append({record.Number, record.Source, record.AdditionalString});
    return true;
}

void ConfigurationFixture::SetUp()
{
    StoreFixture::SetUp();
    s_previousHandler = qInstallMessageHandler(&DropRaiseWarnings);
    RegisterServiceComponents();
    RegisterCoreComponents();
    RegisterDesktopComponents();
    ConnectShellServices();
    g_nLanguage = 0;
    g_objStringTable = New<StringTable>();
    m_errorChannel = New<EventChannelFactory>()->GetChannel(1, true, 60);
    m_lCookie = m_errorChannel->Subscribe(0, &m_events);
    g_objErrorChannel = m_errorChannel;
}

void ConfigurationFixture::TearDown()
{
    UnloadAllForms();
    for (const ReportedEvent &event : m_events.events)
        ADD_FAILURE() << "reported: " << std::hex << event.number << " "
                      << event.source.toStdString() << " " << event.addition.toStdString();
    m_errorChannel->Unsubscribe(0, m_lCookie);
    g_objErrorChannel.reset();
    m_errorChannel.reset();
    g_objStringTable.reset();
    DrainEvents();
    ComponentRegistry::instance().clear();
    qInstallMessageHandler(s_previousHandler);
    StoreFixture::TearDown();
}

frmConfiguration &ConfigurationFixture::OpenScreen()
{
    m_screen = &DefaultInstance<frmConfiguration>();
    ShowActive(*m_screen);
    return *m_screen;
}

void ConfigurationFixture::Press(SSCommand &button)
{
    ClickOn(button);
    DrainEvents();
}

void ConfigurationFixture::TypeInto(TextBox &box, const QString &sText)
{
    Focus(box);
    TypeText(box, sText);
    DrainEvents();
}

void ConfigurationFixture::Replace(TextBox &box, const QString &sText)
{
    Focus(box);
    box.setSelStart(0);
    box.setSelLength(qint32(box.Text().size()));
    PressKey(box, Qt::Key_Backspace);
    TypeText(box, sText);
    DrainEvents();
}

bool ConfigurationFixture::Choose(ComboBox &list, const QString &sItem)
{
    for (qint32 i = 0; i < list.ListCount(); ++i) {
        if (list.List(i) == sItem) {
            Focus(list);
            auto *combo = qobject_cast<QComboBox *>(WidgetOf(list));
            combo->showPopup();
            DrainEvents();
            combo->view()->setCurrentIndex(combo->model()->index(int(i), 0));
            QTest::keyClick(combo->view(), Qt::Key_Return);
            DrainEvents();
            return true;
        }
    }
    return false;
}

void ConfigurationFixture::EnterPage(qint16 nPage, const QString &sCode)
{
    Press(m_screen->SScmdChoice[nPage]);
    TypeInto(m_screen->txtPassword, sCode);
    Press(m_screen->SScmdPasswordOK);
}

void ConfigurationFixture::ShowTest(ComboBox &list, const QString &sTest)
{
    ASSERT_TRUE(Choose(list, sTest)) << sTest.toStdString();
}

QString ConfigurationFixture::MessageText() const
{
    const frmMessage *box = ShownMessage();
    return box ? box->lblTitle.Caption() : QString();
}

void ConfigurationFixture::CloseMessage()
{
    frmMessage *box = ShownMessage();
    ASSERT_NE(box, nullptr) << "no message box on view";
    box->SScmdAction[0].setValue(true);
    DrainEvents();
}

QList<ReportedEvent> ConfigurationFixture::takeReported()
{
    DrainEvents();
    return std::exchange(m_events.events, {});
}
