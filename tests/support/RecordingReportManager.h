#pragma once

#include "components/ReportManager.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVariantList>

// A report manager that prints nothing and keeps what it was asked: every printout and each
// automatic printing step. Ratios come out empty unless a test's own manager computes them.
class RecordingReportManager : public ReportManager
{
public:
    struct Printout
    {
        qint32 number;
        qint32 recordID;
        QVariantList rows;
        QDateTime from;
        QDateTime to;
    };

    QString PrintReport(qint32 lReportNumber, qint32 lRecordID, const QVariantList &vRows,
                        const QDateTime &dtFrom, const QDateTime &dtTo) override
    {
        printouts.append({lReportNumber, lRecordID, vRows, dtFrom, dtTo});
        steps.append(QStringLiteral("report %1").arg(lReportNumber));
        return outputPath;
    }
    bool PrinterAvailable() const override { return true; }
    void AutoPrint() override
    {
        ++autoPrints;
        steps.append(QStringLiteral("auto"));
    }
    QString CalculateRatio(const QString &, const QString &, qint16, qint32) const override
    {
        return {};
    }

    QList<Printout> printouts;
    qint32 autoPrints = 0;
    // Printouts and automatic printing steps in the order they were asked for.
    QStringList steps;
    // What every printout answers: the PDF file it became, or "" for a printer.
    QString outputPath;
};
