/*
 * Prepares each service test: base fixture first, then a fresh resources folder named through an
 * environment variable, then the service components; TearDown unsets the variable before the base
 * teardown. The file helpers build the settings path and write or read whole files.
 */
#include "ServicesFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/services/RegisterServices.h"

void ServicesFixture::SetUp()
{
    AppFixture::SetUp();
    QDir().mkpath(resourceDir());
    qputenv("TESSARYN_RESOURCES", resourceDir().toLocal8Bit());
    RegisterServiceComponents();
}

void ServicesFixture::TearDown()
{
    qunsetenv("TESSARYN_RESOURCES");
    AppFixture::TearDown();
}

QString ServicesFixture::settingsFile() const
{
    return QDir(settingsDir()).filePath(QStringLiteral("TESSARYN.ini"));
}

void ServicesFixture::writeFile(const QString &path, const QByteArray &bytes) const
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // ASSERT in this helper returns only from the helper, so the calling test goes on after a
    // failed write.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray ServicesFixture::readFile(const QString &path) const
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
