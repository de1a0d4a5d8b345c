#pragma once

#include <QStringList>

#include "platform/controls/Printer.h"
#include "support/AppFixture.h"

// A fresh printer whose documents always become PDF files in a folder of the test's own, so no
// test can reach a real printer.
class PrinterFixture : public AppFixture
{
protected:
    void SetUp() override;

    QString reportsDir() const { return tempPath(QStringLiteral("reports")); }
    // The files in the printout folder, by name.
    QStringList printouts() const;
    // Ends the document and returns its file; fails the test when no single new file appeared.
    QString endDocument();

    Printer m_printer;
};
