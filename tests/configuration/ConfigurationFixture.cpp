/*
 * Sets up and drives the configuration screen in tests. SetUp layers the service, core and desktop
 * registrations and the shell services over the store fixture, resets the global language and
 * string table, and starts collecting reported errors. TearDown undoes these steps in roughly
 * reverse order. The helpers act as a user would, by clicking, focusing and typing, and each one
 * drains pending events so the screen's handlers have run before the test checks anything.
 * OpenScreen must come first, because EnterPage acts on the screen it stores.
 */
#include "ConfigurationFixture.h"

#include "components/ComponentRegistry.h"
#include "components/StringTable.h"
#include "controls/ControlsTestHelpers.h"
#include "core/modMain.h"
#include "dialogs/frmMessage.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/desktop/RegisterDesktop.h"
#include "platform/services/CoreComponentRegistration.h"
#include "platform/services/RegisterServices.h"
#include "session/SessionObjects.h"
#include "support/ShownMessage.h"

using namespace ControlsTest;

void ConfigurationFixture::SetUp()
{
    StoreFixture::SetUp();
    InstallOffscreenWarningFilter();
    RegisterServiceComponents();
    RegisterCoreComponents();
    RegisterDesktopComponents();
    ConnectShellServices();
    g_nLanguage = 0;
    g_objStringTable = New<StringTable>();
    m_errors.open();
}

void ConfigurationFixture::TearDown()
{
    // Forms are unloaded and their events drained before the string table is released and the
    // registry cleared, so queued work still finds the components it was built with.
    UnloadFormsAndDrain();
    m_errors.close(false);
    g_objStringTable.reset();
    DrainEvents();
    ComponentRegistry::instance().clear();
    RemoveOffscreenWarningFilter();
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
    // Selecting all the text and pressing Backspace empties the box through its key handling, as a
    // user would, before the new text is typed.
    box.setSelStart(0);
    box.setSelLength(qint32(box.Text().size()));
    PressKey(box, Qt::Key_Backspace);
    TypeText(box, sText);
    DrainEvents();
}

bool ConfigurationFixture::Choose(ComboBox &list, const QString &sItem)
{
    return ChooseListItem(list, sItem);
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
    return ShownMessageText();
}

void ConfigurationFixture::CloseMessage()
{
    frmMessage *box = ShownMessage();
    ASSERT_NE(box, nullptr) << "no message box on view";
    box->SScmdAction[0].setValue(true);
    DrainEvents();
}

// Draining first means errors raised by handlers that were still queued are included in what is
// taken.
QList<ReportedError> ConfigurationFixture::takeReported()
{
    DrainEvents();
    return m_errors.take();
}
