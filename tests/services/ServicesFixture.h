#pragma once

#include <QByteArray>
#include <QString>

#include "support/AppFixture.h"

// The real service components registered, and a resources folder of the test's own (through
// TESSARYN_RESOURCES) so that no test depends on the shipped files.
class ServicesFixture : public AppFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString resourceDir() const { return tempPath(QStringLiteral("resources")); }
    QString settingsFile() const;
    // Writes a file below the test's folder, creating its folders.
    void writeFile(const QString &path, const QByteArray &bytes) const;
    QByteArray readFile(const QString &path) const;
};
