/*
 * Builds both error screens for each test and removes them afterwards. SetUp registers the
 * components and a recording sound factory. It also stores the settings the screens read: the
 * sound folder and files, one help file per language and a report folder. It then resets the
 * globals, creates both forms and subscribes them to a new channel, and TearDown unsubscribes them
 * before the forms are released. Publish sends one record and drains the event loop, so a test can
 * check the screens at once.
 */
#include "ErrorScreensFixture.h"

#include "components/ComError.h"
#include "components/ComponentRegistry.h"
#include "components/EventChannel.h"
#include "components/Registry.h"
#include "components/StringTable.h"
#include "core/modMain.h"
#include "dialogs/frmLevel1Error.h"
#include "dialogs/frmLevel2Error.h"
#include "platform/controls/Printer.h"
#include "platform/desktop/RegisterDesktop.h"
#include "platform/services/RegisterServices.h"

#include <utility>

void ErrorScreensFixture::SetUp()
{
    FormsFixture::SetUp();
    RegisterServiceComponents();
    RegisterDesktopComponents();
    m_sounds = std::make_shared<FakeSoundPlayerFactory>();
    // The lambda hands back the one shared recorder each time, so m_sounds is the very factory the
    // screens get.
    ComponentRegistry::instance().registerFactory<SoundPlayerFactory>(
        [sounds = m_sounds] { return sounds; });

    const auto registry = New<Registry>();
    // Level 2 tests expect plays such as /sounds/error.wav, this folder joined to the file names
    // below.
    registry->Save(Settings::PathToSounds, QStringLiteral("/sounds"));
    registry->Save(Settings::WarningSound, QStringLiteral("warning.wav"));
    registry->Save(Settings::ErrorSound, QStringLiteral("error.wav"));
    registry->Save(Settings::SevereSound, QStringLiteral("severe.wav"));
    const std::pair<RegistrySetting, const char *> helpFiles[] = {
        {Settings::HelpEnglish, "english"},       {Settings::HelpFrench, "french"},
        {Settings::HelpGerman, "german"},         {Settings::HelpItalian, "italian"},
        {Settings::HelpPortuguese, "portuguese"}, {Settings::HelpSpanish, "spanish"},
    };
    // Each language gets its own help-<language>.html in the temp folder; help tests write topics
    // into it.
    for (const auto &[setting, language] : helpFiles)
        registry->Save(setting, helpFile(language));

    // With the system printer barred, the tests expect prints as PDF files in printoutDir, stored
    // here with a trailing slash.
    Printer::setSystemPrinterAllowed(false);
    registry->Save(Settings::PathToReportOutput, printoutDir() + QLatin1Char('/'));

    // These globals outlive a single test, so each run starts from language 0 and no fatal error.
    g_nLanguage = 0;
    g_bFatalError = false;
    g_objStringTable = New<StringTable>();
    m_channel = New<EventChannelFactory>()->GetChannel(2, true, 60);
    // The forms exist before they are subscribed, and the alarm form is subscribed to both the
    // normal and the fatal event.
    g_frmLevel1Error = new frmLevel1Error;
    g_frmLevel2Error = new frmLevel2Error;
    m_level1Cookie = m_channel->Subscribe(Level1Event, g_frmLevel1Error);
    m_level2Cookie = m_channel->Subscribe(Level2Event, g_frmLevel2Error);
    m_level2FatalCookie = m_channel->Subscribe(Level2FatalEvent, g_frmLevel2Error);
}

void ErrorScreensFixture::TearDown()
{
    // Unsubscribes with the cookies from SetUp while both forms still exist.
    m_channel->Unsubscribe(Level1Event, m_level1Cookie);
    m_channel->Unsubscribe(Level2Event, m_level2Cookie);
    m_channel->Unsubscribe(Level2FatalEvent, m_level2FatalCookie);
    m_channel.reset();
    ReleaseForm(g_frmLevel1Error);
    ReleaseForm(g_frmLevel2Error);
    FormsFixture::TearDown();
    g_objStringTable.reset();
    g_bFatalError = false;
    // Clearing the registry drops the factories registered here and by tests, so none carry over
    // to the next test.
    ComponentRegistry::instance().clear();
}

QVariantMap ErrorScreensFixture::Record(qint32 lNumber, qint32 lSeverity, const QString &sMessage,
                                        const QString &sDateTime, const QString &sAddition)
{
    return {{QStringLiteral("Number"), lNumber},
            {QStringLiteral("Message"), sMessage},
            {QStringLiteral("DateTime"), sDateTime},
            {QStringLiteral("AdditionalString"), sAddition},
            {QStringLiteral("SeverityLevel"), lSeverity}};
}

bool ErrorScreensFixture::Publish(qint32 lEventID, const QVariant &vData)
{
    // Draining after the publish lets shows, raises and layout queued by the screens finish before
    // the test checks them.
    const bool handled = m_channel->Publish(lEventID, vData);
    ControlsTest::DrainEvents();
    return handled;
}

frmLevel1Error &ErrorScreensFixture::level1() const
{
    return *g_frmLevel1Error;
}

frmLevel2Error &ErrorScreensFixture::level2() const
{
    return *g_frmLevel2Error;
}

QString ErrorScreensFixture::helpFile(const char *language) const
{
    return tempPath(QStringLiteral("help-%1.html").arg(QLatin1String(language)));
}
