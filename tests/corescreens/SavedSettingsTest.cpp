// Settings saved on the settings screen reach every screen loaded for the session at its next
// activation at the latest, and a printout shows only one laboratory name and date format.
#include "CoreScreensFixture.h"

#include "components/AdjustorLevel.h"
#include "components/ComponentRegistry.h"
#include "components/InstrumentRun.h"
#include "components/Registry.h"
#include "components/WorklistData.h"
#include "configuration/frmConfiguration.h"
#include "controls/ControlsTestHelpers.h"
#include "core/frmToolBar.h"
#include "kits/frmAdjustmentDetail.h"
#include "kits/frmAdjustmentLog.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/controls/Printer.h"
#include "qc/frmControlEntry.h"
#include "qc/frmQCChoice.h"
#include "results/frmReviewResults.h"
#include "support/DialogDriver.h"
#include "support/MissingTool.h"
#include "support/PdfFile.h"
#include "support/RunSamples.h"

#include <QAction>
#include <QDir>

using namespace ControlsTest;

namespace {

// The name the first start shows, and the name saved over it. The printout test expects the second
// and not the first.
const QString ShippedName = QStringLiteral("TESSARYN Simulated Laboratory");
const QString NewName = QStringLiteral("North Lab");
// Date format 3 writes 2027/09/30; the first start's format 1 writes 09/30/2027.
constexpr qint32 NewDateFormat = 3;

// The expected texts are built here with Qt patterns, apart from the program's own formatting, so
// a screen still using the old format fails the comparison.
QString NewDate(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

QString ShippedDate(const QDate &date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

class SavedSettingsTest : public CoreScreensFixture
{
protected:
    void SetUp() override
    {
        CoreScreensFixture::SetUp();
        AddOperator();
        // The printout path puts every report in a printouts folder under the temporary path,
        // which PrintoutText lists. With the system printer off, nothing goes to a real printer.
        New<Registry>()->Save(Settings::MaxDaysNotPatientResults, QStringLiteral("30"));
        Printer::setSystemPrinterAllowed(false);
        New<Registry>()->Save(Settings::PathToReportOutput, tempPath(QStringLiteral("printouts/")));
        StoreTodaysWork();
    }

    // A complete TSH adjustment and a patient's sample, both of now.
    void StoreTodaysWork()
    {
        const QDateTime now = QDateTime::currentDateTime();
        // The replicate sets match the low and high levels by index. Each adjustor sample is
        // stored with now as its read and result time, so it dates to today in the log.
        const QList<double> replicates[] = {{6600, 6610, 6590}, {480600, 481000, 480200}};
        const qint32 levels[] = {AdjustorLevel::Low, AdjustorLevel::High};
        for (int level = 0; level < 2; ++level) {
            const qint32 adjustor =
                RunSamples::AdjustorsId(database(), QStringLiteral("TSH"), levels[level]);
            // Level index 0 and 1 give positions 1 and 2; the patient below takes position 3.
            FinishedSample sample = RunSamples::Sample(
                WorklistKind::Adjustor, RunSamples::AddAdjustor(qint16(level + 1), adjustor),
                {RunSamples::Result(database(), QStringLiteral("TSH"), 1.0)});
            sample.AdjustorsID = adjustor;
            sample.TimeRead = now;
            sample.Results[0].ResultTime = now;
            sample.Results[0].Replicates = replicates[level];
            New<SampleStore>()->StoreFinishedSample(sample);
        }
        New<SampleStore>()->StoreFinishedSample(RunSamples::Sample(
            WorklistKind::Patient, RunSamples::AddPatient(3, QStringLiteral("ACC-1")),
            {RunSamples::Result(database(), QStringLiteral("TSH"), 2.0)}));
    }

    void Press(SSCommand &button)
    {
        button.setValue(true);
        DrainEvents();
    }

    void Choose(Menu &menu)
    {
        ActionOf(menu)->trigger();
        DrainEvents();
    }

    void AnswerMessages()
    {
        // Answers OK while a message is open. It stops when none is left or OK is not taken, so a
        // message without OK cannot make it loop.
        while (OpenMessage() != nullptr && Answer(MsgAnswer::OK)) {
        }
    }

    // The laboratory's name and the date format saved on their pages, as the operator does.
    void SaveNewSettings()
    {
        // Each page is saved on its own: the facility name first, then the date display, each with
        // its Save and messages, then the screen closes.
        Choose(Toolbar().mnuConfigurations);
        frmConfiguration &settings = DefaultInstance<frmConfiguration>();
        Press(settings.SScmdChoice[frmConfiguration::FacilityPage]);
        settings.txtIDName.setText(NewName);
        Press(settings.SScmdSave);
        AnswerMessages();
        Press(settings.SScmdChoice[frmConfiguration::DisplayPage]);
        // The item is chosen by its data, not its position, so NewDateFormat picks the item whose
        // data is 3.
        settings.cboDisplayDate.setListIndex(
            settings.cboDisplayDate.IndexOfItemData(NewDateFormat));
        Press(settings.SScmdSave);
        AnswerMessages();
        Press(settings.SScmdClose);
    }

    frmAdjustmentLog &ShowAdjustmentLog()
    {
        Choose(Toolbar().mnuAdjustmentLog);
        AnswerMessages();
        return DefaultInstance<frmAdjustmentLog>();
    }

    frmAdjustmentDetail &ShowDetail(frmAdjustmentLog &log)
    {
        // Item(1) is the first row; the tests check that Count() is 1 before this. The row is
        // selected on the list and on the item before Display.
        ListItem &row = log.mlstDisplay.ListItems().Item(1);
        log.mlstDisplay.setSelectedItem(&row);
        row.setSelected(true);
        Press(log.SScmdDisplay);
        return DefaultInstance<frmAdjustmentDetail>();
    }

    frmReviewResults &ShowReview()
    {
        Press(Toolbar().SScmdToolBar[frmToolBar::ReviewButton]);
        AnswerMessages();
        return DefaultInstance<frmReviewResults>();
    }

    frmControlEntry &ShowControlEntry()
    {
        Press(Toolbar().SScmdToolBar[frmToolBar::QCButton]);
        // The QC button opens a chooser first. When none was shown, the expectation fails and the
        // control entry form is returned without pressing.
        frmQCChoice *chooser = LastShownForm<frmQCChoice>();
        EXPECT_NE(chooser, nullptr);
        if (chooser)
            Press(chooser->SScmdButton[frmQCChoice::ControlEntry]);
        return DefaultInstance<frmControlEntry>();
    }

    // The text of the one printout written so far.
    std::optional<QString> PrintoutText() const
    {
        // Exactly one file is expected. An empty folder gives no text; otherwise the text is what
        // PdfFile reads from the first file, and the print test treats no text as pdftotext
        // missing.
        const QDir folder(tempPath(QStringLiteral("printouts")));
        const QStringList files = folder.entryList(QDir::Files);
        EXPECT_EQ(files.size(), 1) << files.join(' ').toStdString();
        return files.isEmpty() ? std::nullopt : PdfFile(folder.filePath(files[0])).text();
    }

    QDate Expiration(const QString &sLot) const
    {
        // The lot's expiration as stored in the Controls table, read as an ISO date, so the
        // screen's text can be rebuilt in either format.
        return QDate::fromString(
            rows(
                QStringLiteral("SELECT Controls_Expiration FROM Controls WHERE Controls_Lot = '%1'")
                    .arg(sLot)),
            Qt::ISODate);
    }
};

TEST_F(SavedSettingsTest, EachScreenLoadedForTheSessionShowsTheSavedNameAndDateFormat)
{
    const QDate today = QDate::currentDate();
    StartSession();
    // Every screen was shown once before the change, with the first start's settings.
    frmAdjustmentLog &log = ShowAdjustmentLog();
    // The one adjustment stored by StoreTodaysWork gives the log one row, dated today in the first
    // start's format.
    ASSERT_EQ(log.mlstDisplay.ListItems().Count(), 1);
    EXPECT_EQ(log.mlstDisplay.ListItems().Item(1).SubItems(frmAdjustmentLog::DateColumn),
              ShippedDate(today));
    frmAdjustmentDetail &detail = ShowDetail(log);
    EXPECT_EQ(detail.lblLabName.Caption(), ShippedName);
    EXPECT_EQ(detail.lblDateOfAdjustment.Caption(), ShippedDate(today));
    Press(detail.SScmdClose);
    EXPECT_TRUE(ShowReview().lblDateTimeRangeSelected.Caption().startsWith(ShippedDate(today)));
    EXPECT_EQ(ShowControlEntry().txtIDExpiration.Text(), ShippedDate(Expiration("AN2409")));

    // From here every screen already loaded must take the saved name and format when it is next
    // shown.
    SaveNewSettings();

    EXPECT_TRUE(ShowReview().lblDateTimeRangeSelected.Caption().startsWith(NewDate(today)));
    EXPECT_EQ(ShowControlEntry().txtIDExpiration.Text(), NewDate(Expiration("AN2409")));
    // The reference taken before the save is read again after the log is shown anew.
    ShowAdjustmentLog();
    EXPECT_TRUE(log.lblDateTimeValue.Caption().startsWith(NewDate(today)))
        << log.lblDateTimeValue.Caption().toStdString();
    ASSERT_EQ(log.mlstDisplay.ListItems().Count(), 1);
    EXPECT_EQ(log.mlstDisplay.ListItems().Item(1).SubItems(frmAdjustmentLog::DateColumn),
              NewDate(today));
    frmAdjustmentDetail &again = ShowDetail(log);
    EXPECT_EQ(again.lblLabName.Caption(), NewName);
    EXPECT_EQ(again.lblDateOfAdjustment.Caption(), NewDate(today));
}

// The detail sheet stays open under the settings screen: its printout, header and sheet alike,
// shows only what was saved last.
TEST_F(SavedSettingsTest, APrintoutOfTheDetailSheetShowsOneNameAndOneDateFormat)
{
    const QDate today = QDate::currentDate();
    StartSession();
    // The detail sheet is left open, so the save happens while it is already showing the first
    // start's settings.
    frmAdjustmentDetail &detail = ShowDetail(ShowAdjustmentLog());
    ASSERT_TRUE(detail.Visible());
    EXPECT_EQ(detail.lblLabName.Caption(), ShippedName);

    SaveNewSettings();
    {
        // The printout's place is told in a message that waits for its OK.
        WhenShown told([this] { return Answer(MsgAnswer::OK); });
        // WhenShown answers the message when it appears, so Press returns; Done confirms the
        // message was there.
        Press(detail.SScmdPrint);
        EXPECT_TRUE(told.Done());
    }

    // The open sheet's labels now carry the new name and date format as well as its printout.
    EXPECT_EQ(detail.lblLabName.Caption(), NewName);
    EXPECT_EQ(detail.lblDateOfAdjustment.Caption(), NewDate(today));
    EXPECT_EQ(detail.lblLowDate[0].Caption(), NewDate(today));
    // The printout must hold the new name and date and neither the shipped name nor the shipped
    // date.
    const std::optional<QString> text = PrintoutText();
    if (!text)
        SKIP_OR_FAIL_WITHOUT_TOOL("pdftotext is not installed");
    EXPECT_TRUE(text->contains(NewName)) << text->toStdString();
    EXPECT_TRUE(text->contains(NewDate(today))) << text->toStdString();
    EXPECT_FALSE(text->contains(ShippedName)) << text->toStdString();
    EXPECT_FALSE(text->contains(ShippedDate(today))) << text->toStdString();
}

} // namespace
