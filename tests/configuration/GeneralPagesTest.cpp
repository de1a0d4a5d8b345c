/*
 * Checks the display, identity, report, maker and sample-entry pages of the settings screen
 * against what other components then read from the store. Each test opens the screen through the
 * fixture, changes controls as an operator would, saves, and closes the confirmation box. It then
 * compares either the stored Config rows through rows() or values read back through objects made
 * with New<>. Several tests seed Config with SqlQuery before OpenScreen, so the screen loads those
 * values. The failure case adds an SQLite trigger that aborts one write partway through a save.
 */
#include "ConfigurationFixture.h"

#include "components/ComponentRegistry.h"
#include "components/Formatter.h"
#include "components/WorklistData.h"
#include "controls/ControlsTestHelpers.h"
#include "platform/store/SqlQuery.h"

#include <QComboBox>
#include <QStyleOptionComboBox>

namespace {

using namespace ControlsTest;

TEST_F(ConfigurationFixture, ASavedDateFormatIsWhatTheOtherScreensReadNext)
{
    // The settings object is made before the save and read again after it, so it must show the new
    // values without being made again; the seeded store starts with date format 1.
    const auto settings = New<CollabFactory>()->GetCollabSettings();
    ASSERT_EQ(settings->DateFormat(), 1);
    frmConfiguration &screen = OpenScreen();
    Press(screen.SScmdChoice[frmConfiguration::DisplayPage]);
    // The checks below show 'DD/MM/YYYY' stored as date format 2 and '1.234,56' as number format
    // 2.
    ASSERT_TRUE(Choose(screen.cboDisplayDate, QStringLiteral("DD/MM/YYYY")));
    ASSERT_TRUE(Choose(screen.cboDisplayNumber, QStringLiteral("1.234,56")));
    Press(screen.SScmdSave);
    CloseMessage();
    EXPECT_EQ(settings->DateFormat(), 2);
    EXPECT_EQ(settings->NumberFormat(), 2);
}

// Each choice of the display page names the form the other screens then write, with an example
// that is exactly what they write for it.
TEST_F(ConfigurationFixture, EachDisplayFormatChoiceIsTheFormTheScreensWrite)
{
    const auto settings = New<CollabFactory>()->GetCollabSettings();
    const auto formatter = New<Formatter>();
    frmConfiguration &screen = OpenScreen();
    Press(screen.SScmdChoice[frmConfiguration::DisplayPage]);
    // Saves each time item in turn and formats 13:30 with the stored format; the item's text must
    // contain that output in parentheses. For example, if FormatTime writes 1:30 PM, the item must
    // contain '(1:30 PM)'.
    for (qint16 item = 0; item < screen.cboDisplayTime.ListCount(); ++item) {
        screen.cboDisplayTime.setListIndex(item);
        Press(screen.SScmdSave);
        CloseMessage();
        const QString written = formatter->FormatTime(QTime(13, 30), settings->TimeFormat());
        EXPECT_TRUE(screen.cboDisplayTime.List(item).contains(QLatin1Char('(') + written + ')'))
            << qPrintable(screen.cboDisplayTime.List(item)) << " writes " << qPrintable(written);
    }
    for (qint16 item = 0; item < screen.cboDisplayDate.ListCount(); ++item) {
        screen.cboDisplayDate.setListIndex(item);
        Press(screen.SScmdSave);
        CloseMessage();
        // The item text is itself the pattern: replacing DD, MM and YYYY with 31, 01 and 2024 must
        // give exactly what FormatDate writes for 31 January 2024, so 'DD/MM/YYYY' must come out
        // as '31/01/2024'.
        QString pattern = screen.cboDisplayDate.List(item);
        pattern.replace(QLatin1String("DD"), QLatin1String("31"))
            .replace(QLatin1String("MM"), QLatin1String("01"))
            .replace(QLatin1String("YYYY"), QLatin1String("2024"));
        EXPECT_EQ(formatter->FormatDate(QDate(2024, 1, 31), 1, settings->DateFormat()), pattern);
    }
}

// The closed lists of the display page show each choice whole.
TEST_F(ConfigurationFixture, EveryDisplayChoiceShowsWholeInItsList)
{
    frmConfiguration &screen = OpenScreen();
    Press(screen.SScmdChoice[frmConfiguration::DisplayPage]);
    // Measures each item in the list's font against the width of the closed list's edit field as
    // the style lays it out, so no choice is clipped.
    for (ComboBox *list :
         {&screen.cboDisplayLanguage, &screen.cboDisplayTime, &screen.cboDisplayDate,
          &screen.cboDisplayNumber, &screen.cboDisplaySounds}) {
        // WidgetOf returns the Qt widget behind the wrapper; each of these lists must be a
        // QComboBox, or the test stops.
        auto *combo = qobject_cast<QComboBox *>(WidgetOf(*list));
        ASSERT_NE(combo, nullptr);
        QStyleOptionComboBox option;
        // initFrom copies the widget's state, font and geometry into the option, so subControlRect
        // measures the real edit field.
        option.initFrom(combo);
        const int room =
            combo->style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                .width();
        for (qint32 item = 0; item < list->ListCount(); ++item)
            EXPECT_LE(combo->fontMetrics().horizontalAdvance(list->List(item)), room)
                << list->Name().toStdString() << ": " << list->List(item).toStdString();
    }
}

// A box by short name, the text typed into it, and the text it must show after its key filter.
struct TypedCase
{
    const char *box;
    const char *typed;
    const char *shown;
};

void PrintTo(const TypedCase &c, std::ostream *out)
{
    *out << c.box << " typed \"" << c.typed << '"';
}

class KeyFilterOnScreenTest : public ConfigurationFixture,
                              public testing::WithParamInterface<TypedCase>
{};

TEST_P(KeyFilterOnScreenTest, DropsTheKeysTheBoxRefuses)
{
    frmConfiguration &screen = OpenScreen();
    const QString box = QString::fromLatin1(GetParam().box);
    // Maps the short name to its box; any name not listed falls through to the second range-name
    // box.
    TextBox *target = box == QLatin1String("name")         ? &screen.txtIDName
                      : box == QLatin1String("instrument") ? &screen.txtIDInstrument
                      : box == QLatin1String("label")      ? &screen.txtSampleCurrent[2]
                      : box == QLatin1String("low")        ? &screen.txtAssayLow[1]
                                                           : &screen.txtAssayRange[1];
    // The label boxes are on the sample entry page, which needs its code, and the limit and
    // range-name boxes are on the ranges page; the name and instrument boxes are on the page the
    // screen opens on.
    if (box == QLatin1String("label"))
        EnterPage(frmConfiguration::SamplePage, QStringLiteral("M4TVAL"));
    if (box == QLatin1String("low") || box == QLatin1String("range"))
        Press(screen.SScmdChoice[frmConfiguration::RangesPage]);
    // The typed text goes into the box through its key filter, so each refused character is
    // dropped as it is typed.
    Replace(*target, QString::fromUtf8(GetParam().typed));
    EXPECT_EQ(target->Text(), QString::fromUtf8(GetParam().shown));
}

// The cases show what each filter keeps. The name box drops '-', '/' and '#' but keeps '.', ','
// and spaces. The instrument box drops '-' and keeps 13 characters ('AB' plus eleven digits).
// Label boxes keep '#'. Limit boxes keep digits and the point but drop letters and '-'. Range
// names drop '%'.
INSTANTIATE_TEST_SUITE_P(
    Boxes, KeyFilterOnScreenTest,
    testing::Values(TypedCase{"name", "St. Mary-Lab/2, ok", "St. MaryLab2, ok"},
                    TypedCase{"name", "#1", "1"},
                    TypedCase{"instrument", "AB-12345678901234", "AB12345678901"},
                    TypedCase{"label", "Cup #", "Cup #"}, TypedCase{"low", "1a.5-", "1.5"},
                    TypedCase{"range", "High 5%", "High 5"}));

TEST_F(ConfigurationFixture, ReportFormatEnablesEitherTheIntervalOrTheTemplateButtons)
{
    frmConfiguration &screen = OpenScreen();
    Press(screen.SScmdChoice[frmConfiguration::ReportPage]);
    // Option 1, 'Long Format' in the caption test, enables the template buttons and disables the
    // interval list; option 0 reverses both.
    ClickOn(screen.optReportFormat[1]);
    // Lets the click handlers run before their effect on the other controls is read.
    DrainEvents();
    EXPECT_TRUE(screen.SScmdReportEdit.Enabled());
    EXPECT_TRUE(screen.SScmdReportRestore.Enabled());
    EXPECT_FALSE(screen.cboMinutes.Enabled());
    ClickOn(screen.optReportFormat[0]);
    DrainEvents();
    EXPECT_FALSE(screen.SScmdReportEdit.Enabled());
    EXPECT_TRUE(screen.cboMinutes.Enabled());
}

// The interval of 45 is seeded directly; even if the list has no such item, its text shows 45 and
// Save writes 45 back, while the ticked patients box stores 1.
TEST_F(ConfigurationFixture, AStoredIntervalOutsideTheListShowsAndIsSavedBack)
{
    SqlQuery(database(),
             QStringLiteral(
                 "UPDATE Config SET Config_MaxPrintInterval = 45, Config_AutoPrintPatients = 0"))
        .exec();
    frmConfiguration &screen = OpenScreen();
    Press(screen.SScmdChoice[frmConfiguration::ReportPage]);
    EXPECT_EQ(screen.cboMinutes.Text(), QStringLiteral("45"));
    ClickOn(screen.chkReportPatients);
    DrainEvents();
    Press(screen.SScmdSave);
    EXPECT_EQ(MessageText(), QStringLiteral("The settings have been saved."));
    CloseMessage();
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT Config_MaxPrintInterval, Config_AutoPrintPatients FROM Config")),
              QStringLiteral("45|1"));
}

