/*
 * Prepares the report tests. Services are registered, the system printer is refused, output goes
 * to the test's reports folder, and a configuration record and an operator are filled in so header
 * fields have values. printedText checks that a print call wrote exactly one PDF there and returns
 * its text. ExpectInOrder checks that parts appear in sequence.
 */
#include "ReportFixture.h"

#include "components/ComponentRegistry.h"
#include "components/ConfigData.h"
#include "components/Registry.h"
#include "components/Session.h"
#include "platform/controls/Printer.h"
#include "platform/services/RegisterServices.h"
#include "support/PdfFile.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

void ReportFixture::SetUp()
{
    StoreFixture::SetUp();
    RegisterServiceComponents();
    Printer::setSystemPrinterAllowed(false);
    New<Registry>()->Save(Settings::PathToReportOutput, reportsDir() + QLatin1Char('/'));

    const auto wrapper = New<ConfigDAWrapper>();
    const auto settings = New<ConfigSettings>();
    // The recordset is opened before the settings attach to it, and Update stores the new names
    // before Close.
    wrapper->Open(ConfigRecordsetNumber);
    settings->Attach(wrapper->Recordsets());
    settings->SetLabName(QStringLiteral("Northside Clinical Lab"));
    settings->SetInstrumentNumber(QStringLiteral("SN-20417"));
    wrapper->Update(ConfigRecordsetNumber);
    wrapper->Close();
    New<Session>()->SetUserID(QStringLiteral("jdoe"));
}

void ReportFixture::TearDown()
{
    // The user ID is cleared before the store fixture tears down.
    New<Session>()->SetUserID(QString());
    StoreFixture::TearDown();
}

QStringList ReportFixture::printouts() const
{
    return QDir(reportsDir()).entryList(QDir::Files, QDir::Name);
}

QString ReportFixture::printedText(const std::function<QString()> &print)
{
    const QStringList before = printouts();
    m_lastFile = print();
    const QStringList after = printouts();
    // The listings before and after must differ by exactly one file, and that file must be the one
    // the call returned, in the reports folder.
    EXPECT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(QFileInfo(m_lastFile).absolutePath(), QDir(reportsDir()).absolutePath());
    EXPECT_TRUE(after.contains(QFileInfo(m_lastFile).fileName())) << m_lastFile.toStdString();
    const PdfFile pdf(m_lastFile);
    EXPECT_TRUE(pdf.isPdf());
    // The text is empty when it cannot be extracted from the PDF.
    return pdf.text().value_or(QString());
}

void ExpectInOrder(const QString &text, const QStringList &parts)
{
    qsizetype from = 0;
    for (const QString &part : parts) {
        // Each part is searched from the end of the previous match: for "A" then "B" in "xAyB", B
        // is searched from position 2 and found at 3. A missing part fails without moving the
        // start, so later parts are still searched.
        const qsizetype at = text.indexOf(part, from);
        EXPECT_GE(at, 0) << part.toStdString() << " after position " << from << " in\n"
                         << text.toStdString();
        if (at >= 0)
            from = at + part.size();
    }
}
