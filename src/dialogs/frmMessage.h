#pragma once

#include "platform/controls/ControlArray.h"
#include "platform/controls/Form.h"
#include "platform/controls/Image.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/Timer.h"

#include <QString>
#include <QtGlobal>

// Answer codes of the message box.
namespace MsgAnswer {
inline constexpr qint32 OK = 1;
inline constexpr qint32 Cancel = 2;
inline constexpr qint32 Abort = 3;
inline constexpr qint32 Retry = 4;
inline constexpr qint32 Ignore = 5;
inline constexpr qint32 Yes = 6;
inline constexpr qint32 No = 7;
} // namespace MsgAnswer

// Button sets of the message box.
namespace MsgButtons {
inline constexpr qint32 OK = 0;
inline constexpr qint32 OKCancel = 1;
inline constexpr qint32 AbortRetryIgnore = 2;
inline constexpr qint32 YesNoCancel = 3;
inline constexpr qint32 YesNo = 4;
inline constexpr qint32 RetryCancel = 5;
inline constexpr qint32 FixedOK = 6;
} // namespace MsgButtons

// Icons of the message box.
namespace MsgIcon {
inline constexpr qint32 Information = 0;
inline constexpr qint32 Question = 1;
inline constexpr qint32 Exclamation = 2;
inline constexpr qint32 Critical = 3;
} // namespace MsgIcon

// The box's own refusals of a wrong call (plain numbers, source "TESSARYN").
namespace MsgError {
inline constexpr qint32 TitleTooLong = 100;
inline constexpr qint32 MessageTooLarge = 101;
inline constexpr qint32 BadButtons = 102;
inline constexpr qint32 BadIcon = 103;
inline constexpr qint32 BadDefaultResponse = 104;
} // namespace MsgError

// The program's message box, one per message: `auto *box = new frmMessage;` then Display.
// Button sets: 0 OK, 1 OK/Cancel, 2 Abort/Retry/Ignore, 3 Yes/No/Cancel, 4 Yes/No,
// 5 Retry/Cancel, 6 a fixed "OK". Icons: 0 information, 1 question, 2 exclamation, 3 critical.
//
// Modal, Display returns the answer. Modeless, it returns 0 as soon as the box is on screen
// and the answer comes through ButtonPressed. A time-out above 0 answers with the default and
// raises ButtonPressed in both uses. Esc and the window manager's close answer the box with its
// Cancel, else its No, else its default answer. The box unloads itself after its one answer, and
// after a refused call (ComError 100 to 104, or any other error with "|frmMessage::Display" added
// to its source); it never enables or disables other windows.
class frmMessage : public Form
{
    Q_OBJECT

public:
    frmMessage();

    qint32 Display(const QString &sMessage, qint32 nButtons, qint32 nIcon,
                   const QString &sTitle = {}, bool bModal = false, qint32 lTimerInterval = 0,
                   qint32 nDefault_Response = 1);

    Label lblTitle;
    Image imgIcon;
    ImageList imgLstTitle;
    ControlArray<SSCommand> SScmdAction;
    Timer tmrMessage;

signals:
    void ButtonPressed(qint32 &nButton);

protected:
    void Form_Load() override;

private:
    void Prepare(const QString &sMessage, qint32 nButtons, qint32 nIcon, const QString &sTitle,
                 qint32 lTimerInterval, qint32 nDefault_Response);
    void ShowTitle(const QString &sTitle);
    void ShowMessage(const QString &sMessage);
    void ShowButtons(qint32 nButtons);
    void ShowIcon(qint32 nIcon);
    void SetTimeOut(qint32 lTimerInterval);
    void SetDefaultResponse(qint32 nDefault_Response);
    void SetCloseAnswer(qint32 nCloseAnswer);
    void CentreOnScreen();

    void SScmdAction_Click(qint16 Index);
    void tmrMessage_Timer();

    qint32 m_nAnswer = 0;
    bool m_bModal = false;
};