// Seeds the maker mode on with two of its options set; with the mode on, the send-adjustors box
// shows ticked and enabled, while the test-mode box stays disabled.
TEST_F(ConfigurationFixture, UntickingTheMakersModeClearsItsFourBoxes)
{
    SqlQuery(database(), QStringLiteral("UPDATE Config SET Config_KrovelMode = 1,"
                                        " Config_AutoSendAdjustors = 1,"
                                        " Config_DisplayVerifierResults = 1"))
        .exec();
    frmConfiguration &screen = OpenScreen();
    EnterPage(frmConfiguration::MakerPage, QStringLiteral("M4TVAL"));
    EXPECT_TRUE(screen.chkKrovelSendAdj.Value() == vbChecked && screen.chkKrovelSendAdj.Enabled());
    EXPECT_FALSE(screen.chkKrovelTestMode.Enabled());
    // Unticking the mode clears and disables each of the four dependent boxes, and the save then
    // stores 0 for the mode, both seeded options and the test mode.
    ClickOn(screen.chkKrovelMode);
    DrainEvents();
    for (CheckBox *box : {&screen.chkKrovelDisplayAdj, &screen.chkKrovelSendAdj,
                          &screen.chkKrovelDisplayVer, &screen.chkKrovelSendVer}) {
        EXPECT_EQ(box->Value(), vbUnchecked);
        EXPECT_FALSE(box->Enabled());
    }
    Press(screen.SScmdSave);
    CloseMessage();
    EXPECT_EQ(rows(QStringLiteral("SELECT Config_KrovelMode, Config_AutoSendAdjustors,"
                                  " Config_DisplayVerifierResults, Config_TestMode FROM Config")),
              QStringLiteral("0|0|0|0"));
}

