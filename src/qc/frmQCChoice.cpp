/*
 * Builds a three-button chooser in its constructor and shows it through Display, which loads the
 * captions and button pictures first. Modal, Display returns the stored choice once the form
 * closes; modeless, it returns -1 at once. A button click stores its index, raises ButtonPressed
 * with a reference to that stored value, and unloads the form. A failure while displaying unloads
 * the form and rethrows the error with this form's trail.
 */
#include "qc/frmQCChoice.h"

#include "components/ComError.h"
#include "dialogs/DialogTexts.h"
#include "session/ScreenDesign.h"
#include "session/ScreenHelpers.h"

namespace {

// One button's design: its left edge, a tag equal to one of the image list's keys, and the text
// number passed to DialogText for its caption.
struct ChoiceButton
{
    double left;
    const char *tag;
    qint32 caption;
};

// Rows are read by button Index, so their order must follow ControlEntry, Graphs, Close. Each left
// edge is the previous one plus 3120, which is the 2895 button width and a 225 gap: 120, 3240,
// 6360.
constexpr ChoiceButton Buttons[] = {
    {120, "ControlEntry", 126},
    {3240, "Graphs", 1146},
    {6360, "Close", 112},
};
// The title stands above the buttons, which sit lower than the design by its height.
constexpr qint32 TitleText = 6403;
constexpr double TitleTop = 120;
constexpr double TitleHeight = 435;
// The buttons sit 480 + 435 = 915 down, below the title.
constexpr double ButtonTop = 480 + TitleHeight;
constexpr double ButtonWidth = 2895;
constexpr double ButtonHeight = 1095;
constexpr double ChooserWidth = 9435;
// The form is 2055 + 435 = 2490 high, so the title's height is added below the buttons.
constexpr double ChooserHeight = 2055 + TitleHeight;

} // namespace

frmQCChoice::frmQCChoice()
    : Form(QStringLiteral("frmQCChoice")), lblTitle(this, QStringLiteral("lblTitle")),
      SScmdButton(this, QStringLiteral("SScmdButton"), 0, 2),
      imglstQCChoice(this, QStringLiteral("imglstQCChoice"))
{
    setBorderStyle(vbFixedDialog);
    setControlBox(false);
    setStartUpPosition(vbStartUpScreen);
    // The rest of the program stays usable while it is up: a screen shown meanwhile must not
    // hide it.
    setStaysAboveScreens(true);
    Move(0, 0, ChooserWidth, ChooserHeight);
    setBackColor(0xC0FFC0);
    // The title is indented 120 on each side, so its width is 9435 - 240 = 9195.
    lblTitle.Move(120, TitleTop, ChooserWidth - 240, TitleHeight);
    lblTitle.setAlignment(vbCenter);
    lblTitle.setBackStyle(vbTransparent);
    lblTitle.setForeColor(0x800000);
    SetDesignFont(lblTitle.Font(), "Arial", 14.25);
    imglstQCChoice.Add(QStringLiteral("Close"), QStringLiteral("core/close.png"));
    imglstQCChoice.Add(QStringLiteral("ControlEntry"), QStringLiteral("core/control-entry.png"));
    imglstQCChoice.Add(QStringLiteral("Graphs"), QStringLiteral("core/graphs.png"));
    // Each button's Index selects its row in Buttons, which gives its position and tag.
    for (SSCommand &button : SScmdButton) {
        const ChoiceButton &design = Buttons[button.Index()];
        button.Move(design.left, ButtonTop, ButtonWidth, ButtonHeight);
        button.setTag(QString::fromLatin1(design.tag));
        button.Font().setBold(true);
    }
    SScmdButton.Connect(&Control::Click, this, &frmQCChoice::SScmdButton_Click);
    // Esc and the window manager's close choose Close.
    setCloseAnswer(&SScmdButton[Close]);
}

void frmQCChoice::Form_Load()
{
    SetFontCharset(*this);
}

qint32 frmQCChoice::Display(bool bModal)
{
    try {
        LoadStrings();
        ShowButtonPictures(*this, imglstQCChoice);
        m_bModal = bModal;
        setMousePointer(vbDefault);
        ZOrder(0);
        if (m_bModal) {
            Show(vbModal);
            return m_nChoice;
        }
        Show();
        return -1;
    } catch (const ComError &error) {
        // The form is unloaded before the error is rethrown, so a failed showing leaves nothing
        // loaded.
        Unload();
        throw error.withTrail(Name(), QStringLiteral("Display")).withDescription(QString());
    }
}

void frmQCChoice::LoadStrings()
{
    try {
        lblTitle.setCaption(DialogText(TitleText));
        for (SSCommand &button : SScmdButton)
            button.setCaption(DialogText(Buttons[button.Index()].caption));
    } catch (const ComError &error) {
        throw error.withTrail(Name(), QStringLiteral("LoadStrings"));
    }
}

void frmQCChoice::SScmdButton_Click(qint16 Index)
{
    // An index outside 0..2 keeps the previous choice, which starts as ControlEntry.
    if (Index >= ControlEntry && Index <= Close)
        m_nChoice = Index;
    // The signal passes m_nChoice itself, so a handler's change is what a modal Display returns
    // after the Unload.
    emit ButtonPressed(m_nChoice);
    Unload();
}
