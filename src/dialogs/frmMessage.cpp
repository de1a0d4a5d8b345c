/*
 * Shows a message box with a title, an icon and one of seven button sets, and returns the chosen
 * answer. Display loads the form and calls Prepare, which checks and applies each part in a fixed
 * order: title, message, buttons, icon, then height, timer, default answer and close answer. Any
 * bad part throws a ComError, which Display passes on after unloading. Each button's Tag holds its
 * answer; a click stores that answer (modal) or emits ButtonPressed (modeless), and the timer
 * emits the default answer. Either way the form then unloads.
 */
#include "dialogs/frmMessage.h"

#include "components/ComError.h"
#include "dialogs/DialogTexts.h"
#include "platform/controls/Screen.h"
#include "session/ScreenHelpers.h"

#include <array>

namespace {

const QString TypeName = QStringLiteral("frmMessage");

// Titles longer than this many characters are refused, not cut.
constexpr qint32 LongestTitle = 32;
// The message label grows to fit its text, and a label taller than this is refused.
constexpr double TallestMessage = 5400;
constexpr double ButtonGap = 100;
constexpr double ButtonsBelowMessage = 480;
// Height added for the frame and margins, with or without a title bar. Prepare picks one by
// whether a caption has been set.
constexpr double FrameWithTitleBar = 1005;
constexpr double FrameWithoutTitleBar = 720;

// A button of a set: its caption's text number (0 for the fixed caption "OK") and its answer.
struct ButtonSpec
{
    qint32 lCaption;
    qint32 nAnswer;
};

// Which keyboard marking a set gives its Cancel button.
enum class CancelMarking { None, EscKey, EnterKey };

// What a box closed from outside (Esc, the window manager's close) answers: its Cancel, else
// its No, else the default answer, which it gives when it closes by itself.
constexpr qint32 DefaultAnswer = 0;

// The buttons of one nButtons value. nMarkedButton is the position of the button given Esc or
// Enter, or -1 when the set marks none.
struct ButtonSet
{
    qint32 nCount;
    std::array<ButtonSpec, 3> buttons;
    qint32 nMarkedButton;
    CancelMarking marking;
    qint32 nCloseAnswer;
};

// A caption number of 0 tells ShowButtons to use the literal "OK" instead of a text looked up by
// number.
constexpr qint32 FixedOkCaption = 0;

// Buttons from left to right.
constexpr std::array<ButtonSet, 7> ButtonSets = {{
    {1, {{{373, MsgAnswer::OK}}}, -1, CancelMarking::None, DefaultAnswer},
    {2,
     {{{373, MsgAnswer::OK}, {102, MsgAnswer::Cancel}}},
     1,
     CancelMarking::EscKey,
     MsgAnswer::Cancel},
    {3,
     {{{27, MsgAnswer::Abort}, {462, MsgAnswer::Retry}, {261, MsgAnswer::Ignore}}},
     -1,
     CancelMarking::None,
     DefaultAnswer},
    {3,
     {{{621, MsgAnswer::Yes}, {343, MsgAnswer::No}, {102, MsgAnswer::Cancel}}},
     2,
     CancelMarking::EscKey,
     MsgAnswer::Cancel},
    {2, {{{621, MsgAnswer::Yes}, {343, MsgAnswer::No}}}, -1, CancelMarking::None, MsgAnswer::No},
    {2,
     {{{462, MsgAnswer::Retry}, {102, MsgAnswer::Cancel}}},
     1,
     CancelMarking::EnterKey,
     MsgAnswer::Cancel},
    {1, {{{FixedOkCaption, MsgAnswer::OK}}}, -1, CancelMarking::None, DefaultAnswer},
}};

// The keys of the icon pictures, in icon order.
constexpr std::array<const char *, 4> IconKeys = {"Information", "Question", "Exclamation",
                                                  "Critical"};

// Throws the error with a fixed source name; Display adds its own trail before passing it on.
[[noreturn]] void Refuse(qint32 lNumber, const char *sDescription)
{
    throw ComError(lNumber, QStringLiteral("TESSARYN"), QString::fromLatin1(sDescription));
}

} // namespace

