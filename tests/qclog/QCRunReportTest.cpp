// Printing a QC run from the log: report 14 with its values, the rule that fired and the
// Levey-Jennings chart of the level's recent runs, as a PDF when there is no printer.
#include "QCLogFixture.h"
#include "support/MissingTool.h"

#include "components/ComError.h"
#include "components/ReportManager.h"
#include "controls/ControlsTestHelpers.h"
#include "dialogs/frmMessage.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/store/SqlQuery.h"
#include "qc/frmControlEntry.h"
#include "results/frmReviewResults.h"
#include "session/SessionObjects.h"
#include "support/DialogDriver.h"
#include "support/PdfFile.h"

#include <QRegularExpression>

using namespace ControlsTest;

namespace {

const QDate Day(2026, 12, 14);

class QCRunReportTest : public QCLogFixture
{
protected:
    // The row of the log that shows the run completed at `time` (hh:mm).
    qint32 RowAt(const char *time) const
    {
        ListItemCollection &items = Log().mlstDisplay.ListItems();
        for (qint32 index = 1; index <= items.Count(); ++index) {
            if (items.Item(index).SubItems(frmQCLog::TimeColumn).endsWith(QLatin1String(time)))
                return index;
        }
        return 0;
    }
};

TEST_F(QCRunReportTest, TheSelectedRunPrintsWithItsValuesRuleAndChart)
{
    const QString tsh = QStringLiteral("TSH");
    const double mean = Mean(tsh, 2);
    const double sd = SD(tsh, 2);
    // Twelve runs of the level before the printed one, about the mean.
    for (int minute = 0; minute < 12; ++minute)
        StoreRun(QStringLiteral("THYROID"), 2, tsh, mean + (minute % 3 - 1) * 0.5 * sd,
                 QDateTime(Day.addDays(-1), QTime(8, minute)));
    StoreRun(QStringLiteral("THYROID"), 2, tsh, mean, QDateTime(Day, QTime(9, 0)));
    StoreRun(QStringLiteral("THYROID"), 2, tsh, mean + 3.4 * sd, QDateTime(Day, QTime(10, 0)));

    frmQCLog &log = OpenLog(Day);
    struct Case
    {
        const char *time;
        QStringList status;
        QString rule;
        qint32 charted;
        bool flaggedHigh; // the value beyond the high limit carries the flag a result text has
    };
    const Case cases[] = {
        {"10:00:00",
         {"TSH", "THYROID", "Tessaryn Controls", "TH2411", "2", "241", "12/14/2026 10:00:00",
          "Rejected"},
         QStringLiteral("Rule that fired: 1-3s"),
         14,
         true},
        {"09:00:00",
         {"TSH", "THYROID", "Tessaryn Controls", "TH2411", "2", "241", "12/14/2026 09:00:00",
          "Accepted"},
         QStringLiteral("No rule fired."),
         13,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.time);
        ClickRow(RowAt(c.time));
        const QString text = PrintSelected();
        if (text.isEmpty())
            SKIP_OR_FAIL_WITHOUT_TOOL("pdftotext is not installed");
        EXPECT_TRUE(text.startsWith(QStringLiteral("QC Run"))) << text.toStdString();
        EXPECT_TRUE(text.contains(OnOneLine(
            {"Test", "Control", "Source", "Lot", "Level", "Kit Lot", "Completed", "Status"})))
            << text.toStdString();
        EXPECT_TRUE(text.contains(OnOneLine(c.status))) << text.toStdString();
        EXPECT_TRUE(text.contains(OnOneLine({"Value", "Mean", "SD", "Low Limit", "High Limit"})));
        EXPECT_TRUE(text.contains(OnOneLine({"4.80", "0.25", "4.05", "5.55"})));
        EXPECT_TRUE(text.contains(OnOneLine({"High Limit", "Units", "Flags"})));
        const QRegularExpression flagged(QStringLiteral("5\\.55 [^\\n]* H *$"),
                                         QRegularExpression::MultilineOption);
        EXPECT_EQ(text.contains(flagged), c.flaggedHigh) << text.toStdString();
        EXPECT_TRUE(text.contains(c.rule)) << text.toStdString();
        EXPECT_TRUE(text.contains(
            QStringLiteral("Levey-Jennings chart of this control level, runs up to this one: %1")
                .arg(c.charted)))
            << text.toStdString();
        for (const QString &guide :
             {QStringLiteral("Mean 4.80"), QStringLiteral("+3 SD %1").arg(mean + 3 * sd, 0, 'f', 2),
              QStringLiteral("-2 SD %1").arg(mean - 2 * sd, 0, 'f', 2)})
            EXPECT_TRUE(text.contains(guide)) << guide.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Page 1 of 1")));
    }
    // Every press prints once more.
    PrintSelected();
    EXPECT_EQ(Printouts().size(), 3);
    EXPECT_FALSE(log.SScmdPrint.Value());
}

// A level without an SD is judged by its limits alone, a rule with no short name: the log and
// report 14 name it in words.
TEST_F(QCRunReportTest, ALevelJudgedByItsLimitsAloneNamesThatRuleInWords)
{
    SqlQuery(database(),
             QStringLiteral("UPDATE QCLevels SET QCLevels_SD = 0, QCLevels_SDMultiplier = 0"
                            " WHERE QCLevels_LevelNum = 2 AND QCLevels_TstCtlID IN (SELECT"
                            " TstCtl_ID FROM TestsControls JOIN Tests ON Tests_ID = TstCtl_TestsID"
                            " WHERE Tests_Name = 'TSH')"))
        .exec();
    StoreRun(QStringLiteral("THYROID"), 2, QStringLiteral("TSH"), 5.6, QDateTime(Day, QTime(9, 0)));

    OpenLog(Day);
    EXPECT_EQ(Rows(),
              QStringList{QStringLiteral("TSH|12/14/2026  09:00:00|Rejected outside its limits")});
    ClickRow(1);
    const QString text = PrintSelected();
    if (text.isEmpty())
        SKIP_OR_FAIL_WITHOUT_TOOL("pdftotext is not installed");
    EXPECT_TRUE(text.contains(QStringLiteral("Rule that fired: outside its limits")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("1-0s"))) << text.toStdString();
}

// The value is rounded as results review rounds it, half away from zero on the number as
// written: 4.805 is 4.81, where the double's binary digits (4.80499...) would print 4.80.
TEST_F(QCRunReportTest, TheValueIsRoundedInDecimal)
{
    StoreRun(QStringLiteral("THYROID"), 2, QStringLiteral("TSH"), 4.805,
             QDateTime(Day, QTime(9, 0)));
    OpenLog(Day);
    ClickRow(1);
    const QString text = PrintSelected();
    if (text.isEmpty())
        SKIP_OR_FAIL_WITHOUT_TOOL("pdftotext is not installed");
    EXPECT_TRUE(text.contains(OnOneLine({"4.81", "4.80", "0.25", "4.05", "5.55"})))
        << text.toStdString();
}

// The run's value prints as results review shows the result, the level's targets as control
// entry shows them and its limits as review's ranges list does: FT3 in the unit a new database
// shows it in (pmol/L, 1.536 to the stored unit) at the test's two decimals, so the SD of
// 0.0123 stored reads 0.02 (0.0188928 exactly) everywhere.
TEST_F(QCRunReportTest, TheValueTargetsAndLimitsReadAsReviewAndControlEntryShowThem)
{
    const QString ft3 = QStringLiteral("FT3");
    SqlQuery(database(),
             QStringLiteral("UPDATE QCLevels SET QCLevels_SD = 0.0123 WHERE QCLevels_LevelNum = 2"
                            " AND QCLevels_TstCtlID IN (SELECT TstCtl_ID FROM TestsControls JOIN"
                            " Tests ON Tests_ID = TstCtl_TestsID WHERE Tests_Name = 'FT3')"))
        .exec();
    const QDate today = QDate::currentDate();
    StoreRun(QStringLiteral("THYROID"), 2, ft3, Mean(ft3, 2) + 0.0101,
             QDateTime(today, QTime(9, 0)));
    OpenLog(today);
    ClickRow(1);
    const QString text = PrintSelected();
    if (text.isEmpty())
        SKIP_OR_FAIL_WITHOUT_TOOL("pdftotext is not installed");

    frmControlEntry &entry = DefaultInstance<frmControlEntry>();
    entry.m_bFromStartupScreen = false;
    ShowActive(entry);
    ASSERT_TRUE(Choose(entry.cboControlName, QStringLiteral("THYROID")));
    ASSERT_TRUE(Choose(entry.cboControlTest, ft3));
    entry.lstLevel.setListIndex(1);
    const QStringList targets = {entry.txtMean.Text(), entry.txtSD.Text(), entry.txtLowLimit.Text(),
                                 entry.txtHighLimit.Text()};
    EXPECT_EQ(targets[1], QStringLiteral("0.02"));

    frmReviewResults &review = DefaultInstance<frmReviewResults>();
    review.Load();
    ShowActive(review);
    ClickOn(review.SSpnlResultChoice[frmReviewResults::ControlType]);
    ASSERT_GE(review.lstvRRResultsData.ListItems().Count(), 1);
    const ListItem &row = review.lstvRRResultsData.ListItems().Item(1);
    ASSERT_EQ(row.Text(), ft3);
    const QString shown = row.SubItems(1).section(QLatin1Char('-'), 0, 0);
    ASSERT_FALSE(shown.isEmpty());
    ASSERT_EQ(review.lstvRefRanges.ListItems().Count(), 1);
    EXPECT_EQ(review.lstvRefRanges.ListItems().Item(1).SubItems(1),
              targets[2] + QLatin1Char('-') + targets[3]);

    EXPECT_TRUE(text.contains(OnOneLine(QStringList{shown} + targets + QStringList{"pmol/L"})))
        << shown.toStdString() << " " << targets.join(' ').toStdString() << "\n"
        << text.toStdString();
}

// Print names one run: with none listed nothing prints, and the operator is told so.
TEST_F(QCRunReportTest, PrintWithNoRunListedSaysSo)
{
    // The day's notice takes the front at once.
    frmQCLog &log = Log();
    log.setToday([] { return Day; });
    log.Show();
    DrainEvents();
    EXPECT_EQ(OpenMessageBoxText(),
              QStringLiteral("Nothing was completed in the chosen date and time range."));
    AnswerMessageBox(MsgAnswer::OK);
    ASSERT_EQ(log.mlstDisplay.ListItems().Count(), 0);
    Press(log.SScmdPrint);
    EXPECT_TRUE(Printouts().isEmpty());
    EXPECT_EQ(OpenMessageBoxText(),
              QStringLiteral("No QC run is listed, so there is nothing to print."));
    AnswerMessageBox(MsgAnswer::OK);
}

// With runs listed but none chosen, nothing prints and the operator is told to choose one.
TEST_F(QCRunReportTest, PrintWithoutARunChosenPrintsNothingAndSaysWhy)
{
    StoreRun(QStringLiteral("THYROID"), 2, QStringLiteral("TSH"), Mean(QStringLiteral("TSH"), 2),
             QDateTime(Day, QTime(9, 0)));
    frmQCLog &log = OpenLog(Day);
    ASSERT_EQ(log.mlstDisplay.ListItems().Count(), 1);
    ASSERT_EQ(log.mlstDisplay.SelectedItem(), nullptr);
    Press(log.SScmdPrint);
    EXPECT_TRUE(Printouts().isEmpty());
    EXPECT_EQ(OpenMessageBoxText(),
              QStringLiteral("Choose the QC run to print in the list, then press Print."));
    AnswerMessageBox(MsgAnswer::OK);

    log.Hide();
    OpenLog(Day.addDays(1));
    DrainEvents();
    ASSERT_EQ(log.mlstDisplay.ListItems().Count(), 1) << "a day without runs leaves the rows";
    Choose(log.cboTests, QStringLiteral("All Tests"));
    Press(log.SScmdPrint);
    EXPECT_TRUE(Printouts().isEmpty());
    EXPECT_EQ(OpenMessageBoxText(),
              QStringLiteral("Choose the QC run to print in the list, then press Print."));
    AnswerMessageBox(MsgAnswer::OK);
}

TEST_F(QCRunReportTest, ARunThatIsNotStoredIsRefusedAndNothingIsWritten)
{
    try {
        g_objReportManager->PrintReport(14, 424242, {}, {}, {});
        ADD_FAILURE() << "nothing raised";
    } catch (const ComError &error) {
        EXPECT_EQ(error.description(), QStringLiteral("There is no QC run 424242."));
    }
    EXPECT_TRUE(Printouts().isEmpty());
}

} // namespace
