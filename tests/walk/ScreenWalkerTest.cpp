// The walk's own behaviour where it could hold up a walk: what it opens, it closes.
#include "ScreenWalker.h"

#include "controls/ControlsTestHelpers.h"
#include "platform/controls/ComboBox.h"

#include <QApplication>
#include <QComboBox>

using namespace ControlsTest;

namespace {

class ListForm : public Form
{
public:
    ListForm() : Form(QStringLiteral("frmList"))
    {
        cboChoice.Move(100, 100, 2400, 360);
        for (const char *item : {"one", "two", "three"})
            cboChoice.AddItem(QString::fromLatin1(item));
    }
    ComboBox cboChoice{this, QStringLiteral("cboChoice")};
};

class ScreenWalkerTest : public FormsFixture
{};

// A drop-down list left open (by a key, or by the desktop) is chosen from or left with Escape
// at the next step, whatever the seed: a list held open would take every key of the walk.
TEST_F(ScreenWalkerTest, ADropDownListLeftOpenIsClosedByTheNextStep)
{
    auto *form = new ListForm;
    ShowActive(*form);
    auto *combo = WidgetOf(form->cboChoice)->findChild<QComboBox *>();
    if (!combo)
        combo = qobject_cast<QComboBox *>(WidgetOf(form->cboChoice));
    ASSERT_NE(combo, nullptr);
    for (quint64 nSeed = 1; nSeed <= 12; ++nSeed) {
        combo->showPopup();
        DrainEvents();
        ASSERT_NE(QApplication::activePopupWidget(), nullptr);
        ScreenWalker walker(nSeed, WalkSecrets{}, 0);
        walker.Step();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "seed " << nSeed;
    }
}

} // namespace
