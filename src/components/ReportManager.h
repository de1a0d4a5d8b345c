#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <QtGlobal>

// Numbered reports (2 adjustment log, 3..5 patient, 6..7 control, 8..9 verifier, 10 session
// event log, 12 LIS list, 13 worklist, 14 QC run), to the system printer where one exists, else
// to a PDF file in the reports folder of the settings.
class ReportManager
{
public:
    virtual ~ReportManager() = default;
    // vRows: the rows of a list report (each a QVariantMap), or empty. Zero dates mean none.
    // Returns the PDF file written, with its folder, or "" when the report went to a printer.
    virtual QString PrintReport(qint32 lReportNumber, qint32 lRecordID, const QVariantList &vRows,
                                const QDateTime &dtFrom, const QDateTime &dtTo) = 0;
    virtual bool PrinterAvailable() const = 0;
    // Prints the finished samples not printed yet, of the kinds the configuration record's
    // report settings choose, within its print interval; each sample once, also across program
    // starts. A call never takes long: what it leaves goes on printing after it, a little at a
    // time, while the caller's thread goes on with its work. Raises a store or printer error;
    // the samples not printed stay waiting. A sample whose report cannot be made of what the
    // store holds of it is not tried again, and a call raises its error once, naming it.
    virtual void AutoPrint() = 0;
    // The ratio of two result texts as a screen shows them (the value in number format
    // lNumberFormat, 1 "1234.5" or 2 "1234,5", possibly followed by "-" and flags) by the
    // definitions' formula (first / second) x 100 (RatioOf), with nDecimals decimals in that
    // format; "-999" when either text holds no number or the denominator is 0.
    virtual QString CalculateRatio(const QString &sNumerator, const QString &sDenominator,
                                   qint16 nDecimals, qint32 lNumberFormat) const = 0;
};