frmMessage::frmMessage()
    : Form(QStringLiteral("frmMessage")), lblTitle(this, QStringLiteral("lblTitle")),
      imgIcon(this, QStringLiteral("imgIcon")), imgLstTitle(this, QStringLiteral("imgLstTitle")),
      SScmdAction(this, QStringLiteral("SScmdAction"), 0, 2),
      tmrMessage(this, QStringLiteral("tmrMessage"))
{
    setBorderStyle(vbFixedDialog);
    setControlBox(false);
    setWaitsForAnswer(true);
    setBackColor(vbWhite);
    Font().setName(QStringLiteral("Arial"));
    Font().setSize(15.75);
    Font().setBold(true);
    Move(0, 0, 9570, 1965);

    lblTitle.setFont(Font());
    lblTitle.setAlignment(vbCenter);
    lblTitle.setForeColor(vbBlack);
    lblTitle.setBackStyle(vbTransparent);
    lblTitle.Move(1380, 240, 6810);
    lblTitle.setWordWrap(true);
    // With word wrap and auto-size on, the label's height follows the message. Both the button
    // row's top and the form's height are worked out from that height.
    lblTitle.setAutoSize(true);

    imgIcon.setStretch(true);
    imgIcon.Move(240, 240, 960, 960);

    for (const char *key : IconKeys) {
        const QString sKey = QString::fromLatin1(key);
        imgLstTitle.Add(sKey, QStringLiteral("dialogs/message-%1.png").arg(sKey.toLower()));
    }

    // Every button starts hidden with answer 0. A button the chosen set does not use stays hidden
    // and is skipped by SetCloseAnswer.
    for (SSCommand &button : SScmdAction) {
        button.setFont(Font());
        button.Move(0, 0, 1935, 975);
        button.setVisible(false);
        button.setTag(QStringLiteral("0"));
        button.setTabIndex(button.Index());
    }
    SScmdAction.Connect(&Control::Click, this, &frmMessage::SScmdAction_Click);

    tmrMessage.setEnabled(false);
    connect(&tmrMessage, &Timer::Elapsed, this, &frmMessage::tmrMessage_Timer);
}

void frmMessage::Form_Load()
{
    SetFontCharset(*this);
}

// Returns the answer when modal, or 0 when modeless, where the answer arrives later through
// ButtonPressed.
qint32 frmMessage::Display(const QString &sMessage, qint32 nButtons, qint32 nIcon,
                           const QString &sTitle, bool bModal, qint32 lTimerInterval,
                           qint32 nDefault_Response)
{
    try {
        setMousePointer(vbHourglass);
        Load();
        m_bModal = bModal;
        Prepare(sMessage, nButtons, nIcon, sTitle, lTimerInterval, nDefault_Response);
        setMousePointer(vbDefault);
        CentreOnScreen();
        ZOrder(0);
        if (m_bModal) {
            Show(vbModal);
            return m_nAnswer;
        }
        Show(vbModeless);
        BringWindowToFront(*this);
        return 0;
    } catch (const ComError &error) {
        // Unloads the partly prepared form before passing the error on, so a refused box is never
        // left loaded.
        Unload();
        throw error.withTrail(TypeName, QStringLiteral("Display"));
    }
}

void frmMessage::Prepare(const QString &sMessage, qint32 nButtons, qint32 nIcon,
                         const QString &sTitle, qint32 lTimerInterval, qint32 nDefault_Response)
{
    ShowTitle(sTitle);
    ShowMessage(sMessage);
    ShowButtons(nButtons);
    ShowIcon(nIcon);
    const double frame = Caption().isEmpty() ? FrameWithoutTitleBar : FrameWithTitleBar;
    // For example, buttons 975 high, a label 600 high and a titled frame of 1005 give a form 2580
    // high.
    setHeight(SScmdAction[0].Height() + lblTitle.Height() + frame);
    SetTimeOut(lTimerInterval);
    SetDefaultResponse(nDefault_Response);
    // nButtons is already in range here, because ShowButtons above throws for any other value.
    SetCloseAnswer(ButtonSets[static_cast<std::size_t>(nButtons)].nCloseAnswer);
}

void frmMessage::ShowTitle(const QString &sTitle)
{
    if (sTitle.isEmpty())
        return;
    // An empty title leaves the caption as it is; a title of 33 characters or more throws.
    if (sTitle.size() > LongestTitle)
        Refuse(MsgError::TitleTooLong, "Title too long.");
    setCaption(sTitle);
}

void frmMessage::ShowMessage(const QString &sMessage)
{
    lblTitle.setCaption(sMessage);
    if (lblTitle.Height() > TallestMessage)
        Refuse(MsgError::MessageTooLarge, "Message too long or too large to fit.");
}

