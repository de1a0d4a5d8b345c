#include "ControlsTestHelpers.h"
#include "components/ComError.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Colors.h"
#include "platform/controls/ControlArray.h"
#include "platform/controls/Frame.h"
#include "platform/controls/OptionButton.h"

#include <QPointer>

using namespace ControlsTest;

namespace {

// Two groups of option buttons (one on the form, one in a frame) and a check box.
class ChoiceForm : public Form
{
public:
    ChoiceForm()
        : Form(QStringLiteral("frmChoice")), chkSkipName(this, QStringLiteral("chkSkipName")),
          optMode(this, QStringLiteral("optMode"), 0, 2), fraRule(this, QStringLiteral("fraRule")),
          optRule(&fraRule, QStringLiteral("optRule"), 0, 1)
    {
        fraRule.Move(0, 3000, 3000, 1500);
        for (qint16 i = 0; i <= 2; ++i)
            optMode[i].Move(0, 600 + i * 600);
        optRule[1].Move(0, 600);
        connect(&chkSkipName, &Control::Click, this,
                [this] { clicks.append(QStringLiteral("chk=%1").arg(chkSkipName.Value())); });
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

    QPointer<ChoiceForm> form;
};

TEST_F(ChoiceControlsTest, SettingACheckBoxValueRunsClickOnEveryChange)
{
    form->chkSkipName.setValue(vbChecked);
    form->chkSkipName.setValue(vbChecked);
    form->chkSkipName.setValue(vbGrayed);
    form->chkSkipName.setValue(vbUnchecked);
    EXPECT_EQ(form->clicks, (QStringList{"chk=1", "chk=2", "chk=0"}));
    EXPECT_THROW(form->chkSkipName.setValue(3), ComError);
}

TEST_F(ChoiceControlsTest, TheOperatorTogglesACheckBoxBetweenTickedAndUnticked)
{
    form->chkSkipName.setValue(vbGrayed);
    form->clicks.clear();
    ClickOn(form->chkSkipName);
    ClickOn(form->chkSkipName);
    EXPECT_EQ(form->clicks, (QStringList{"chk=1", "chk=0"}));
}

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
