/*
 * Tests Label AutoSize and WordWrap, and the flood bar and value checks of SSPanel, on a BoxForm
 * that SetUp creates and shows. Sizes are in twips and are compared with font metrics converted by
 * PixelsToTwips, allowing one TwipsPerPixel of rounding. lblStep sits inside SSpnlProgress, so
 * hiding the panel puts the label off screen; this is used to check that the deferred fit still
 * gives the right size both when read and when shown.
 */
#include "ControlsTestHelpers.h"
#include "components/ComError.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSPanel.h"
#include "platform/controls/Twips.h"

#include <QFontMetrics>
#include <QImage>
#include <QPointer>

using namespace ControlsTest;

namespace {

class BoxForm : public Form
{
public:
    BoxForm()
        : Form(QStringLiteral("frmBox")), lblTitle(this, QStringLiteral("lblTitle")),
          SSpnlProgress(this, QStringLiteral("SSpnlProgress")),
          lblStep(&SSpnlProgress, QStringLiteral("lblStep"))
    {
        // With three arguments only left, top and width are set; the height is left to AutoSize.
        lblTitle.Move(465, 240, 3525);
        lblTitle.Font().setName(QStringLiteral("Times New Roman"));
        lblTitle.Font().setSize(15.75);
        lblTitle.Font().setBold(true);
        lblTitle.setAlignment(vbCenter);
        lblTitle.setWordWrap(true);
        lblTitle.setAutoSize(true);
        SSpnlProgress.Move(840, 3000, 5895, 495);
        SSpnlProgress.setBevelOuter(ssInsetBevel);
        SSpnlProgress.setBackColor(vbWhite);
        // Placed relative to the panel, its parent.
        lblStep.Move(60, 60);
    }

    Label lblTitle;
    SSPanel SSpnlProgress;
    Label lblStep;
};

class LabelAndPanelTest : public FormsFixture
{
protected:
    void SetUp() override
    {
        FormsFixture::SetUp();
        form = new BoxForm;
        form->Show();
    }

    // The font's line spacing in pixels, converted to twips, so it can be compared with the
    // label's Height.
    int lineHeightTwips() const
    {
        return PixelsToTwips(QFontMetrics(form->lblTitle.Font().toQFont()).lineSpacing());
    }

