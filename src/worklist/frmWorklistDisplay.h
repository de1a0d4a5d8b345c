#pragma once

#include "components/EventChannel.h"
#include "dialogs/frmMessage.h"
#include "platform/controls/ControlArray.h"
#include "platform/controls/DirListBox.h"
#include "platform/controls/DriveListBox.h"
#include "platform/controls/FileListBox.h"
#include "platform/controls/Form.h"
#include "platform/controls/Frame.h"
#include "platform/controls/Image.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListView.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSPanel.h"
#include "platform/controls/SysInfo.h"
#include "platform/controls/TextBox.h"
#include "worklist/StartingCup.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class CollabSettings;
class Formatter;
class WorklistCollab;
class WorklistListing;
class WorklistEntryHandOff;
class WorklistDisplayRows;

// The worklist display: every entry of the worklist, of the four kinds, one row per entry not
// started or per test of a started entry, in one list sorted by the chosen header panel. From
// here the operator hands entries to the worklist entry screen for adding and editing, deletes
// entries not started, prints the list, numbers cups from a starting cup and saves the worklist
// to a file or loads one. The screen owns no worklist data: it works on the record objects of
// the worklist entry screen.
//
// The screen's procedures are spread over files by job: life cycle and commands (this class's
// .cpp), the design, the list, the overlay panels, printing, the worklist file, the starting-cup
// numbering and the removable volumes.
class frmWorklistDisplay : public Form, public ISubscriber
{
    Q_OBJECT

public:
    // The list's columns.
    enum Column : qint16 {
        CupColumn = 0,
        KindColumn = 1,
        AccessionColumn = 2,
        NameColumn = 3,
        TestColumn = 4,
        DilutionColumn = 5,
        KitLotColumn = 6,
        StatusColumn = 7,
        TimeSortColumn = 8,
        TimeDisplayColumn = 9,
    };

    // What a row stands for, kept with it as its ItemData when it is filled: what the screen
    // does with a row never reads the kind letter or status text the row shows.
    struct RowFacts
    {
        // WorklistKind of the entry.
        qint32 kind = 0;
        // The code the status column shows: a test's own on the rows of a started entry, the
        // entry's SampleStatus (0) on the one row of an entry not started.
        qint32 statusCode = 0;
        // A patient not started whose sample is linked to another, shown as linked.
        bool linked = false;

        bool operator==(const RowFacts &) const = default;
    };

    frmWorklistDisplay();

    // The clock of the Update button: seconds since midnight.
    void setClock(std::function<double()> clock) { m_clock = std::move(clock); }
    // How the load pauses before it reads the file (tests pause on their own clock).
    void setPause(std::function<void(qint16)> pause) { m_pause = std::move(pause); }

    // The result-data channel's announcement that the instrument changed entries of the
    // worklist: the list on view shows them at once.
    bool OnPublisherEvent(qint32 lEventID, const QVariant &vData) override;

    Label lblTitle;
    Frame FraContainer;
    ControlArray<SSPanel> SSpnlSortChoice;
    ControlArray<Image> imgSort;
    ListView mlstDisplay;
    SSCommand SScmdUp;
    SSCommand SScmdDown;
    Label lblLISTest;
    SSCommand SScmdAddNew;
    SSCommand SScmdEdit;
    SSCommand SScmdDelete;
    SSCommand SScmdUpdate;
    SSCommand SScmdClose;
    SSCommand SScmdSave;
    SSCommand SScmdImport;
    SSCommand SScmdPrint;
    SSCommand SScmdAutoNumber;
    SSCommand SScmdEjectUSB;

    SSPanel SSpnlCupNumber;
    Label lblCupNumber;
    TextBox txtCupNumber;
    SSCommand SScmdOK;
    SSCommand SScmdCancel;

    SSPanel SSpnlImportExport;
    Label lblImportExport;
    Label lblDriveList;
    DriveListBox drvList;
    Label lblDirectoryList;
    DirListBox DirList;
    Label lblFileList;
    FileListBox FilList;
    Label lblFileName;
    TextBox txtFileName;
    SSCommand SScmdOpenSave;
    SSCommand SScmdCancelOpenSave;
    SSPanel SSpnlWait;

    ImageList imgListMain;
    ImageList imgListDummy;
    SysInfo SysInfo1;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload(qint16 &Cancel) override;

private:
    // The question whether an existing worklist file is replaced; its answer comes back to the
    // file panel.
    static constexpr qint32 OverwriteQuestionText = 231;

    // frmWorklistDisplay.cpp: life cycle, commands, overlay panels.
    void ConnectHandlers();
    void GetStrings();
    void SScmdAddNew_Click();
    void SScmdEdit_Click();
    void SScmdDelete_Click();
    void SScmdUpdate_Click();
    void SScmdClose_Click();
    void SScmdEjectUSB_Click();
    void SScmdSave_Click();
    void SScmdImport_Click();
    void Display_Panel();
    void Close_Panel();
    // The selected row for Edit and Delete, with the entry it stands for made current; nullptr
    // after the message that the list is empty, that no row is selected or that the entry is
    // gone.
    ListItem *LocateSelected(qint32 lEmptyText, qint32 lNoSelectionText, qint32 &lKind);

