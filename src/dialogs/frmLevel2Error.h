#pragma once

#include "components/EventChannel.h"
#include "platform/controls/CommonDialog.h"
#include "platform/controls/ControlArray.h"
#include "platform/controls/Form.h"
#include "platform/controls/Image.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/Timer.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <memory>

class SoundPlayer;
struct ErrorDisplayRecord;
class SoundPlayerFactory;

// The alarm for the errors rated level 2 (events 11 and 12 on the error display channel): the
// latest record in large yellow text on dark red, above every window including the level-1
// list, with a sound that repeats by severity (11 every 60 s, 12 every 30 s, 13 every 2 s)
// until the alarm is closed or its sound switched off. After a run-time error or the program
// error 30046 (g_bFatalError) its Close ends the program through FatalShutDown.
//
// One instance per session, made by the error-monitor set-up into g_frmLevel2Error; it loads
// with its first record at the latest.
class frmLevel2Error : public Form, public ISubscriber
{
    Q_OBJECT

public:
    frmLevel2Error();

    // Shows the record of vData. Returns false when the record was not shown whole (vData is
    // no record, or a member was missing); what it has is shown all the same.
    bool OnPublisherEvent(qint32 lEventID, const QVariant &vData) override;

    ImageList imglstIcons;
    CommonDialog cdlHelp;
    Image imgError;
    Label lblErrorMessage;
    Label lblHelpMessage;
    SSCommand SScmdHelp;
    ControlArray<SSCommand> cmdButton;
    ControlArray<Timer> TimerSound;

protected:
    void Form_Load() override;
    void Form_Unload(qint16 &Cancel) override;

private:
    void ShowRecord(const ErrorDisplayRecord &record);
    void ShowMessage(const ErrorDisplayRecord &record);

    void cmdButton_Click(qint16 Index);
    void SwitchSound();
    void CloseAlarm();
    void PrintMessage();
    void SScmdHelp_Click();
    void TimerSound_Timer(qint16 Index);

    std::shared_ptr<SoundPlayerFactory> m_objSoundFactory;
    std::shared_ptr<SoundPlayer> m_objSoundPlayer;
    // The sound file of each severity, read at load.
    QHash<qint16, QString> m_sSoundFiles;
    // The severity whose sound repeats (11 to 13); 0 before the first such record.
    qint16 m_nAlarmLevel = 0;
    // The topic of the record shown; 0 when it has none.
    qint32 m_lHelpContext = 0;
};
