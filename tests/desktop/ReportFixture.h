#pragma once

#include "support/PdfFile.h"
#include "support/StoreFixture.h"

#include <QRegularExpression>
#include <QStringList>
#include <functional>

// Printouts become PDF files in a reports folder of the test's own, set in the settings as the
// program sets it; the configuration record names a laboratory and an instrument and an operator
// is logged in, so every header field has a value.
class ReportFixture : public StoreFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString reportsDir() const { return tempPath(QStringLiteral("reports")); }
    QStringList printouts() const;
    // Runs `print`, which must write one new PDF file and return it, and returns its text (one
    // page after another, each ended by a form feed); "" when pdftotext is not installed.
    QString printedText(const std::function<QString()> &print);
    // The file that the last printedText wrote.
    QString lastFile() const { return m_lastFile; }

private:
    QString m_lastFile;
};

// Each text follows the one before it in the printout.
void ExpectInOrder(const QString &text, const QStringList &parts);
