// A level's targets entered in one unit, read after the test's unit was switched on the settings
// screen: control entry's boxes, review's control range and the printed QC run report (its table
// and its chart's guide lines) give each value alike, rounded in decimal to the test's decimals
// in the unit shown; and what is stored stays as it was entered.
#include "QCEntryFixture.h"

#include "components/ComponentRegistry.h"
#include "components/Formatter.h"
#include "components/InstrumentRun.h"
#include "components/Registry.h"
#include "components/WorklistData.h"
#include "configuration/frmConfiguration.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/controls/Printer.h"
#include "platform/desktop/ReportManagerClass.h"
#include "platform/store/SqlQuery.h"
#include "qc/frmQCLog.h"
#include "results/frmReviewResults.h"
#include "session/SessionObjects.h"
#include "support/MessageAnswerer.h"
#include "support/MissingTool.h"
#include "support/PdfFile.h"
#include "support/RunSamples.h"
#include "support/ScreenOperator.h"
#include "support/ShownMessage.h"

#include <QRegularExpression>

using namespace ControlsTest;

namespace {

class TargetsAfterAUnitSwitchTest : public QCEntryFixture,
                                    public testing::WithParamInterface<qint32>
{
protected:
    void SetUp() override
    {
        QCEntryFixture::SetUp();
        SqlQuery(database(), QStringLiteral("UPDATE Config SET Config_NumberFormat = :format"))
            .bind(QStringLiteral(":format"), GetParam())
            .exec();
        Printer::setSystemPrinterAllowed(false);
        New<Registry>()->Save(Settings::PathToReportOutput, reportsDir() + QLatin1Char('/'));
        g_objFormatter = New<Formatter>();
        g_objReportManager = std::make_shared<ReportManagerClass>();
    }
    void TearDown() override
    {
        QCEntryFixture::TearDown();
        g_objReportManager.reset();
        g_objFormatter.reset();
    }

    QString reportsDir() const { return tempPath(QStringLiteral("reports")); }
    // A number as the display number format writes it.
    static QString Shown(const char *number)
    {
        return GetParam() == 2 ? QString::fromLatin1(number).replace(u'.', u',')
                               : QString::fromLatin1(number);
    }

    // Control entry on THYROID's FT4, level 1.
    frmControlEntry &ShowFT4Level1()
    {
        frmControlEntry &screen = OpenScreen();
        DrainEvents();
        EXPECT_TRUE(Choose(screen.cboControlName, QStringLiteral("THYROID")));
        EXPECT_TRUE(Choose(screen.cboControlTest, QStringLiteral("FT4")));
        screen.lstLevel.setListIndex(0);
        DrainEvents();
        return screen;
    }
    QStringList Boxes() const
    {
        return {Screen().txtMean.Text(), Screen().txtSD.Text(), Screen().txtLowLimit.Text(),
                Screen().txtHighLimit.Text()};
    }
    // Mean, SD, low and high limit of FT4 level 1 as stored, every digit.
    QList<double> StoredTargets() const
    {
        SqlQuery query(database(),
                       QStringLiteral("SELECT QCLevels_Mean, QCLevels_SD, QCLevels_LowLimit,"
                                      " QCLevels_HighLimit FROM QCLevels JOIN TestsControls"
                                      " ON TstCtl_ID = QCLevels_TstCtlID JOIN Tests ON Tests_ID ="
                                      " TstCtl_TestsID WHERE Tests_Name = 'FT4'"
                                      " AND QCLevels_LevelNum = 1"));
        query.exec();
        QList<double> targets;
        if (query.next())
            for (int column = 0; column < 4; ++column)
                targets.append(query.value<double>(column));
        return targets;
    }
    // Configuration, Assay Options: the test's default unit chosen and saved.
    void ChooseDefaultUnit(const QString &sTest)
    {
        frmConfiguration &settings = DefaultInstance<frmConfiguration>();
        ShowActive(settings);
        ClickOn(settings.SScmdChoice[frmConfiguration::AssayOptionsPage]);
        DrainEvents();
        ASSERT_TRUE(ChooseListItem(settings.cboTestNames, sTest));
        ClickOn(settings.optAssayRptUnits[0]);
        DrainEvents();
        ClickOn(settings.SScmdSave);
        DrainEvents();
        AnswerShownMessage(MsgAnswer::OK);
    }
    // A control of THYROID level 1 measured FT4 as `value` (ng/dL) today.
    void StoreFT4Control(double value)
    {
        using namespace RunSamples;
        const qint32 thyroid = ControlsId(database(), QStringLiteral("THYROID"));
        FinishedSample sample = Sample(WorklistKind::Control, RunSamples::AddControl(0, thyroid, 1),
                                       {Result(database(), QStringLiteral("FT4"), value)});
        sample.ControlsID = thyroid;
        sample.ControlLevel = 1;
        sample.TimeRead = QDateTime::currentDateTime();
        sample.Results[0].ResultTime = sample.TimeRead;
        New<SampleStore>()->StoreFinishedSample(sample);
    }
    // The QC log's only run of today printed, as the PDF's text.
    QString PrintedRun()
    {
        frmQCLog &log = DefaultInstance<frmQCLog>();
        log.setToday([] { return QDate::currentDate(); });
        ShowActive(log);
        EXPECT_EQ(log.mlstDisplay.ListItems().Count(), 1);
        ClickListRow(log.mlstDisplay, 1);
        MessageAnswerer answerer(MsgAnswer::OK);
        ClickOn(log.SScmdPrint);
        const QStringList files = PdfsIn(reportsDir());
        EXPECT_EQ(files.size(), 1);
        return PdfTexts(files).value_or(QStringList()).value(0);
    }
};

TEST_P(TargetsAfterAUnitSwitchTest, EveryPlaceGivesTheTargetsAndLimitsAlikeAndNoneDrifts)
{
    // Entered in the unit a new database shows FT4 in: pmol/L, 12.87 to the stored ng/dL. The
    // mean typed reads as the one shown (0.65 ng/dL is 8.3655 pmol/L), and is taken as typed.
    frmControlEntry &screen = ShowFT4Level1();
    ASSERT_EQ(screen.lblUnitsValue.Caption(), QStringLiteral("pmol/L"));
    Click(screen.SSpnlAction[0]);
    TypeInto(screen.txtMean, Shown("8.37"));
    TypeInto(screen.txtSD, Shown("0.51"));
    TypeInto(screen.txtSDMultiplier, QStringLiteral("3"));
    Click(screen.SScmdCalculateLimits);
    // The high limit 9.9 reads with the test's two decimals, as the low one does.
    EXPECT_EQ(Boxes(), (QStringList{Shown("8.37"), Shown("0.51"), Shown("6.84"), Shown("9.90")}));
    Click(screen.SScmdSave);
    Answer(MsgAnswer::OK);
    const QList<double> entered = StoredTargets();
    ASSERT_EQ(entered.size(), 4);
    EXPECT_DOUBLE_EQ(entered[0], 8.37 / 12.87);

    ChooseDefaultUnit(QStringLiteral("FT4"));
    StoreFT4Control(0.66);
    const QStringList shown{Shown("0.65"), Shown("0.04"), Shown("0.53"), Shown("0.77")};

    ShowFT4Level1();
    EXPECT_EQ(screen.lblUnitsValue.Caption(), QStringLiteral("ng/dL"));
    EXPECT_EQ(Boxes(), shown);

    frmReviewResults &review = DefaultInstance<frmReviewResults>();
    review.Load();
    ShowActive(review);
    ClickOn(review.SSpnlResultChoice[frmReviewResults::ControlType]);
    DrainEvents();
    ASSERT_EQ(review.lstvRefRanges.ListItems().Count(), 1);
    EXPECT_EQ(review.lstvRefRanges.ListItems().Item(1).SubItems(1),
              shown[2] + QLatin1Char('-') + shown[3]);

    const QString text = PrintedRun();
    if (text.isEmpty())
        SKIP_OR_FAIL_WITHOUT_TOOL("pdftotext is not installed");
    EXPECT_TRUE(text.contains(OnOneLine(QStringList{Shown("0.66")} + shown + QStringList{"ng/dL"})))
        << text.toStdString();
    // The chart's guide lines: the targets as above, the SD lines at the same decimals (the
    // lines at 3 SD lie on the limits, and each line keeps its label).
    for (const QString &guide :
         {QStringLiteral("Mean ") + shown[0], QStringLiteral("High Limit ") + shown[3],
          QStringLiteral("+1 SD ") + Shown("0.69"), QStringLiteral("-2 SD ") + Shown("0.57"),
          QStringLiteral("-3 SD ") + shown[2], QStringLiteral("+3 SD ") + shown[3],
          QStringLiteral("Low Limit ") + shown[2]})
        EXPECT_TRUE(text.contains(guide)) << guide.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(Shown("0.650349"))) << text.toStdString();

