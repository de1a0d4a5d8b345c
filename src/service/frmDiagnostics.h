#pragma once

#include "platform/controls/ControlArray.h"
#include "platform/controls/Form.h"
#include "platform/controls/Frame.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSPanel.h"
#include "service/MessageFileState.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <memory>

class ComError;
class DiagnosticsMessageHandler;
class EventChannel;

// The service mode: outside any session, a service engineer sends service programs to the
// instrument and starts or views them. The programs come in three groups, chosen by the
// panels at the bottom: the seven common programs, the diagnostics programs and the
// system-configuration programs (the last behind the maker's access code). The screen sets up
// its own error path and instrument link, and its Close takes both down and goes back to the
// start-up screen.
//
// Files by job: life cycle, group choice and Close (this class's .cpp), the design, the program
// panels and their choice, and Run and View.
class frmDiagnostics final : public Form
{
    Q_OBJECT

public:
    frmDiagnostics();
    ~frmDiagnostics() override;

    Frame fraOptions;
    ControlArray<SSPanel> SSpnlTypeOption;
    SSCommand SScmdClose;
    ImageList imgListDiagnostics;
    ControlArray<Frame> fraDisplay;
    Label lblCommonMain;
    Label lblDiagnosticsMain;
    Label lblSysConfigMain;
    Frame fraCommonDescription;
    Frame FraDiagDescription;
    Frame fraSysConfigDescription;
    Label lblCommonDescription;
    Label lblDiagnosticsDescription;
    Label lblSysConfigDescription;
    ControlArray<SSPanel> SSpnlCommonPrograms;
    ControlArray<SSPanel> SSpnlDiagPrograms;
    ControlArray<SSPanel> SSpnlSysConfigPrograms;
    SSCommand SScmdRunCommon;
    SSCommand SScmdRunDiagnostics;
    SSCommand SScmdRunSysConfig;
    ControlArray<SSCommand> SSCommandView;
    // The pages of a group with more programs than its frame holds (groups 1 and 2).
    ControlArray<SSCommand> SScmdPreviousPage;
    ControlArray<SSCommand> SScmdNextPage;
    ControlArray<Label> lblPage;

    qint16 ProgramGroup() const { return m_nProgramGroup; }
    qint16 MessageFileStateValue() const { return m_state.Value(); }
    // The page of group 1 or 2 on view, counted from 0.
    qint32 ProgramPage(qint16 nGroup) const { return m_nPage.at(nGroup); }

    // Handlers, public so that tests drive them as clicks would.
    void SSpnlTypeOption_Click(qint16 Index);
    void SSpnlCommonPrograms_Click(qint16 Index);
    void SSpnlDiagPrograms_Click(qint16 Index);
    void SSpnlSysConfigPrograms_Click(qint16 Index);
    void SScmdClose_Click();
    void SScmdRunCommon_Click();
    void SScmdRunDiagnostics_Click();
    void SScmdRunSysConfig_Click();
    void SSCommandView_Click(qint16 Index);
    void SScmdPreviousPage_Click(qint16 Index);
    void SScmdNextPage_Click(qint16 Index);

protected:
    void Form_Load() override;

private:
    // The controls of one group.
    struct Group
    {
        Frame &frame;
        Label &description;
        ControlArray<SSPanel> &panels;
        SSCommand &run;
        SSCommand &view;
    };
    Group GroupControls(qint16 nGroup);

    // DiagnosticsLayout.cpp
    void LayOutControls();
    void LoadPictures();
    void LoadCaptions();

    // frmDiagnostics.cpp
    void LoadLists();
    void SetUpLink();
    void SubscribeHandler();
    void EndSubscriptions();
    void RestoreStandardMessageFile();
    // Reports a failure of a handler or procedure with the screen's trail.
    void Report(const ComError &error) const;

    // DiagnosticsPanels.cpp
    void ResetProgramPanels(qint16 nGroup);
    qint32 FindProgramFiles(qint16 nGroup);
    void ShowProgramPanels(qint16 nGroup);
    void ShowPage(qint16 nGroup, qint32 nPage);
    void ChooseProgram(qint16 nGroup, qint16 Index);
    bool IsViewable(const QString &sProgram) const;

    // DiagnosticsRun.cpp
    void RunProgram(qint16 nGroup);
    // The group's frame, Close and the group choices, off while files are sent.
    void LockForTransfers(qint16 nGroup, bool bLocked);
    QString SelectedProgram(qint16 nGroup);

    QVector<QStringList> m_vHexPrograms;
    QVector<QStringList> m_vCfgPrograms;
    QStringList m_sViewPrograms;
    qint16 m_nProgramGroup = 0;
    MessageFileState m_state;
    qint16 m_nSelectedProgram = 0;
    // The program files of groups 1 and 2 and the page of each on view.
    std::array<QStringList, 3> m_sProgramFiles;
    std::array<qint32, 3> m_nPage = {0, 0, 0};
    std::shared_ptr<DiagnosticsMessageHandler> m_objDiagHandler;
    // The channel the handler was subscribed to, so that Close ends what was made.
    std::shared_ptr<EventChannel> m_objHandlerChannel;
    qint32 m_lCookie1 = 0;
    qint32 m_lCookie2 = 0;
    qint32 m_lCookie3 = 0;
    qint32 m_lCookie4 = 0;
    qint32 m_lCookie7 = 0;
};
