#pragma once

#include "components/EventChannel.h"
#include "dialogs/ErrorDisplayRecord.h"
#include "platform/controls/CommonDialog.h"
#include "platform/controls/ControlArray.h"
#include "platform/controls/Form.h"
#include "platform/controls/Image.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/Label.h"
#include "platform/controls/MList2Box.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/Shape.h"

#include <QString>
#include <QVariant>
#include <QtGlobal>

// The running list of the errors and events rated level 1, newest at the top, coloured and
// counted by severity (1 to 3). The error monitor's event 10 on the error display channel
// brings each record; the list then shows itself above every ordinary window and below the
// level-2 alarm. Clear empties the list and tallies and hides it until the next record.
//
// One instance per session, made by the error-monitor set-up into g_frmLevel1Error; it loads
// with its first record.
class frmLevel1Error : public Form, public ISubscriber
{
    Q_OBJECT

public:
    // The list keeps at most this many lines; the tallies go on counting the lines dropped.
    static constexpr qint32 MaxLines = 200;

    frmLevel1Error();

    // Shows the record of vData. Returns false when the record was not shown whole (vData is
    // no record, or a member was missing); what it has is shown all the same.
    bool OnPublisherEvent(qint32 lEventID, const QVariant &vData) override;

    ImageList imglstIcons;
    CommonDialog cdlHelp;
    MList2Box lstErrorMessages;
    Shape shpTallies;
    ControlArray<Label> lblErrorTally;
    Image imgError;
    SSCommand SScmdHelp;
    ControlArray<SSCommand> cmdButton;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void ShowRecord(const ErrorDisplayRecord &record);
    void ColourAndCount(const ErrorDisplayRecord &record);
    void CountTally(qint16 nSeverity);
    void PlaceAboveOtherWindows();
    void ShowHighestSeverityIcon();

    void cmdButton_Click(qint16 Index);
    void SScmdHelp_Click();
    void ClearAndClose();
    void PrintList();

    // The records of the list's lines, in the list's order, for printing.
    QList<ErrorDisplayRecord> m_records;
};
