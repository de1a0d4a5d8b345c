/*
 * Checks that each shipped file list can be sent whole to the simulator. ListedFiles resolves a
 * list the way the download reads it, each path then goes through TransferFile, and finally the
 * one instrument.cfg in the config folder is sent.
 */
#include "LinkFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

const QString InstrumentDir = QStringLiteral(TESSARYN_RESOURCE_DIR "/instrument");

// The paths of a file list, as the download reads it: empty lines skipped, relative paths
// taken from the list's folder.
QStringList ListedFiles(const QString &list)
{
    QFile file(list);
    // A list that cannot be opened gives no paths, which the test's non-empty assert then reports.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList paths;
    for (const QString &line : QString::fromUtf8(file.readAll()).split('\n')) {
        if (!line.isEmpty())
            paths.append(QFileInfo(line).isAbsolute() ? line
                                                      : QFileInfo(list).dir().filePath(line));
    }
    return paths;
}

class ShippedDownloadTest : public LinkFixture, public ::testing::WithParamInterface<const char *>
{};

TEST_P(ShippedDownloadTest, EveryListedFileAndTheConfigurationReachTheInstrument)
{
    StartSimulator("");
    const QStringList files = ListedFiles(InstrumentDir + '/' + GetParam());
    ASSERT_FALSE(files.isEmpty());
    for (const QString &path : files)
        EXPECT_TRUE(m_transfer->TransferFile(path)) << path.toStdString();

    const QStringList configs =
        QDir(InstrumentDir + "/config").entryList({"instrument.cfg"}, QDir::Files);
    // The filter names a single file, so this fails only when instrument.cfg is missing.
    ASSERT_EQ(configs.size(), 1) << "the download sends exactly one configuration file";
    EXPECT_TRUE(m_transfer->TransferFile(InstrumentDir + "/config/" + configs.first()));
}

INSTANTIATE_TEST_SUITE_P(Lists, ShippedDownloadTest,
                         ::testing::Values("standard.lst", "kestrin.lst"));

} // namespace
