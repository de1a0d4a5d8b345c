#include "AppFixture.h"

#include "components/KitClock.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>

void AppFixture::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    QDir().mkpath(settingsDir());
    QDir().mkpath(dataDir());
    qputenv("TESSARYN_SETTINGS_DIR", settingsDir().toLocal8Bit());
    qputenv("TESSARYN_DATA_DIR", dataDir().toLocal8Bit());
}

void AppFixture::TearDown()
{
    // A test that set the kits' clock leaves the system's clock to the next.
    KitClock::Set({});
    // A program the test started ends itself once its screens are gone, by a quit posted to the
    // application: heard in the next test of the same process, that quit would end every wait
    // of it at once.
    if (QCoreApplication *application = QCoreApplication::instance()) {
        QObject::disconnect(QAbstractEventDispatcher::instance(),
                            &QAbstractEventDispatcher::aboutToBlock, application, nullptr);
        QCoreApplication::removePostedEvents(application, QEvent::Quit);
    }
    qputenv("TESSARYN_SETTINGS_DIR", "/nonexistent/tessaryn-test-settings");
    qputenv("TESSARYN_DATA_DIR", "/nonexistent/tessaryn-test-data");
}
