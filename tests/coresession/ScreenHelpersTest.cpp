/*
 * Tests the screen helpers of the main module: enabling and disabling all loaded forms, mode
 * colours, font character sets by language, colour codes, drive letters from a unit mask, waiting,
 * the software version and bringing a form to the front. HelperTestForm gives every test form the
 * same controls, with most of them painted OwnColor, so a changed colour shows that a helper
 * touched that control. The helpers choose by form name, so loaded() creates and loads forms under
 * the names each test needs.
 */
#include "SessionFixture.h"
#include "components/ComponentRegistry.h"
#include "components/Session.h"
#include "core/modMain.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Form.h"
#include "platform/controls/Frame.h"
#include "platform/controls/Image.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/Label.h"
#include "platform/controls/Menu.h"
#include "platform/controls/OptionButton.h"
#include "platform/controls/SSTab.h"
#include "platform/controls/TextBox.h"
#include "platform/controls/Timer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

namespace {

// Differs from every mode colour in ModeColorTest, so a control still showing it was left alone.
constexpr OleColor OwnColor = 0x123456;

// A screen with one control of every kind the helpers treat differently.
class HelperTestForm : public Form
{
public:
    // lblCaption sits inside fraGroup, and chkOnTab and lblOnTab sit on tab page 1, so helpers
    // must reach controls nested in containers.
    explicit HelperTestForm(const QString &name)
        : Form(name), chkOption(this, QStringLiteral("chkOption")),
          optChoice(this, QStringLiteral("optChoice")), fraGroup(this, QStringLiteral("fraGroup")),
          fraRatioDef(this, QStringLiteral("fraRatioDef")),
          lblCaption(&fraGroup, QStringLiteral("lblCaption")),
          txtEntry(this, QStringLiteral("txtEntry")), imgLogo(this, QStringLiteral("imgLogo")),
          imgList(this, QStringLiteral("imgList")), tmrBlink(this, QStringLiteral("tmrBlink")),
          mnuHelp(this, QStringLiteral("mnuHelp")), tabPages(this, QStringLiteral("tabPages"), 2),
          chkOnTab(&tabPages.TabPage(1), QStringLiteral("chkOnTab")),
          lblOnTab(&tabPages.TabPage(1), QStringLiteral("lblOnTab"))
    {
        setBackColor(OwnColor);
        // The image, image list, timer and menu get no OwnColor.
        for (Control *control : std::initializer_list<Control *>{
                 &chkOption, &optChoice, &fraGroup, &fraRatioDef, &lblCaption, &txtEntry, &tabPages,
                 &chkOnTab, &lblOnTab})
            control->setBackColor(OwnColor);
    }

    CheckBox chkOption;
    OptionButton optChoice;
    Frame fraGroup;
    Frame fraRatioDef;
    Label lblCaption;
    TextBox txtEntry;
    Image imgLogo;
    ImageList imgList;
    Timer tmrBlink;
    Menu mnuHelp;
    SSTab tabPages;
    CheckBox chkOnTab;
    Label lblOnTab;
};

class ScreenHelpersTest : public SessionFixture
{
protected:
    HelperTestForm &loaded(const QString &name)
    {
        // The form is created with new and tracked only through a QPointer, which reads null once
        // the form is destroyed.
        auto *form = new HelperTestForm(name);
        form->Load();
        m_forms.append(form);
        return *form;
    }

