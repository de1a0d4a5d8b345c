#include "AppFixture.h"

#include "components/KitClock.h"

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
    qputenv("TESSARYN_SETTINGS_DIR", "/nonexistent/tessaryn-test-settings");
    qputenv("TESSARYN_DATA_DIR", "/nonexistent/tessaryn-test-data");
}