// Stored position 8 shows in txtSampleCurrent[7], so positions count from one and box indexes from
// zero. Restore copies the defaults into the boxes without storing them, and Cancel reloads the
// stored labels.
TEST_F(ConfigurationFixture, RestoredLabelsAreWrittenBySaveAndCancelBringsBackTheStoredOnes)
{
    SqlQuery(database(), QStringLiteral("UPDATE ConfigEntryLabel SET ConfigEntryLabel_Label ="
                                        " 'Ward' WHERE ConfigEntryLabel_Position = 8"))
        .exec();
    frmConfiguration &screen = OpenScreen();
    EnterPage(frmConfiguration::SamplePage, QStringLiteral("M4TVAL"));
    EXPECT_EQ(screen.txtSampleCurrent[7].Text(), QStringLiteral("Ward"));
    Press(screen.SScmdRestore);
    EXPECT_EQ(screen.txtSampleCurrent[7].Text(), screen.txtSampleDefault[7].Text());
    Press(screen.SScmdCancel);
    EXPECT_EQ(screen.txtSampleCurrent[7].Text(), QStringLiteral("Ward"));
    Press(screen.SScmdRestore);
    Press(screen.SScmdSave);
    CloseMessage();
    EXPECT_EQ(rows(QStringLiteral("SELECT ConfigEntryLabel_Label FROM ConfigEntryLabel"
                                  " WHERE ConfigEntryLabel_Position = 8")),
              screen.txtSampleDefault[7].Text());
}

TEST_F(ConfigurationFixture, APageSaveThatFailsHalfWayWritesNothing)
{
    // The store refuses the fifth label: the four before it and the entry options stay as
    // they were, and the screen says the settings were not saved.
    SqlQuery(database(),
             QStringLiteral("CREATE TRIGGER RefuseFifth BEFORE UPDATE ON ConfigEntryLabel"
                            " WHEN NEW.ConfigEntryLabel_Position = 5"
                            " BEGIN SELECT RAISE(ABORT, 'refused'); END"))
        .exec();
    // Reads every label joined together with the skip-name flag as one row, so the whole state
    // before the save can be compared with the state after it.
    const QString before = rows(QStringLiteral(
        "SELECT group_concat(ConfigEntryLabel_Label), (SELECT Config_SkipName FROM Config)"
        " FROM ConfigEntryLabel"));
    frmConfiguration &screen = OpenScreen();
    EnterPage(frmConfiguration::SamplePage, QStringLiteral("M4TVAL"));
    Replace(screen.txtSampleCurrent[0], QStringLiteral("Cup"));
    // Ticking the box puts an entry option into the same save, so the comparison also shows that
    // the Config write is undone along with the labels.
    ClickOn(screen.chkSampleName);
    DrainEvents();
    Press(screen.SScmdSave);
    EXPECT_EQ(MessageText(),
              QStringLiteral("The settings could not be saved; nothing was changed."));
    CloseMessage();
    EXPECT_EQ(
        rows(QStringLiteral(
            "SELECT group_concat(ConfigEntryLabel_Label), (SELECT Config_SkipName FROM Config)"
            " FROM ConfigEntryLabel")),
        before);
    // The refused write is reported once; taking it marks it as expected.
    EXPECT_EQ(takeReported().size(), 1);
    // The edits stay on the page; Cancel shows the stored values.
    EXPECT_EQ(screen.txtSampleCurrent[0].Text(), QStringLiteral("Cup"));
    Press(screen.SScmdCancel);
    // 'Sample Cup #' is the seeded label at position 1.
    EXPECT_EQ(screen.txtSampleCurrent[0].Text(), QStringLiteral("Sample Cup #"));
}

} // namespace