    QList<QPointer<HelperTestForm>> m_forms;
};

// Disabling spares frmLevel1Error and frmLevel2Error. Enabling sets every form enabled, including
// the toolbar that was already disabled before, so earlier states are not restored.
TEST_F(ScreenHelpersTest, DisablingSparesTheErrorScreensAndEnablingRestoresEveryForm)
{
    HelperTestForm &home = loaded(QStringLiteral("frmHome"));
    HelperTestForm &toolbar = loaded(QStringLiteral("frmToolBar"));
    HelperTestForm &level1 = loaded(QStringLiteral("frmLevel1Error"));
    HelperTestForm &level2 = loaded(QStringLiteral("frmLevel2Error"));
    toolbar.setEnabled(false);

    EnableForms(false);
    EXPECT_FALSE(home.Enabled());
    EXPECT_FALSE(toolbar.Enabled());
    EXPECT_TRUE(level1.Enabled());
    EXPECT_TRUE(level2.Enabled());

    EnableForms(true);
    for (const HelperTestForm *form : {&home, &toolbar, &level1, &level2})
        EXPECT_TRUE(form->Enabled()) << form->Name().toStdString();
}

struct ModeColorCase
{
    qint32 mode;
    OleColor color;
};

void PrintTo(const ModeColorCase &c, std::ostream *out)
{
    *out << "mode " << c.mode;
}

class ModeColorTest : public ScreenHelpersTest, public ::testing::WithParamInterface<ModeColorCase>
{};

// Modes 0 and 1 share a colour and mode 2 has its own. On ordinary forms the form, check boxes,
// option buttons, frames and the tab control take the mode colour, including a check box on a tab
// page. Labels, the frame named fraRatioDef and the text box keep OwnColor. frmToolBar and
// frmMessage are not touched at all.
TEST_P(ModeColorTest, OrdinaryScreensTakeTheModeColourDialogsAndToolbarKeepTheirs)
{
    New<Session>()->SetMode(GetParam().mode);
    const OleColor color = GetParam().color;
    HelperTestForm &kits = loaded(QStringLiteral("frmKits"));
    HelperTestForm &toolbar = loaded(QStringLiteral("frmToolBar"));
    HelperTestForm &message = loaded(QStringLiteral("frmMessage"));
    HelperTestForm &renamedToolbar = loaded(QStringLiteral("FRMTOOLBAR"));

    ApplyModeColors();

    EXPECT_EQ(kits.BackColor(), color);
    EXPECT_EQ(kits.chkOption.BackColor(), color);
    EXPECT_EQ(kits.optChoice.BackColor(), color);
    EXPECT_EQ(kits.fraGroup.BackColor(), color);
    EXPECT_EQ(kits.tabPages.BackColor(), color);
    EXPECT_EQ(kits.chkOnTab.BackColor(), color);
    EXPECT_EQ(kits.lblOnTab.BackColor(), OwnColor);
    EXPECT_EQ(kits.fraRatioDef.BackColor(), OwnColor);
    EXPECT_EQ(kits.lblCaption.BackColor(), OwnColor);
    EXPECT_EQ(kits.txtEntry.BackColor(), OwnColor);
    for (const HelperTestForm *own : {&toolbar, &message}) {
        EXPECT_EQ(own->BackColor(), OwnColor) << own->Name().toStdString();
        EXPECT_EQ(own->chkOption.BackColor(), OwnColor) << own->Name().toStdString();
        EXPECT_EQ(own->tabPages.BackColor(), OwnColor) << own->Name().toStdString();
    }
    // Names match exactly, case included.
    EXPECT_EQ(renamedToolbar.BackColor(), color);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeColorTest,
                         ::testing::Values(ModeColorCase{0, 0xBDF2ED}, ModeColorCase{1, 0xBDF2ED},
                                           ModeColorCase{2, 0xB7A6CC}));

struct CharsetCase
{
    qint32 language;
    qint16 charset;
};

void PrintTo(const CharsetCase &c, std::ostream *out)
{
    *out << "language " << c.language;
}

class FontCharsetTest : public ScreenHelpersTest, public ::testing::WithParamInterface<CharsetCase>
{};

// Every control that has a font takes the character set of g_nLanguage, while the form's own font
// stays at 0. Languages 0 and 6 both give 0.
TEST_P(FontCharsetTest, ControlsWithAFontTakeTheLanguagesCharacterSet)
{
    g_nLanguage = GetParam().language;
    HelperTestForm &form = loaded(QStringLiteral("frmKits"));

    SetFontCharset(form);

    for (ControlBase *control : form.Controls()) {
        if (control->HasFont()) {
            EXPECT_EQ(control->Font().Charset(), GetParam().charset)
                << control->Name().toStdString();
        }
    }
    EXPECT_EQ(form.Font().Charset(), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, FontCharsetTest,
                         ::testing::Values(CharsetCase{0, 0}, CharsetCase{6, 0},
                                           CharsetCase{7, 162}, CharsetCase{8, 134},
                                           CharsetCase{9, 204}));

// Codes 14 and 15 are translated to other colours, and every other value shown is used as its own
// background. The text colour is 0 on the lighter backgrounds listed and 0xFFFFFF on 255, 0 and
// 0x800000.
TEST(DisplayColorTest, InstrumentColourCodesAsBackgroundAndText)
{
    struct Case
    {
        qint32 code;
        qint32 background;
        qint32 text;
    };
    const Case cases[] = {
        {14, 0x00FFFF, 0},       {15, 0xFFFFFF, 0},       {0x00FF00, 0x00FF00, 0},
        {0xB0D9EB, 0xB0D9EB, 0}, {0xC0C0C0, 0xC0C0C0, 0}, {0xFBFB68, 0xFBFB68, 0},
        {255, 255, 0xFFFFFF},    {0, 0, 0xFFFFFF},        {0x800000, 0x800000, 0xFFFFFF},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(GetDisplayColor(c.code, false), c.background) << c.code;
        EXPECT_EQ(GetDisplayColor(c.code, true), c.text) << c.code;
    }
}

TEST(DriveFromUnitMaskTest, OneBitGivesItsDriveAndNoBitGivesNone)
{
    // Bit n gives drive letter 'A' + n: 4 is bit 2, giving C:, and 1 << 25 gives Z:. Zero, and -8
    // with many bits set, give an empty string.
    const std::pair<qint32, const char *> cases[] = {
        {1, "A:"}, {4, "C:"}, {16, "E:"}, {1 << 25, "Z:"}, {0, ""}, {-8, ""},
    };
    for (const auto &[mask, drive] : cases)
        EXPECT_EQ(DriveFromUnitMask(mask), QString::fromLatin1(drive)) << mask;
}

// The wait ends once the whole seconds elapsed, rounded, reach those asked for.
TEST_F(ScreenHelpersTest, WaitSecondsLastsHalfASecondLessThanAsked)
{
    // A positive count n gives n * 1000 - 500 milliseconds, so 2 gives 1500. Zero and negative
    // counts give no wait at all.
    const std::pair<qint16, qint64> cases[] = {{-1, 0}, {0, 0}, {1, 500}, {2, 1500}, {3, 2500}};
    for (const auto &[seconds, milliseconds] : cases)
        EXPECT_EQ(WaitMilliseconds(seconds), milliseconds) << seconds;
}

// Timers and posted events run during the wait, and it does not end before its length on the
// monotonic clock (lower bounds only: the wait and the timer cannot end sooner, however loaded
// the machine; the clock starts before either is armed).
TEST_F(ScreenHelpersTest, WaitSecondsHandlesEventsAsTheyComeForItsWholeLength)
{
    QElapsedTimer clock;
    clock.start();
    qint64 timerRanAt = -1;
    bool postedHandled = false;
    QTimer::singleShot(200, [&] { timerRanAt = clock.elapsed(); });
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { postedHandled = true; }, Qt::QueuedConnection);
    WaitSeconds(1);
    const qint64 waited = clock.elapsed();
    // WaitSeconds(1) must last at least the 500 ms that WaitMilliseconds(1) gives.
    EXPECT_GE(waited, 500);
    EXPECT_GE(timerRanAt, 200) << "the timer ran no sooner than it was set to";
    EXPECT_LE(timerRanAt, waited) << "the timer ran inside the wait";
    EXPECT_TRUE(postedHandled);

    bool waitingHandled = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { waitingHandled = true; }, Qt::QueuedConnection);
    // A wait of zero seconds still processes the event that was queued just before it.
    WaitSeconds(0);
    EXPECT_TRUE(waitingHandled) << "a wait of no time still handles what is waiting";
}

TEST_F(ScreenHelpersTest, SoftwareVersionFromTheStoreUnlessBlank)
{
    // The fallback used when the stored version is empty or only blanks.
    g_sSoftwareVersion = QStringLiteral("4.0 (configuration)");
    const std::pair<const char *, const char *> cases[] = {
        {"", "4.0 (configuration)"},
        {"   ", "4.0 (configuration)"},
        {"4.2.1", "4.2.1"},
    };
    for (const auto &[stored, shown] : cases) {
        setSetting(Settings::CurrentSoftwareVersion, QString::fromLatin1(stored));
        EXPECT_EQ(GetSoftwareVersion(), QString::fromLatin1(shown)) << stored;
    }
}

TEST_F(ScreenHelpersTest, BringingAHiddenScreenToTheFrontShowsIt)
{
    HelperTestForm &form = loaded(QStringLiteral("frmKits"));
    // Loading a form does not show it, so a later Visible() can only come from BringWindowToFront.
    ASSERT_FALSE(form.Visible());

    EXPECT_TRUE(BringWindowToFront(form));
    EXPECT_TRUE(form.Visible());
}

} // namespace
