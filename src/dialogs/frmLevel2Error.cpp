/*
 * Shows one error record at a time as an alarm window, with a sound that repeats while the alarm
 * is up. Each record comes through OnPublisherEvent to ShowRecord, which sets the text, help topic
 * and fatal flag (ShowMessage), then the icon and the alarm level. It switches the sound on and
 * shows the window, unless a fatal alarm is already showing. The three sound timers all run
 * together, but TimerSound_Timer plays only for the index equal to m_nAlarmLevel, and only while
 * the form is visible. Close hides the alarm, or ends the program once g_bFatalError is set; Load
 * must run before any control is used, and ShowRecord calls it first.
 */
#include "dialogs/frmLevel2Error.h"

#include "components/ComponentRegistry.h"
#include "components/Registry.h"
#include "components/ReportRenderer.h"
#include "components/SoundPlayer.h"
#include "components/StringTable.h"
#include "dialogs/AlarmMessage.h"
#include "dialogs/ErrorDisplayRecord.h"
#include "dialogs/HelpFileSetting.h"
#include "dialogs/PrintoutPlace.h"
#include "dialogs/ReportedHandler.h"
#include "dialogs/frmLevel1Error.h"
#include "session/ProgramEnd.h"
#include "session/ScreenHelpers.h"
#include "session/SessionObjects.h"

namespace {

// Passed to RunReported with the handler's name, so that a failure inside a handler is reported as
// coming from this form.
const QString TypeName = QStringLiteral("frmLevel2Error");

// Stands before the number of a run-time error in the alarm text.
const QString RunTimeErrorLabel = QStringLiteral("Run-time Error ");

// cmdButton is made with the indices CloseButton to SoundButton, so these three values are its
// only members.
constexpr qint16 CloseButton = 4;
constexpr qint16 PrintButton = 5;
constexpr qint16 SoundButton = 6;

// Positions in imglstIcons: the icons of severities 11 to 13 come first.
constexpr qint16 ClosePicture = 4;
constexpr qint16 PrintPicture = 5;
constexpr qint16 SoundOnPicture = 6;
constexpr qint16 SoundOffPicture = 7;
constexpr qint16 HelpPicture = 8;

// The title of the printed alarm.
constexpr qint32 AlarmTitleText = 5344;

// The sound button's Tag holds one of these two strings, and that Tag is the only record of
// whether the sound is on.
const QString SoundOn = QStringLiteral("ON");
const QString SoundOff = QStringLiteral("OFF");

// A severity of the alarm: its icon, the setting that names its sound and how often the sound
// repeats (the timer of that index).
struct AlarmSeverity
{
    qint16 nSeverity;
    qint16 nPicture;
    RegistrySetting sound;
    qint32 lRepeatMs;
};

// nSeverity is also the index of the TimerSound timer for that severity. The constructor takes the
// first and last entries as the array's bounds, so the entries must stay in ascending order with
// no gaps.
constexpr AlarmSeverity Severities[] = {
    {11, 1, Settings::WarningSound, 60000},
    {12, 2, Settings::ErrorSound, 30000},
    {13, 3, Settings::SevereSound, 2000},
};

// Returns null for any severity outside 11 to 13, so the caller keeps the icon and alarm level it
// already has.
const AlarmSeverity *SeverityOf(qint32 nSeverity)
{
    for (const AlarmSeverity &severity : Severities) {
        if (severity.nSeverity == nSeverity)
            return &severity;
    }
    return nullptr;
}

QString Text(qint32 lNumber)
{
    return g_objStringTable->GetString(lNumber);
}

} // namespace

