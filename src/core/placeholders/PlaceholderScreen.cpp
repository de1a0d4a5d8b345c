/*
 * Builds the shared body of the placeholder screens: a fixed dialog with no control box, holding a
 * bold 20-point Arial title and a bold Close button. The subclass supplies the title's text number
 * and the help context; captions are looked up only when the form loads. A screen is placed either
 * below the toolbar, taking the rest of the screen's height, or over the whole screen, and each
 * placement lays the two controls out again against the new scale size. Handlers catch ComError
 * and report it with the screen's trail.
 */
#include "core/placeholders/PlaceholderScreen.h"

#include "components/ComError.h"
#include "core/frmToolBar.h"
#include "core/modMain.h"
#include "dialogs/DialogTexts.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/controls/Screen.h"

namespace {
constexpr qint32 CloseText = 112;
constexpr double Margin = 240;
constexpr double TitleHeight = 600;
constexpr double CloseWidth = 1935;
constexpr double CloseHeight = 975;
} // namespace

PlaceholderScreen::PlaceholderScreen(const QString &name, qint32 lTitleText, qint32 lHelpContext)
    : Form(name), lblTitle(this, QStringLiteral("lblTitle")),
      SScmdClose(this, QStringLiteral("SScmdClose")), m_lTitleText(lTitleText)
{
    setBorderStyle(vbFixedDialog);
    setControlBox(false);
    setHelpContextID(lHelpContext);
    lblTitle.setBackStyle(vbTransparent);
    lblTitle.Font().setName(QStringLiteral("Arial"));
    lblTitle.Font().setSize(20);
    lblTitle.Font().setBold(true);
    SScmdClose.Font().setBold(true);
    connect(&SScmdClose, &Control::Click, this, [this] { SScmdClose_Click(); });
}

void PlaceholderScreen::Form_Load()
{
    try {
        // Captions are fetched at load rather than in the constructor, so they come from the
        // string table current at that time.
        lblTitle.setCaption(DialogText(m_lTitleText));
        SScmdClose.setCaption(DialogText(CloseText));
        PlaceBelowToolbar();
        ApplyModeColors();
        SetFontCharset(*this);
    } catch (const ComError &error) {
        ReportFailure(error, QStringLiteral("Form_Load"));
    }
}

void PlaceholderScreen::Form_Activate()
{
    try {
        HandHelpContextToToolbar();
    } catch (const ComError &error) {
        ReportFailure(error, QStringLiteral("Form_Activate"));
    }
}

void PlaceholderScreen::SScmdClose_Click()
{
    try {
        Hide();
        // The toolbar's Home button is pressed by setting its value to true.
        DefaultInstance<frmToolBar>().SScmdToolBar[frmToolBar::HomeButton].setValue(true);
    } catch (const ComError &error) {
        ReportFailure(error, QStringLiteral("SScmdClose_Click"));
    }
}

void PlaceholderScreen::PlaceBelowToolbar()
{
    // With a toolbar 1000 high on a screen 9000 high, for example, the form sits at top 1000 and
    // is 8000 high.
    const double toolbarHeight = DefaultInstance<frmToolBar>().Height();
    Move(0, toolbarHeight, Screen::Width(), Screen::Height() - toolbarHeight);
    arrangeControls();
}

void PlaceholderScreen::PlaceFullScreen()
{
    Move(0, 0, Screen::Width(), Screen::Height());
    arrangeControls();
}

void PlaceholderScreen::HandHelpContextToToolbar()
{
    frmToolBar &toolbar = DefaultInstance<frmToolBar>();
    // The toolbar's help is changed only while the toolbar is loaded.
    if (toolbar.IsLoaded())
        toolbar.cdlHelp.setHelpContext(HelpContextID());
}

void PlaceholderScreen::ReportFailure(const ComError &error, const QString &sProcedure) const
{
    ReportError(error.number(), ScreenTrail(error.source(), Name(), sProcedure), QString());
}

void PlaceholderScreen::arrangeControls()
{
    // The title spans the width less a margin on each side; Close sits in the bottom-right corner,
    // inset by the margin, so with ScaleWidth 12000 its left edge is 12000 - 1935 - 240 = 9825.
    lblTitle.Move(Margin, Margin, ScaleWidth() - 2 * Margin, TitleHeight);
    SScmdClose.Move(ScaleWidth() - CloseWidth - Margin, ScaleHeight() - CloseHeight - Margin,
                    CloseWidth, CloseHeight);
}
