/*
 * Exercises the check box and option button controls on a small form. ChoiceForm holds a check
 * box, a three-button option array on the form and a two-button array inside a frame, and logs
 * each Click it receives in clicks as 'chk=1', 'mode2' or 'rule0'. Before each test the fixture
 * shows a new form as active, and the tests compare the log after setting values in code or
 * clicking. They cover which value changes raise Click, how option buttons exclude each other per
 * container, the back colour painted and how a long caption wraps.
 */
#include "ControlsTestHelpers.h"
#include "components/ComError.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Colors.h"
#include "platform/controls/ControlArray.h"
#include "platform/controls/Frame.h"
#include "platform/controls/OptionButton.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QPointer>
#include <QStyle>

using namespace ControlsTest;

namespace {

// Two groups of option buttons (one on the form, one in a frame) and a check box.
class ChoiceForm : public Form
{
public:
    // optRule's parent is the frame rather than the form, which puts it in a separate option group
    // from optMode.
    ChoiceForm()
        : Form(QStringLiteral("frmChoice")), chkSkipName(this, QStringLiteral("chkSkipName")),
          optMode(this, QStringLiteral("optMode"), 0, 2), fraRule(this, QStringLiteral("fraRule")),
          optRule(&fraRule, QStringLiteral("optRule"), 0, 1)
    {
        fraRule.Move(0, 3000, 3000, 1500);
        // The buttons are spaced 600 apart so that none overlaps another.
        for (qint16 i = 0; i <= 2; ++i)
            optMode[i].Move(0, 600 + i * 600);
        optRule[1].Move(0, 600);
        // The log records Value at the time of the Click, so a test sees what the handler saw.
        connect(&chkSkipName, &Control::Click, this,
                [this] { clicks.append(QStringLiteral("chk=%1").arg(chkSkipName.Value())); });
        // Array handlers receive the index of the button that raised Click.
        optMode.Connect(&Control::Click, this, &ChoiceForm::optMode_Click);
        optRule.Connect(&Control::Click, this, &ChoiceForm::optRule_Click);
    }

    CheckBox chkSkipName;
    ControlArray<OptionButton> optMode;
    Frame fraRule;
    ControlArray<OptionButton> optRule;
    QStringList clicks;

private:
    void optMode_Click(qint16 Index) { clicks.append(QStringLiteral("mode%1").arg(Index)); }
    void optRule_Click(qint16 Index) { clicks.append(QStringLiteral("rule%1").arg(Index)); }
};

class ChoiceControlsTest : public FormsFixture
{
protected:
    void SetUp() override
    {
        FormsFixture::SetUp();
        form = new ChoiceForm;
        ShowActive(*form);
    }

    // A QPointer becomes null if the form is destroyed.
    QPointer<ChoiceForm> form;
};

// Setting the same value twice raises Click once, each real change including grayed (2) raises it,
// and 3 throws ComError.
TEST_F(ChoiceControlsTest, SettingACheckBoxValueRunsClickOnEveryChange)
{
    form->chkSkipName.setValue(vbChecked);
    form->chkSkipName.setValue(vbChecked);
    form->chkSkipName.setValue(vbGrayed);
    form->chkSkipName.setValue(vbUnchecked);
    EXPECT_EQ(form->clicks, (QStringList{"chk=1", "chk=2", "chk=0"}));
    EXPECT_THROW(form->chkSkipName.setValue(3), ComError);
}

// From grayed, a click ticks the box and the next unticks it, so clicking never returns to grayed.
TEST_F(ChoiceControlsTest, TheOperatorTogglesACheckBoxBetweenTickedAndUnticked)
{
    form->chkSkipName.setValue(vbGrayed);
    form->clicks.clear();
    ClickOn(form->chkSkipName);
    ClickOn(form->chkSkipName);
    EXPECT_EQ(form->clicks, (QStringList{"chk=1", "chk=0"}));
}

// Clicking optMode[2] clears its siblings but not the button in the frame. Setting true in code
// raises Click just as clicking does.
TEST_F(ChoiceControlsTest, OptionButtonsOfOneContainerExcludeEachOther)
{
    form->optMode[1].setValue(true);
    form->optRule[0].setValue(true);
    ClickOn(form->optMode[2]);
    EXPECT_FALSE(form->optMode[0].Value());
    EXPECT_FALSE(form->optMode[1].Value());
    EXPECT_TRUE(form->optMode[2].Value());
    EXPECT_TRUE(form->optRule[0].Value()) << "another container is another group";
    EXPECT_EQ(form->clicks, (QStringList{"mode1", "rule0", "mode2"}));
}

// Setting false leaves the whole group off without a Click; setting true again raises one.
TEST_F(ChoiceControlsTest, ClearingAnOptionButtonLeavesNoneChosenAndRunsNoClick)
{
    form->optMode[0].setValue(true);
    form->clicks.clear();
    form->optMode[0].setValue(false);
    for (const OptionButton &option : form->optMode)
        EXPECT_FALSE(option.Value()) << option.Index();
    EXPECT_TRUE(form->clicks.isEmpty());
    form->optMode[0].setValue(true);
    EXPECT_EQ(form->clicks, QStringList{"mode0"});
}

} // namespace