void frmMessage::ShowButtons(qint32 nButtons)
{
    if (nButtons < 0 || nButtons >= static_cast<qint32>(ButtonSets.size()))
        Refuse(MsgError::BadButtons, "Incorrect buttons parameter selected.");
    const ButtonSet &set = ButtonSets[static_cast<std::size_t>(nButtons)];

    // Single precision, as the places were always computed.
    const float fWidth = static_cast<float>(SScmdAction[0].Width());
    const float fHalfForm = static_cast<float>(Width()) / 2;
    const float fGap = static_cast<float>(ButtonGap);
    std::array<float, 3> lefts{};
    switch (set.nCount) {
    case 1:
        lefts = {fHalfForm - fWidth * 0.5f};
        break;
    case 2:
        lefts = {fHalfForm - (fWidth + fGap / 2), fHalfForm + fGap / 2};
        break;
    default:
        lefts = {fHalfForm - (fWidth * 1.5f + fGap), fHalfForm - fWidth * 0.5f,
                 fHalfForm + fWidth * 0.5f + fGap};
        break;
    }
    // The button row starts 480 below the bottom edge of the message label's height.
    const double top = lblTitle.Height() + ButtonsBelowMessage;

    for (qint16 index = 0; index < set.nCount; ++index) {
        const ButtonSpec &spec = set.buttons[static_cast<std::size_t>(index)];
        SSCommand &button = SScmdAction[index];
        button.setEnabled(true);
        button.setVisible(true);
        button.setCaption(spec.lCaption == FixedOkCaption ? QStringLiteral("OK")
                                                          : DialogText(spec.lCaption));
        // The Tag carries the answer, which the click handler, SetDefaultResponse and
        // SetCloseAnswer all read back.
        button.setTag(QString::number(spec.nAnswer));
        button.Move(lefts[static_cast<std::size_t>(index)], top);
    }
    // Set 1 gives its Cancel the Esc key; set 5 makes Cancel the Enter default, so Enter answers
    // Cancel rather than Retry.
    if (set.marking == CancelMarking::EscKey)
        SScmdAction[static_cast<qint16>(set.nMarkedButton)].setCancel(true);
    else if (set.marking == CancelMarking::EnterKey)
        SScmdAction[static_cast<qint16>(set.nMarkedButton)].setDefault(true);
}

void frmMessage::ShowIcon(qint32 nIcon)
{
    if (nIcon < 0 || nIcon >= static_cast<qint32>(IconKeys.size()))
        Refuse(MsgError::BadIcon, "Incorrect icon parameter selected.");
    // Picture indices start at 1 in IconKeys order, so icon 0, Information, is picture 1.
    imgIcon.setPicture(imgLstTitle.Picture(static_cast<qint16>(nIcon + 1)));
}

void frmMessage::SetTimeOut(qint32 lTimerInterval)
{
    // An interval of 0 or less turns the timer off, so the box stays up until a button is pressed.
    if (lTimerInterval > 0) {
        tmrMessage.setInterval(lTimerInterval);
        tmrMessage.setEnabled(true);
    } else {
        tmrMessage.setEnabled(false);
        tmrMessage.setInterval(0);
    }
}

void frmMessage::SetDefaultResponse(qint32 nDefault_Response)
{
    // The default must be the answer of an enabled button. A default of 0 is always refused,
    // because m_nAnswer would still be 0.
    m_nAnswer = 0;
    for (const SSCommand &button : SScmdAction) {
        if (button.Tag().toInt() == nDefault_Response && button.Enabled()) {
            m_nAnswer = nDefault_Response;
            break;
        }
    }
    if (m_nAnswer == 0)
        Refuse(MsgError::BadDefaultResponse, "Incorrect default response parameter selected.");
}

void frmMessage::SetCloseAnswer(qint32 nCloseAnswer)
{
    // For sets whose close answer is DefaultAnswer, closing from outside gives the default answer:
    // for example, with set 2, the one chosen from Abort, Retry and Ignore.
    const qint32 nAnswer = nCloseAnswer == DefaultAnswer ? m_nAnswer : nCloseAnswer;
    for (SSCommand &button : SScmdAction) {
        if (button.Visible() && button.Tag().toInt() == nAnswer)
            setCloseAnswer(&button);
    }
}

void frmMessage::CentreOnScreen()
{
    // When the form is larger than the screen, it is placed at 0 on that side instead of a
    // negative position.
    Move(qMax(0.0, (Screen::Width() - Width()) / 2), qMax(0.0, (Screen::Height() - Height()) / 2));
}

void frmMessage::SScmdAction_Click(qint16 Index)
{
    // The pressed button's answer is read from its Tag, which ShowButtons set.
    qint32 nButton = SScmdAction[Index].Tag().toInt();
    if (m_bModal)
        m_nAnswer = nButton;
    else
        emit ButtonPressed(nButton);
    Unload();
}

void frmMessage::tmrMessage_Timer()
{
    // On time-out the default answer set by SetDefaultResponse is emitted as if its button had
    // been pressed.
    qint32 nButton = m_nAnswer;
    emit ButtonPressed(nButton);
    Unload();
}
