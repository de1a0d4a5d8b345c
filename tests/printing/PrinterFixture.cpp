/*
 * Sends every test's documents to its own reports folder instead of a system printer. endDocument
 * compares the folder's listing before and after EndDoc.
 */
#include "PrinterFixture.h"

#include <QDir>
#include <QFileInfo>

void PrinterFixture::SetUp()
{
    AppFixture::SetUp();
    Printer::setSystemPrinterAllowed(false);
    Printer::setPdfFolder(reportsDir());
}

QStringList PrinterFixture::printouts() const
{
    return QDir(reportsDir()).entryList(QDir::Files, QDir::Name);
}

QString PrinterFixture::endDocument()
{
    const QStringList before = printouts();
    m_printer.EndDoc();
    const QStringList after = printouts();
    // The count must grow by exactly one, and the new name must be absent before, so overwriting
    // an older file fails.
    EXPECT_EQ(after.size(), before.size() + 1) << after.join(QLatin1Char(' ')).toStdString();
    const QString path = m_printer.LastOutputPath();
    EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(reportsDir()).absolutePath());
    EXPECT_TRUE(after.contains(QFileInfo(path).fileName())) << path.toStdString();
    EXPECT_FALSE(before.contains(QFileInfo(path).fileName())) << path.toStdString();
    return path;
}