    // WorklistDisplayLayout.cpp: the design.
    void LayOutControls();

    // WorklistDisplayList.cpp: the list, its sorting and stepping, messages.
    void Refresh_Worklist();
    // The rows read anew from the worklist, none selected.
    std::shared_ptr<WorklistDisplayRows> ReadRows();
    // The entries whose statuses changed; none: any of them.
    void ShowStatusesAnew(const QList<qint32> &entries);
    // The rows of these entries read anew and shown, the others' kept.
    std::shared_ptr<WorklistDisplayRows> ReadEntriesAnew(const QList<qint32> &entries);
    // Adds the row of entry lEntry of the listing (and of its test lTest once started).
    void Add_ListItem(WorklistDisplayRows &rows, qint32 lEntry, qint32 lTest);
    bool Locate_Record(qint32 lKey, qint32 lKind);
    void Display_Message(const QString &sMessage, qint32 nButtons, qint32 nIcon, bool bModal,
                         qint32 lTimerInterval, qint32 nDefault_Response);
    // Shows the text as a notice: OK, modeless, no time-out.
    void ShowNotice(qint32 lText, qint32 nIcon = MsgIcon::Exclamation);
    void DisplayLISTests(const QString &sAccession, qint32 lKind);
    QString GetLISTests(const QString &sAccession, qint32 lKind);
    void SScmdUp_Click();
    void SScmdDown_Click();
    void Step(bool bDown);
    void SSpnlSortChoice_Click(qint16 Index);
    void imgSort_Click(qint16 Index);
    void mlstDisplay_Click();
    // The kind whose pending LIS orders the row may have (patient or verifier), 0 for none.
    static qint32 OrdersKindOf(const ListItem &row);
    void m_frmMsgForm_ButtonPressed(qint32 &nButton);
    ListItem *SelectedRow() const;
    WorklistCollab &KindCollab(qint32 lKind) const;
    WorklistEntryHandOff &EntryScreen() const;
    const Formatter &SessionFormatter() const;

    // WorklistDisplayPrint.cpp
    void SScmdPrint_Click();

    // WorklistDisplayFile.cpp: the worklist file panel.
    void drvList_Change();
    void DirList_Change();
    void FilList_Click();
    void SScmdOpenSave_Click();
    void SScmdCancelOpenSave_Click();
    bool Export_Worklist(const QString &sPath);
    bool Import_Worklist(const QString &sPath);
    void Display_Wait_Panel(bool bShow, qint32 lKind);
    void Pause_Program(float sngSeconds);
    // A file the worklist file cannot be made from or loaded: the message, the panel stays.
    void ShowFileRefusal(qint32 lText, const QString &sDescription);

    // WorklistDisplayAutoNumber.cpp: the starting-cup numbering.
    void SScmdAutoNumber_Click();
    void txtCupNumber_KeyPress(qint16 &KeyAscii);
    void SScmdOK_Click();
    void SScmdCancel_Click();
    // The rows as the numbering reads them, in list order.
    QList<StartingCup::Row> NumberingRows();

    // WorklistDisplayVolumes.cpp: removable volumes that arrive or go.
    void SysInfo1_DeviceArrival(qint32 DeviceType, qint32 DeviceID, const QString &DeviceName,
                                qint32 DeviceData);
    void SysInfo1_DeviceRemoveComplete(qint32 DeviceType, qint32 DeviceID,
                                       const QString &DeviceName, qint32 DeviceData);
    void EnableEject(bool bEnable);

    std::shared_ptr<CollabSettings> m_objCollabSettings;
    // The result-data channel and the cookie of the subscription to its worklist statuses, while
    // the screen is loaded in a session.
    std::shared_ptr<EventChannel> m_objResultChannel;
    qint32 m_lStatusesCookie = 0;
    // Kept while the screen is loaded: it reads each listing into the room of the last one.
    std::shared_ptr<WorklistListing> m_objListing;
    // The rows the list was handed, while it shows them as they are: a row removed or a cell
    // written here lets them go, and the next news of the instrument reads every row.
    std::shared_ptr<WorklistDisplayRows> m_shownRows;
    QPointer<frmMessage> m_frmMsgForm;
    std::function<double()> m_clock;
    std::function<void(qint16)> m_pause;
    // The message on view, which its answer is told apart by.
    enum class Question { None, OverwriteFile };
    Question m_question = Question::None;
    bool m_bSkipRefresh = false;
    double m_sngLastRefresh = 0;
    bool m_bFirstActivate = true;
    bool m_bOverwriteFile = false;
    // The file whose overwriting the operator confirmed.
    QString m_sConfirmedPath;
    qint32 m_lPanelMode = 0;
    bool m_bExtendedView = false;
    qint32 m_lDateFormat = 1;
    qint32 m_lTimeFormat = 1;
};