    QPointer<BoxForm> form;
};

TEST_F(LabelAndPanelTest, WordWrappedAutoSizedLabelGrowsDownwardWithItsCaption)
{
    Label &title = form->lblTitle;
    title.setCaption(QStringLiteral("Enter user ID"));
    const double oneLine = title.Height();
    // A single line: at least one line height, less one pixel of rounding, and under two.
    EXPECT_GE(oneLine, lineHeightTwips() - TwipsPerPixel);
    EXPECT_LT(oneLine, 2 * lineHeightTwips());

    title.setCaption(QStringLiteral("The instrument is not ready for the download of its files. "
                                    "Go on without the download?"));
    EXPECT_EQ(title.Width(), 3525) << "word wrap keeps the width";
    // The long caption wraps to three or more lines while the width stays 3525, and the Height
    // property agrees with the widget's real height.
    EXPECT_GE(title.Height(), 3 * lineHeightTwips() - TwipsPerPixel);
    EXPECT_EQ(title.Height(), PixelsToTwips(WidgetOf(title)->height()));

    title.setCaption(QStringLiteral("OK"));
    // A short caption brings the label back to exactly the height it had for one line.
    EXPECT_EQ(title.Height(), oneLine);
}

TEST_F(LabelAndPanelTest, AutoSizedLabelWithoutWordWrapGrowsSideways)
{
    Label &title = form->lblTitle;
    title.setWordWrap(false);
    title.setCaption(QStringLiteral("short"));
    const double shortWidth = title.Width();
    title.setCaption(QStringLiteral("a caption much longer than the label was designed for"));
    EXPECT_GT(title.Width(), 3525);
    EXPECT_GT(title.Width(), shortWidth);
    // Without word wrap the label grows wider instead of taller, staying under two lines high.
    EXPECT_LT(title.Height(), 2 * lineHeightTwips());
}

// Off screen the fit waits, yet the size read and the size shown are always the fitted ones.
TEST_F(LabelAndPanelTest, AutoSizedLabelOffScreenHasItsFittedSizeWhenAskedAndWhenShown)
{
    Label &step = form->lblStep;
    // With the panel hidden the label is off screen, so its fit waits; Width must still give the
    // fitted value when read.
    form->SSpnlProgress.setVisible(false);
    step.setWordWrap(false);
    step.setAutoSize(true);
    step.setCaption(QStringLiteral("Backing up the database files"));
    const int textPixels = QFontMetrics(step.Font().toQFont()).horizontalAdvance(step.Caption());
    EXPECT_GE(step.Width(), PixelsToTwips(textPixels));

    step.setCaption(QStringLiteral("a caption that is longer still than the one before it"));
    // Changing the font size also changes the fit, along with the new caption, before the panel is
    // shown again.
    step.Font().setSize(14.25);
    form->SSpnlProgress.setVisible(true);
    // What is on screen, read before anything asks the label for its size.
    const QSize shown = WidgetOf(step)->size();
    EXPECT_EQ(PixelsToTwips(shown.width()), step.Width());
    EXPECT_EQ(PixelsToTwips(shown.height()), step.Height());
    EXPECT_GE(step.Width(),
              PixelsToTwips(QFontMetrics(step.Font().toQFont()).horizontalAdvance(step.Caption())));
}

TEST_F(LabelAndPanelTest, ControlsInsideAPanelAreHiddenWithIt)
{
    // The label's widget is a child of the panel's widget. Hiding the panel hides it on screen,
    // while its Visible property stays true.
    EXPECT_EQ(WidgetOf(form->lblStep)->parentWidget(), WidgetOf(form->SSpnlProgress));
    form->SSpnlProgress.setVisible(false);
    EXPECT_TRUE(form->lblStep.Visible());
    EXPECT_FALSE(WidgetOf(form->lblStep)->isVisible());
}

TEST_F(LabelAndPanelTest, FloodFillsThePercentOfThePanelAndShowsIt)
{
    SSPanel &panel = form->SSpnlProgress;
    panel.setFloodType(ssFloodLeftToRight);
    panel.setFloodColor(vbBlue);
    panel.setCaption(QStringLiteral("Backing up"));
    struct Case
    {
        qint16 percent;
        const char *text;
    };
    for (const Case &c : {Case{0, "0%"}, Case{40, "40%"}, Case{100, "100%"}}) {
        panel.setFloodPercent(c.percent);
        EXPECT_EQ(panel.DisplayedText(), QString::fromLatin1(c.text));
        const QImage image = WidgetOf(panel)->grab().toImage();
        const int middle = image.height() / 2;
        // For example, in a 400-pixel-wide image at 40% the fill ends at 160, so pixel 157 must be
        // blue and 163 white. The clamps keep both samples at least 2 or 3 pixels from the edges,
        // and 0% skips the blue check while 100% skips the white one.
        const int filledUpTo = image.width() * c.percent / 100;
        const int before = qMax(2, filledUpTo - 3);
        const int after = qMin(image.width() - 3, filledUpTo + 3);
        if (c.percent > 0) {
            EXPECT_EQ(image.pixelColor(before, middle), ToQColor(vbBlue)) << c.percent;
        }
        if (c.percent < 100) {
            EXPECT_EQ(image.pixelColor(after, middle), ToQColor(vbWhite)) << c.percent;
        }
    }
    // The percentage replaces the caption only while FloodShowPct is on and a flood type is set;
    // turning off either one brings back the caption.
    panel.setFloodShowPct(false);
    EXPECT_EQ(panel.DisplayedText(), QStringLiteral("Backing up"));
    panel.setFloodType(ssFloodNone);
    panel.setFloodShowPct(true);
    EXPECT_EQ(panel.DisplayedText(), QStringLiteral("Backing up"));
}

TEST_F(LabelAndPanelTest, OutOfRangePanelValuesAreRefusedAndChangeNothing)
{
    SSPanel &panel = form->SSpnlProgress;
    panel.setFloodPercent(30);
    EXPECT_THROW(panel.setFloodPercent(101), ComError);
    EXPECT_THROW(panel.setFloodPercent(-1), ComError);
    EXPECT_THROW(panel.setBevelOuter(3), ComError);
    EXPECT_THROW(panel.setAlignment(9), ComError);
    // Each refused setter throws ComError and leaves the earlier values, 30 and ssInsetBevel, in
    // place.
    EXPECT_EQ(panel.FloodPercent(), 30);
    EXPECT_EQ(panel.BevelOuter(), ssInsetBevel);
}

} // namespace
