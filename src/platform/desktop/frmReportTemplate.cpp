/*
 * Builds the report template editor: a template box on the left, a locked preview box on the
 * right, a status line below them and three buttons. The constructor fixes fonts and styles, and
 * Arrange sets the captions and places everything. Arrange must run while the opening screen is
 * still the active form, so the window sits over that screen. A close from the title bar becomes a
 * press of Close.
 */
#include "platform/desktop/frmReportTemplate.h"

#include "components/StringTable.h"
#include "platform/controls/Screen.h"

namespace {
constexpr qint32 TitleText = 1310;
constexpr qint32 PreviewText = 2705;
constexpr qint32 SaveText = 2706;
constexpr qint32 CloseText = 2707;
constexpr double Margin = 240;
constexpr double ButtonWidth = 1935;
constexpr double ButtonHeight = 735;
} // namespace

frmReportTemplate::frmReportTemplate()
    : Form(QStringLiteral("frmReportTemplate")), lblTitle(this, QStringLiteral("lblTitle")),
      txtTemplate(this, QStringLiteral("txtTemplate")),
      lblPreview(this, QStringLiteral("lblPreview")),
      txtPreview(this, QStringLiteral("txtPreview")), lblStatus(this, QStringLiteral("lblStatus")),
      SScmdPreview(this, QStringLiteral("SScmdPreview")),
      SScmdSave(this, QStringLiteral("SScmdSave")), SScmdClose(this, QStringLiteral("SScmdClose"))
{
    setBorderStyle(vbFixedSingle);
    txtTemplate.setMultiLine(true);
    txtPreview.setMultiLine(true);
    txtPreview.setLocked(true);
    // Both boxes get the same monospaced font at 10 points.
    for (TextBox *box : {&txtTemplate, &txtPreview}) {
        box->Font().setName(QStringLiteral("Liberation Mono"));
        box->Font().setSize(10);
    }
    lblTitle.Font().setSize(14);
    lblTitle.Font().setBold(true);
    lblStatus.setWordWrap(true);
}

// The close box of the title bar closes the editor as its Close does, so that whoever opened it
// hears that the editing has ended; the press comes once the window system's close is over.
void frmReportTemplate::Form_QueryUnload(qint16 &Cancel, qint16 UnloadMode)
{
    // Unloads started any other way than by the title bar's close box pass through unchanged.
    if (UnloadMode != vbFormControlMenu)
        return;
    Cancel = 1;
    QMetaObject::invokeMethod(
        this, [this] { SScmdClose.setValue(true); }, Qt::QueuedConnection);
}

void frmReportTemplate::Arrange(const StringTable &strings)
{
    setCaption(strings.GetString(TitleText));
    lblTitle.setCaption(strings.GetString(TitleText));
    SScmdPreview.setCaption(strings.GetString(PreviewText));
    SScmdSave.setCaption(strings.GetString(SaveText));
    SScmdClose.setCaption(strings.GetString(CloseText));
    lblPreview.setCaption(strings.GetString(PreviewText));

    // Over the screen that opened it, which leaves the toolbar above that screen in view.
    const Form *asker = Screen::ActiveForm();
    // Without an active form, the whole screen is the area.
    const double left = asker ? asker->Left() : 0;
    const double top = asker ? asker->Top() : 0;
    const double areaWidth = asker ? asker->Width() : Screen::Width();
    const double areaHeight = asker ? asker->Height() : Screen::Height();
    // The window takes 90% of the area in each direction and is centred: an area 12000 twips wide
    // gives a window 10800 wide that starts 600 in from the area's left.
    const double width = areaWidth * 0.9;
    const double height = areaHeight * 0.9;
    Move(left + (areaWidth - width) / 2, top + (areaHeight - height) / 2, width, height);
    // Each box gets half of the inner width left after three margins: one at each side and one
    // between the boxes.
    const double half = (ScaleWidth() - 3 * Margin) / 2;
    const double boxTop = 2 * Margin + 480;
    // Leaves room for the title row above and, below, the status row, the buttons and their
    // margins; with these constants boxHeight is ScaleHeight minus 3135 twips.
    const double boxHeight = ScaleHeight() - boxTop - ButtonHeight - 4 * Margin - 480;
    lblTitle.Move(Margin, Margin, half, 480);
    lblPreview.Move(2 * Margin + half, Margin, half, 480);
    txtTemplate.Move(Margin, boxTop, half, boxHeight);
    txtPreview.Move(2 * Margin + half, boxTop, half, boxHeight);
    lblStatus.Move(Margin, boxTop + boxHeight + Margin, ScaleWidth() - 2 * Margin, 480);
    // Preview and Save line up from the left edge, and Close sits at the right edge.
    const double buttonTop = ScaleHeight() - ButtonHeight - Margin;
    SScmdPreview.Move(Margin, buttonTop, ButtonWidth, ButtonHeight);
    SScmdSave.Move(2 * Margin + ButtonWidth, buttonTop, ButtonWidth, ButtonHeight);
    SScmdClose.Move(ScaleWidth() - ButtonWidth - Margin, buttonTop, ButtonWidth, ButtonHeight);
}
