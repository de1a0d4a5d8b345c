/*
 * Shows a transfer's progress as a title line with an optional picture over a flood panel used as
 * the bar. Callers set the title text, the picture and the percentage through the setters.
 * setBarValue also pumps window events so the screen keeps repainting during a long transfer. The
 * OK and Cancel buttons are built hidden and each only unloads the form. The form puts itself on
 * top each time it is activated.
 */
#include "core/frmProgress.h"

#include "core/modMain.h"
#include "platform/controls/DoEvents.h"

#include <algorithm>

frmProgress::frmProgress()
    : Form(QStringLiteral("frmProgress")), lblTitle(this, QStringLiteral("lblTitle")),
      pnlProgress(this, QStringLiteral("pnlProgress")), imgTitle(this, QStringLiteral("imgTitle")),
      imgLstTitle(this, QStringLiteral("imgLstTitle")), SScmdOK(this, QStringLiteral("SScmdOK")),
      SScmdCancel(this, QStringLiteral("SScmdCancel"))
{
    setBackColor(0x004000);
    // The hourglass pointer covers the whole form for as long as it is shown, since the operator
    // only watches it.
    setMousePointer(vbHourglass);
    setBorderStyle(vbFixedDialog);
    setControlBox(false);
    Move(2835, 5205, 9570, 2445);
    Font().setName(QStringLiteral("Arial"));
    Font().setSize(14.25);
    Font().setBold(true);

    lblTitle.setCaption(QStringLiteral("Title"));
    lblTitle.setForeColor(0xFFFFFF);
    lblTitle.setBackStyle(vbTransparent);
    lblTitle.setAlignment(vbCenter);
    lblTitle.setWordWrap(true);
    lblTitle.setAutoSize(true);
    lblTitle.Font().setName(QStringLiteral("Times New Roman"));
    lblTitle.Font().setSize(15.75);
    lblTitle.Font().setBold(true);
    lblTitle.Move(1200, 480, 7275, 360);

    pnlProgress.setFloodType(ssFloodLeftToRight);
    pnlProgress.Move(1140, 1560, 7245, 525);

    imgTitle.setStretch(true);
    imgTitle.Move(360, 240, 495, 495);
    // The order of these Add calls decides which picture each number passed to setTitleImage
    // selects, so reordering them changes the picture for every caller.
    imgLstTitle.Add(QStringLiteral("Exclamation"), QStringLiteral("exclamation.png"));
    imgLstTitle.Add(QStringLiteral("Information"), QStringLiteral("information.png"));
    imgLstTitle.Add(QStringLiteral("Question"), QStringLiteral("question.png"));
    imgLstTitle.Add(QStringLiteral("Stop"), QStringLiteral("stop.png"));

    // Both buttons stay hidden, but their Click handlers are still connected below; a click from
    // code would unload the screen.
    SScmdOK.setVisible(false);
    SScmdOK.Move(3998, 1320, 1575, 975);
    SScmdCancel.setVisible(false);
    SScmdCancel.Move(6360, 1320, 1575, 975);
    connect(&SScmdOK, &Control::Click, this, &frmProgress::SScmdOK_Click);
    connect(&SScmdCancel, &Control::Click, this, &frmProgress::SScmdCancel_Click);
}

qint16 frmProgress::BarValue() const
{
    return pnlProgress.FloodPercent();
}

void frmProgress::setBarValue(qint16 nValue)
{
    // Out-of-range values are pinned rather than rejected, e.g. 150 shows 100 and -5 shows 0.
    // DoEvents runs after the new value is set, so the repaint shows the new value.
    pnlProgress.setFloodPercent(std::clamp<qint16>(nValue, 0, 100));
    DoEvents();
}

void frmProgress::setShowValue(bool DoShow)
{
    pnlProgress.setFloodShowPct(DoShow);
}

void frmProgress::setTitleText(const QString &txtTitle)
{
    lblTitle.setCaption(txtTitle);
}

void frmProgress::setTitleImage(qint16 nImage)
{
    imgTitle.setPicture(imgLstTitle.Picture(nImage));
}

void frmProgress::Form_Load()
{
    // This runs at load, after the constructor has chosen the font names and sizes, so it works on
    // those fonts.
    SetFontCharset(*this);
}

void frmProgress::Form_Activate()
{
    // This is set on every activation, not once in the constructor, so the screen comes back on
    // top each time it is activated again.
    setAlwaysOnTop(true);
}

// No caller reads which of the two (always hidden) buttons closed the screen.
void frmProgress::SScmdOK_Click()
{
    Unload();
}

void frmProgress::SScmdCancel_Click()
{
    Unload();
}
