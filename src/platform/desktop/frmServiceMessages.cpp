#include "platform/desktop/frmServiceMessages.h"

#include "components/ComponentRegistry.h"
#include "components/StringTable.h"
#include "platform/controls/Screen.h"

namespace {

constexpr qint32 TitleText = 5610;
constexpr qint32 CloseText = 112;

constexpr double WindowWidth = 9000;
constexpr double WindowHeight = 4200;
// The service mode's program frame ends 405 twips short of the screen's right edge; the window
// keeps a margin inside it.
constexpr double ServiceFrameRightMargin = 405 + 240;

} // namespace

frmServiceMessages::frmServiceMessages()
    : Form(QStringLiteral("frmServiceMessages")), lblTitle(this, QStringLiteral("lblTitle")),
      lstMessages(this, QStringLiteral("lstMessages")),
      SScmdClose(this, QStringLiteral("SScmdClose"))
{
    setBorderStyle(vbFixedDialog);
    setControlBox(false);
    setAlwaysOnTop(true);
    setBackColor(0xC0FFC0);
    Move(0, 0, WindowWidth, WindowHeight);
    lblTitle.Move(240, 120, WindowWidth - 480, 375);
    lblTitle.setBackStyle(vbTransparent);
    lstMessages.Move(240, 600, WindowWidth - 480, 2520);
    SScmdClose.Move(WindowWidth - 2055 - 240, 3240, 2055, 735);
    for (Control *control :
         {static_cast<Control *>(&lblTitle), static_cast<Control *>(&lstMessages),
          static_cast<Control *>(&SScmdClose)}) {
        control->Font().setName(QStringLiteral("Arial"));
        control->Font().setSize(12);
        control->Font().setBold(true);
    }
    connect(&SScmdClose, &Control::Click, this, [this] { Hide(); });
    setCloseAnswer(&SScmdClose);
}

void frmServiceMessages::Form_Load()
{
    const auto strings = New<StringTable>();
    lblTitle.setCaption(strings->GetString(TitleText));
    SScmdClose.setCaption(strings->GetString(CloseText));
}

void frmServiceMessages::AddLine(const QString &sLine)
{
    Load();
    if (lstMessages.ListCount() >= MaxLines)
        lstMessages.RemoveItem(0);
    lstMessages.AddItem(sLine);
    lstMessages.setListIndex(lstMessages.ListCount() - 1);
    if (!Visible()) {
        // At the right, half-way down, inside the service mode's program frame: clear of its
        // first program columns, its description and its Run, View and Close buttons.
        Move(Screen::Width() - Width() - ServiceFrameRightMargin,
             (Screen::Height() - Height()) / 2);
        Show();
    }
}

void frmServiceMessages::ClearLines()
{
    lstMessages.Clear();
}