    // An edit saved without a change keeps every stored digit: the rounded texts are not taken
    // for new values.
    ShowFT4Level1();
    Click(screen.SSpnlAction[0]);
    Click(screen.SScmdSave);
    Answer(MsgAnswer::OK);
    EXPECT_EQ(StoredTargets(), entered);

    // Limits calculated again from the unchanged mean and SD are the ones entered, not limits
    // around the rounded texts (0.65 - 3 x 0.04 = 0.53). (A save shows the first control name
    // again: FT4 is chosen anew for each edit.)
    ShowFT4Level1();
    Click(screen.SSpnlAction[0]);
    Click(screen.SScmdCalculateLimits);
    EXPECT_EQ(Boxes(), shown);
    Click(screen.SScmdSave);
    Answer(MsgAnswer::OK);
    const QList<double> recalculated = StoredTargets();
    ASSERT_EQ(recalculated.size(), 4);
    EXPECT_EQ(recalculated.mid(0, 2), entered.mid(0, 2));
    EXPECT_NEAR(recalculated[2], entered[2], 1e-12);
    EXPECT_NEAR(recalculated[3], entered[3], 1e-12);

    // A value the operator types is stored as typed, in the unit shown.
    ShowFT4Level1();
    Click(screen.SSpnlAction[0]);
    TypeInto(screen.txtMean, Shown("0.66"));
    Click(screen.SScmdSave);
    Answer(MsgAnswer::OK);
    EXPECT_DOUBLE_EQ(StoredTargets().value(0), 0.66);
}

