#pragma once

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Gives every test its own settings and data folders, so nothing touches the user's own and
// nothing carries over between tests.
class AppFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString settingsDir() const { return m_dir.filePath(QStringLiteral("settings")); }
    QString dataDir() const { return m_dir.filePath(QStringLiteral("data")); }
    QString tempPath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};
