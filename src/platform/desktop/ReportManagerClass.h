#pragma once

#include "components/ReportDocument.h"
#include "components/ReportManager.h"
#include "platform/desktop/AutoPrintSlices.h"

#include <QList>
#include <optional>

class AutoPrintQueue;
struct AutoPrintSettings;
struct WaitingSample;

// Prints a numbered report through the report renderer: the report of one stored sample
// (3 to 9 without rows, the record its key), or a table of the rows it is given under its title
// with the record and dates it was asked for: to the system printer where there is one, else
// to a PDF file in the folder of PATH_TO_REPORT_OUTPUT.
class ReportManagerClass final : public ReportManager
{
public:
    ReportManagerClass();

    // Raises ComError for a report number that has no report, and the printer's error when the
    // document cannot be written.
    QString PrintReport(qint32 lReportNumber, qint32 lRecordID, const QVariantList &vRows,
                        const QDateTime &dtFrom, const QDateTime &dtTo) override;
    // True when a document can be produced: a system printer, or a PDF folder that can be
    // written.
    bool PrinterAvailable() const override;
    // Prints the waiting samples of the current database together once one has waited the
    // configuration record's interval, each sample as the reports its kind is chosen for, and
    // marks each printed right after its printouts: in slices on this thread (AutoPrintSlices),
    // which go on by themselves after the call. A failing printout raises; it and the samples
    // after it wait for the next slice. A sample whose report cannot be made is marked too, not
    // printed, and a call raises its error once.
    void AutoPrint() override;
    QString CalculateRatio(const QString &sNumerator, const QString &sDenominator, qint16 nDecimals,
                           qint32 lNumberFormat) const override;

private:
    // The report as a document; raises ComError::InvalidArgument for a report number that has
    // no report, and for a sample or QC run the store does not hold.
    static ReportDocument Document(qint32 lReportNumber, qint32 lRecordID,
                                   const QVariantList &vRows, const QDateTime &dtFrom,
                                   const QDateTime &dtTo);
    // Prints a waiting sample's reports; gives, without printing any, the error of one that
    // cannot be made of what the store holds of the sample, and raises any other failure.
    static std::optional<ComError> PrintWaiting(const WaitingSample &sample,
                                                const AutoPrintSettings &settings,
                                                AutoPrintQueue &queue);
    // One report of a waiting sample: a patient's, control's or verifier's own report as results
    // review prints it (the long one by its template), each QC run the sample made, an
    // adjustor's results as rows.
    static QList<ReportDocument> WaitingDocuments(qint32 lReportNumber, qint32 lSampleKey,
                                                  AutoPrintQueue &queue);

    AutoPrintSlices m_autoPrint;
};
