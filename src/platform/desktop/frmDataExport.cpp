/*
 * Builds the export program's notice window and lays it out. The constructor fixes the window's
 * look: no border or control box, and a bold 14.25-point Arial label that is transparent, wraps
 * and sizes itself. The Close button is both the window's cancel button and its close answer.
 * Arrange must follow to set the captions, the colour and the place.
 */
#include "platform/desktop/frmDataExport.h"

#include "components/StringTable.h"
#include "platform/controls/Screen.h"

namespace {

// Text numbers of the window.
constexpr qint32 WindowTitleText = 302;
constexpr qint32 NoticeText = 1701;
constexpr qint32 CloseText = 112;

constexpr double Margin = 600;
constexpr double ButtonWidth = 2175;
constexpr double ButtonHeight = 1125;

} // namespace

frmDataExport::frmDataExport()
    : Form(QStringLiteral("frmDataExport")), lblNotice(this, QStringLiteral("lblNotice")),
      SScmdClose(this, QStringLiteral("SScmdClose"))
{
    setBorderStyle(vbBSNone);
    setControlBox(false);
    lblNotice.setBackStyle(vbTransparent);
    lblNotice.setWordWrap(true);
    lblNotice.setAutoSize(true);
    lblNotice.Font().setName(QStringLiteral("Arial"));
    lblNotice.Font().setSize(14.25);
    lblNotice.Font().setBold(true);
    SScmdClose.setCancel(true);
    setCloseAnswer(&SScmdClose);
}

void frmDataExport::Arrange(qint32 lTop, qint32 lBackColor, const StringTable &strings)
{
    setCaption(strings.GetString(WindowTitleText));
    lblNotice.setCaption(strings.GetString(NoticeText));
    SScmdClose.setCaption(strings.GetString(CloseText));
    setBackColor(static_cast<OleColor>(lBackColor));
    Move(0, lTop, Screen::Width(), Screen::Height() - lTop);
    // The label spans the window less a 600-twip margin on each side, so a window 15360 twips wide
    // gives a label 14160 wide.
    lblNotice.Move(Margin, Margin, Width() - 2 * Margin);
    // The button sits in the bottom-right corner, inset by the same margin from both edges.
    SScmdClose.Move(Width() - ButtonWidth - Margin, Height() - ButtonHeight - Margin, ButtonWidth,
                    ButtonHeight);
}