// Every guide line of the printed chart keeps its label, those lying close together too: the
// low limit lies a quarter below the line at -2 SD, the high limit a half below +3 SD.
TEST_P(TargetsAfterAUnitSwitchTest, EveryGuideLineOfThePrintedChartKeepsItsLabel)
{
    frmControlEntry &screen = ShowFT4Level1();
    Click(screen.SSpnlAction[0]);
    TypeInto(screen.txtMean, Shown("12.345"));
    TypeInto(screen.txtSD, Shown("1.1"));
    TypeInto(screen.txtSDMultiplier, Shown("2.5"));
    TypeInto(screen.txtLowLimit, Shown("9.9"));
    TypeInto(screen.txtHighLimit, Shown("15.15"));
    Click(screen.SScmdSave);
    Answer(MsgAnswer::OK);
    StoreFT4Control(0.96);

    const QString text = PrintedRun();
    if (text.isEmpty())
        SKIP_OR_FAIL_WITHOUT_TOOL("pdftotext is not installed");
    for (const QString &guide :
         {QStringLiteral("-2 SD ") + Shown("10.15"), QStringLiteral("Low Limit ") + Shown("9.90"),
          QStringLiteral("+3 SD ") + Shown("15.65"),
          QStringLiteral("High Limit ") + Shown("15.15")})
        EXPECT_TRUE(text.contains(guide)) << guide.toStdString() << "\n" << text.toStdString();
    for (const char *name : {"Mean", "+1 SD", "-1 SD", "+2 SD", "-3 SD"}) {
        const QRegularExpression labelled(
            QStringLiteral("%1 \\d+\\%2\\d\\d")
                .arg(QRegularExpression::escape(QLatin1String(name)), Shown(".")));
        EXPECT_TRUE(text.contains(labelled)) << name << "\n" << text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(NumberFormats, TargetsAfterAUnitSwitchTest, testing::Values(1, 2),
                         [](const testing::TestParamInfo<qint32> &info) {
                             return info.param == 1 ? std::string("DecimalPoint")
                                                    : std::string("DecimalComma");
                         });

} // namespace
