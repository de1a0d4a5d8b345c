#include <QApplication>
#include <gtest/gtest.h>

// Test discovery runs the binary at build time, with no display: default to offscreen.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // No test may read or write the user's own settings or data.
    qputenv("TESSARYN_SETTINGS_DIR", "/nonexistent/tessaryn-test-settings");
    qputenv("TESSARYN_DATA_DIR", "/nonexistent/tessaryn-test-data");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