// The screens colour their check boxes and option buttons with the mode's colour: it must be what
// the operator sees around the caption, not the button colour of the desktop.
TEST_F(ChoiceControlsTest, CheckBoxesAndOptionButtonsPaintTheirBackColor)
{
    // Each widget is grabbed, and the pixel two from its right edge on row 1 must be the colour
    // set.
    constexpr OleColor ModeColor = 0xBDF2ED;
    for (Control *control :
         std::initializer_list<Control *>{&form->chkSkipName, &form->optMode[0]}) {
        control->setBackColor(ModeColor);
        QWidget *widget = WidgetOf(*control);
        const QImage shown = widget->grab().toImage();
        EXPECT_EQ(shown.pixelColor(shown.width() - 2, 1), ToQColor(ModeColor))
            << control->Name().toStdString();
    }
}

namespace {

// A caption wider than the room beside the box goes on the lines the box's height holds, broken
// between words, each within the box; one that fits, or a box of one line, keeps its one line.
// The program reads back the caption it set.
TEST_F(ChoiceControlsTest, ACheckBoxCaptionTooWideForItsBoxGoesOnTheLinesItsHeightHolds)
{
    struct Case
    {
        double width;
        double height;
        const char *caption;
        qsizetype lines; // 0: as many as the words need, within the height
    };
    // At a width of 2415, a height of 615 holds two lines of the bold 12-point font set below and
    // 300 holds only one; 1300 holds more.
    const Case cases[] = {
        {2415, 615, "Skip Demographics", 2},
        {2415, 615, "Skip", 1},
        {2415, 300, "Skip Demographics", 1},
        {2415, 1300, "&Skip the name of each new patient entry", 0},
    };
    CheckBox &box = form->chkSkipName;
    box.Font().setName(QStringLiteral("Arial"));
    box.Font().setSize(12);
    box.Font().setBold(true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        box.Move(0, 0, c.width, c.height);
        box.setCaption(QString::fromLatin1(c.caption));
        DrainEvents();
        auto *shown = qobject_cast<QCheckBox *>(WidgetOf(box));
        ASSERT_NE(shown, nullptr);
        const QStringList lines = shown->text().split(QLatin1Char('\n'));
        const QFontMetrics metrics(shown->font());
        if (c.lines > 0)
            EXPECT_EQ(lines.size(), c.lines);
        else
            EXPECT_TRUE(lines.size() > 2 && lines.size() <= shown->height() / metrics.lineSpacing())
                << lines.size();
        // Joining with spaces gives back the caption, so each break replaces one space between
        // words.
        EXPECT_EQ(lines.join(QLatin1Char(' ')), QString::fromLatin1(c.caption));
        // Caption() returns the text as set, without the inserted breaks.
        EXPECT_EQ(box.Caption(), QString::fromLatin1(c.caption));
        if (lines.size() < 2)
            continue;
        // The room for text is the widget width less the indicator and the spacing after it. Each
        // line must fit, with '&' removed since the mnemonic marker is not drawn.
        const int room = shown->width() - shown->style()->pixelMetric(QStyle::PM_IndicatorWidth) -
                         shown->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
        for (const QString &line : lines)
            EXPECT_LE(metrics.horizontalAdvance(QString(line).remove('&')), room)
                << line.toStdString();
    }
}

} // namespace