frmLevel2Error::frmLevel2Error()
    : Form(QStringLiteral("frmLevel2Error")), imglstIcons(this, QStringLiteral("imglstIcons")),
      cdlHelp(this, QStringLiteral("cdlHelp")), imgError(this, QStringLiteral("imgError")),
      lblErrorMessage(this, QStringLiteral("lblErrorMessage")),
      lblHelpMessage(this, QStringLiteral("lblHelpMessage")),
      SScmdHelp(this, QStringLiteral("SScmdHelp")),
      cmdButton(this, QStringLiteral("cmdButton"), CloseButton, SoundButton),
      TimerSound(this, QStringLiteral("TimerSound"), Severities[0].nSeverity,
                 std::rbegin(Severities)->nSeverity)
{
    setBorderStyle(vbFixedDialog);
    setControlBox(false);
    setBackColor(0x0000C0);
    setWidth(10590);
    setHeight(4290);
    setStartUpPosition(vbStartUpScreen);

    for (const char *picture :
         {"errors/alarm11.png", "errors/alarm12.png", "errors/alarm13.png", "errors/close.png",
          "errors/print.png", "errors/sound-on.png", "errors/sound-off.png", "errors/help.png"})
        imglstIcons.Add(QString(), QString::fromLatin1(picture));

    imgError.Move(270, 240, 1545, 1275);
    imgError.setStretch(true);
    for (Label *label : {&lblErrorMessage, &lblHelpMessage}) {
        label->setBackStyle(vbTransparent);
        label->setForeColor(vbYellow);
        label->Font().setName(QStringLiteral("Arial"));
        label->Font().setSize(12);
        label->Font().setBold(true);
    }
    lblErrorMessage.Move(2160, 360, 8085, 1965);
    lblErrorMessage.setWordWrap(true);
    lblHelpMessage.Move(2160, 2400, 8055, 375);
    lblHelpMessage.setVisible(false);
    SScmdHelp.Move(608, 2880, 2175, 1125);
    cmdButton[SoundButton].Move(3008, 2880, 2175, 1125);
    cmdButton[CloseButton].Move(5408, 2880, 2175, 1125);
    cmdButton[PrintButton].Move(7808, 2880, 2175, 1125);
    // Gives each severity's timer its own repeat interval: for example, timer 13 fires every 2000
    // ms.
    for (const AlarmSeverity &severity : Severities)
        TimerSound[severity.nSeverity].setInterval(severity.lRepeatMs);

    connect(&SScmdHelp, &SSCommand::Click, this, &frmLevel2Error::SScmdHelp_Click);
    cmdButton.Connect(&SSCommand::Click, this, &frmLevel2Error::cmdButton_Click);
    // Esc and the window manager's close do what Close does.
    setCloseAnswer(&cmdButton[CloseButton]);
    // One handler serves all three timers and receives the timer's index, which TimerSound_Timer
    // compares with m_nAlarmLevel.
    TimerSound.Connect(&Timer::Elapsed, this, &frmLevel2Error::TimerSound_Timer);
}

void frmLevel2Error::Form_Load()
{
    const std::shared_ptr<Registry> registry = New<Registry>();
    cdlHelp.setHelpFile(registry->Get(HelpFileSetting(g_nLanguage)));
    cdlHelp.setCloseCaption(Text(112));

    // A severity whose setting is empty gets an empty file name here, and TimerSound_Timer then
    // plays nothing for it.
    for (const AlarmSeverity &severity : Severities)
        m_sSoundFiles.insert(severity.nSeverity, registry->Get(severity.sound));
    m_objSoundFactory = New<SoundPlayerFactory>();
    // The player is built for the sound folder named in the registry; the factory is kept as a
    // member beside it until Form_Unload.
    m_objSoundPlayer = m_objSoundFactory->GetPlayer(registry->Get(Settings::PathToSounds));

    // Set to ON so that the first SwitchSound, which ShowRecord calls, would turn the sound off.
    // ShowRecord therefore sets the Tag to OFF before calling it.
    cmdButton[SoundButton].setTag(SoundOn);
    cmdButton[SoundButton].setCaption(Text(521));
    cmdButton[CloseButton].setPicture(imglstIcons.Picture(ClosePicture));
    cmdButton[CloseButton].setCaption(Text(112));
    cmdButton[PrintButton].setPicture(imglstIcons.Picture(PrintPicture));
    cmdButton[PrintButton].setCaption(Text(1160));
    SScmdHelp.setPicture(imglstIcons.Picture(HelpPicture));
    SScmdHelp.setCaption(Text(246));
    SetFontCharset(*this);
}

void frmLevel2Error::Form_Unload(qint16 &Cancel)
{
    Q_UNUSED(Cancel);
    // Releases the player before the factory that made it.
    m_objSoundPlayer.reset();
    m_objSoundFactory.reset();
}

bool frmLevel2Error::OnPublisherEvent(qint32 lEventID, const QVariant &vData)
{
    Q_UNUSED(lEventID);
    return ShowPublishedRecord(vData,
                               [this](const ErrorDisplayRecord &record) { ShowRecord(record); });
}

