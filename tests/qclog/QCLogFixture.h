#pragma once

#include "qc/frmQCLog.h"
#include "support/ScreenOperator.h"
#include "support/StoreFixture.h"

#include <QDateTime>
#include <QStringList>
#include <memory>

class frmMessage;

// A fresh database with the seeded catalogue, the real store, services and report manager (its
// printouts become PDF files in a folder of the test's own), and a session's error channel. QC
// runs are stored as the instrument stores them: a control entry on the worklist, then its
// finished sample. A test fails when an error was reported that it did not expect.
class QCLogFixture : public StoreFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Stores a control sample of the lot and level with one result of the test measured at
    // `time`, in the instrument's run numbered runNumber (0 none); returns the QC result it made.
    qint32 StoreRun(const QString &control, qint32 level, const QString &test, double value,
                    const QDateTime &time, qint32 runNumber = 0);
    // The seeded targets of a level of a test.
    double Mean(const QString &test, qint32 level) const;
    double SD(const QString &test, qint32 level) const;

    // The QC log shown and active as the toolbar's menu shows it, on `today`.
    frmQCLog &OpenLog(const QDate &today);
    frmQCLog &Log() const;
    // Each row as "test|date and time|status", in list order.
    QStringList Rows() const;
    // The test list's entries in list order.
    QStringList Tests() const;
    void ClickRow(qint32 nRow) { ClickListRow(Log().mlstDisplay, nRow); }
    // The selected row's place from 1, 0 for none.
    qint32 SelectedRow() const;
    void Press(SSCommand &button);
    void Click(Control &control);
    bool Choose(ComboBox &list, const QString &sItem) { return ChooseListItem(list, sItem); }
    // The message box on view, or nullptr.
    frmMessage *ShownBox() const;
    QString reportsDir() const { return tempPath(QStringLiteral("reports")); }
    QStringList Printouts() const;
    // Presses Print, answers the notice that names the PDF file, and returns the new file's
    // text; "" when pdftotext is missing.
    QString PrintSelected();

    SessionErrorChannel m_errors;
    bool m_bErrorsExpected = false;
};