void frmLevel2Error::ShowRecord(const ErrorDisplayRecord &record)
{
    Load();
    ShowMessage(record);
    // A record of any other severity, or of none, leaves the icon and m_nAlarmLevel as they were,
    // so the last known level's sound goes on.
    if (const AlarmSeverity *severity = SeverityOf(record.SeverityLevel.value_or(0))) {
        imgError.setPicture(imglstIcons.Picture(severity->nPicture));
        m_nAlarmLevel = severity->nSeverity;
    }

    // Every new record switches the sound on again.
    cmdButton[SoundButton].setTag(SoundOff);
    // The Tag was just set to OFF, so this call turns the sound on: it sets the caption and
    // picture and enables every timer.
    SwitchSound();

    // On top before it shows, as the error list is.
    setAlwaysOnTop(true);
    // The fatal branch makes no immediate sound call, and Show is called only when the alarm is
    // hidden.
    if (g_bFatalError) {
        // The alarm of a fatal error stays up silently until Close ends the program.
        if (!Visible())
            Show();
    } else {
        Show();
        // Plays the sound at once instead of waiting one full interval. With no alarm level yet,
        // the index and the level are both 0; no file is stored under 0, so nothing plays and the
        // window is only raised.
        TimerSound_Timer(m_nAlarmLevel);
    }
    setAlwaysOnTop(true);
}

void frmLevel2Error::ShowMessage(const ErrorDisplayRecord &record)
{
    // AlarmMessage builds the text, the help topic, whether to show the help notice, and whether
    // the error is fatal. The run-time label is put before the number of a run-time error.
    const AlarmMessage alarm = AlarmMessage::For(record, RunTimeErrorLabel);
    lblErrorMessage.setCaption(alarm.Text);
    m_lHelpContext = alarm.HelpContext;
    if (alarm.ShowHelpNotice)
        lblHelpMessage.setCaption(Text(247));
    lblHelpMessage.setVisible(alarm.ShowHelpNotice);
    // The flag is only ever set here, never cleared, so every later Close ends the program.
    if (alarm.Fatal)
        g_bFatalError = true;
}

void frmLevel2Error::cmdButton_Click(qint16 Index)
{
    switch (Index) {
    case CloseButton:
        RunReported(TypeName, QStringLiteral("cmdButton_Click"), [this] { CloseAlarm(); });
        break;
    case PrintButton:
        RunReported(TypeName, QStringLiteral("cmdButton_Click"), [this] { PrintMessage(); });
        break;
    case SoundButton:
        SwitchSound();
        break;
    default:
        break;
    }
}

void frmLevel2Error::SwitchSound()
{
    SSCommand &button = cmdButton[SoundButton];
    // Any Tag other than ON counts as off, so an unset Tag switches the sound on.
    const bool switchOn = button.Tag() != SoundOn;
    button.setTag(switchOn ? SoundOn : SoundOff);
    button.setCaption(Text(switchOn ? 521 : 520));
    button.setPicture(imglstIcons.Picture(switchOn ? SoundOnPicture : SoundOffPicture));
    // All timers are switched together; the filter in TimerSound_Timer picks the one that sounds.
    for (Timer &timer : TimerSound)
        timer.setEnabled(switchOn);
}

// Hiding leaves the timers running; they play nothing while the alarm is hidden.
void frmLevel2Error::CloseAlarm()
{
    // Both paths run inside RunReported from cmdButton_Click, so a failure in either is reported.
    if (g_bFatalError)
        RunFatalShutDown();
    else
        Hide();
}

void frmLevel2Error::PrintMessage()
{
    // Prints one portrait page with the fixed title text and the message exactly as it is shown.
    const ReportDocument document{Text(AlarmTitleText),
                                  ReportDocument::Orientation::Portrait,
                                  {ReportText{lblErrorMessage.Caption()}}};
    ShowPrintoutPlace(New<ReportRenderer>()->Print(document));
}

void frmLevel2Error::SScmdHelp_Click()
{
    // With no topic there is nothing to open, so the button does nothing.
    if (m_lHelpContext == 0)
        return;
    // The level-1 list is raised first and this alarm last, so the alarm ends up in front while
    // the help opens.
    if (g_frmLevel1Error && g_frmLevel1Error->Visible())
        g_frmLevel1Error->ZOrder(0);
    ZOrder(0);
    RunReported(TypeName, QStringLiteral("SScmdHelp_Click"), [this] {
        cdlHelp.setHelpContext(m_lHelpContext);
        cdlHelp.setHelpCommand(cdlHelpContext);
        cdlHelp.ShowHelp();
    });
}

void frmLevel2Error::TimerSound_Timer(qint16 Index)
{
    // Fires of the other severities' timers, and any fire while the alarm is hidden, are ignored.
    if (!Visible() || Index != m_nAlarmLevel)
        return;
    const QString sound = m_sSoundFiles.value(Index);
    // No sound plays when the severity has no file or no player was made; the window is still
    // raised below.
    if (!sound.isEmpty() && m_objSoundPlayer)
        m_objSoundPlayer->PlaySound(sound);
    // Each repeat also raises the alarm again, so a window that covered it does not keep it
    // hidden.
    ZOrder(0);
}
