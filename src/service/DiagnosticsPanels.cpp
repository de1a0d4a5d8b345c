/*
 * Drives the program panels of the three groups. ShowProgramPanels finds a group's program files
 * into m_sProgramFiles, adds panel elements for one page and shows page 0. ShowPage captions and
 * places one page's panels from that list and records the page in m_nPage. The page buttons move
 * m_nPage and then clear the choice with ResetProgramPanels. Choosing a panel stores its element
 * in m_nSelectedProgram, shows the program's description and enables Run, and View when the
 * program can be viewed. Paging reads m_sProgramFiles, so ShowProgramPanels must have run for the
 * group first.
 */
#include "service/frmDiagnostics.h"

#include "components/ComponentRegistry.h"
#include "components/Registry.h"
#include "components/StringTable.h"
#include "service/ProgramPanelLayout.h"
#include "service/ServiceFiles.h"
#include "service/ServiceLists.h"
#include "session/ScreenDesign.h"
#include "session/SessionObjects.h"

// The program panels of the three groups: finding the program files, laying them out a page
// at a time, and choosing a program.

namespace {

constexpr qint32 NoDescriptionText = 182;
// A string that takes two arguments: the page counted from 1, then the page count.
constexpr qint32 PageText = 5324;

} // namespace

void frmDiagnostics::ResetProgramPanels(qint16 nGroup)
{
    // Unmarks every panel, clears the description and disables Run and View, so nothing looks
    // chosen once the panels show other programs. m_nSelectedProgram keeps its value.
    const Group group = GroupControls(nGroup);
    for (SSPanel &panel : group.panels)
        panel.ShowChosen(false);
    group.description.setCaption(QString());
    group.run.setEnabled(false);
    group.view.setEnabled(false);
}

// The diagnostics programs match HEX_DIR, the system-configuration programs CFG_DIR; each
// group keeps every file found, however many.
qint32 frmDiagnostics::FindProgramFiles(qint16 nGroup)
{
    // Only the diagnostics group reads HEX_DIR; every other group number reads CFG_DIR.
    const RegistrySetting &pattern =
        nGroup == MessageFileState::DiagnosticsGroup ? Settings::HexDir : Settings::CfgDir;
    m_sProgramFiles.at(nGroup) = ServiceFiles::FilesMatching(New<Registry>()->Get(pattern));
    return static_cast<qint32>(m_sProgramFiles.at(nGroup).size());
}

// Makes the panels of a page once, at load, and shows the first page.
void frmDiagnostics::ShowProgramPanels(qint16 nGroup)
{
    const qint32 nFiles = FindProgramFiles(nGroup);
    ControlArray<SSPanel> &panels = GroupControls(nGroup).panels;
    Frame &frame = GroupControls(nGroup).frame;
    // Panels are made for one page only. With 100 files, elements 1 to 63 are added; with 5 files,
    // elements 1 to 5. Elements that already exist are kept and none are removed, and ShowPage
    // hides the ones it does not use.
    const qint32 nPanels = std::min(nFiles, ProgramPanelLayout::PanelsPerPage);
    for (qint16 index = 1; index <= nPanels; ++index) {
        if (panels.Exists(index))
            continue;
        SSPanel &panel = panels.Add(&frame, index);
        panel.Font() = panels[0].Font();
        panel.setVisible(false);
    }
    // 63 files make one page and hide the paging controls; 64 make two pages and show them.
    const bool paged = ProgramPanelLayout::PageCount(nFiles) > 1;
    SScmdPreviousPage[nGroup].setVisible(paged);
    SScmdNextPage[nGroup].setVisible(paged);
    lblPage[nGroup].setVisible(paged);
    ShowPage(nGroup, 0);
}

void frmDiagnostics::ShowPage(qint16 nGroup, qint32 nPage)
{
    const QStringList &files = m_sProgramFiles.at(nGroup);
    const qint32 nFiles = static_cast<qint32>(files.size());
    const qint32 nPages = ProgramPanelLayout::PageCount(nFiles);
    ControlArray<SSPanel> &panels = GroupControls(nGroup).panels;
    m_nPage.at(nGroup) = nPage;
    // Every element is hidden first, so elements beyond a short page's count stay hidden.
    for (SSPanel &panel : panels)
        panel.setVisible(false);
    // Index in files of this page's first program: 0 for page 0, 63 for page 1.
    const qint32 first = nPage * ProgramPanelLayout::PanelsPerPage;
    for (const ProgramPanelLayout::PanelPlace &place :
         ProgramPanelLayout::LayOutPage(ProgramPanelLayout::ProgramsOnPage(nFiles, nPage))) {
        SSPanel &panel = panels[place.nIndex];
        // Elements count from 1, hence the -1: on page 1, element 1 shows files[63].
        panel.setCaption(ServiceFiles::ProgramName(files.at(first + place.nIndex - 1)));
        panel.Move(place.dLeft, place.dTop, ProgramPanelLayout::PanelWidth,
                   ProgramPanelLayout::PanelHeight);
        panel.setVisible(true);
    }
    lblPage[nGroup].setCaption(
        SessionStringTable().GetString(PageText).arg(nPage + 1).arg(std::max(nPages, 1)));
    // With 100 files there are 2 pages. On page 0 only Next is enabled; on page 1 only Previous
    // is.
    SScmdPreviousPage[nGroup].setEnabled(nPage > 0);
    SScmdNextPage[nGroup].setEnabled(nPage + 1 < nPages);
}

void frmDiagnostics::SScmdPreviousPage_Click(qint16 Index)
{
    try {
        // The page is clamped at 0, so clicking Previous on the first page redraws that page. The
        // choice is cleared after the redraw because the elements now show other programs.
        ShowPage(Index, std::max(m_nPage.at(Index) - 1, 0));
        ResetProgramPanels(Index);
    } catch (const ComError &error) {
        Report(error);
    }
}

void frmDiagnostics::SScmdNextPage_Click(qint16 Index)
{
    try {
        const qint32 nPages =
            ProgramPanelLayout::PageCount(static_cast<qint32>(m_sProgramFiles.at(Index).size()));
        // The step is capped at the last page. The max with 0 keeps the page at 0 when the group
        // has no files.
        ShowPage(Index, std::min(m_nPage.at(Index) + 1, std::max(nPages - 1, 0)));
        ResetProgramPanels(Index);
    } catch (const ComError &error) {
        Report(error);
    }
}

void frmDiagnostics::SSpnlCommonPrograms_Click(qint16 Index)
{
    ChooseProgram(MessageFileState::CommonGroup, Index);
}

void frmDiagnostics::SSpnlDiagPrograms_Click(qint16 Index)
{
    ChooseProgram(MessageFileState::DiagnosticsGroup, Index);
}

void frmDiagnostics::SSpnlSysConfigPrograms_Click(qint16 Index)
{
    ChooseProgram(MessageFileState::SysConfigGroup, Index);
}

// The description comes first: a list that cannot describe the program chooses nothing.
void frmDiagnostics::ChooseProgram(qint16 nGroup, qint16 Index)
{
    try {
        const Group group = GroupControls(nGroup);
        const QString program = group.panels[Index].Caption();
        const std::optional<QString> description = ServiceLists::DescriptionOf(
            nGroup == MessageFileState::SysConfigGroup ? m_vCfgPrograms : m_vHexPrograms, program);
        group.description.setCaption(
            description.value_or(SessionStringTable().GetString(NoDescriptionText)));
        // The choice is recorded only once the description is shown. A ComError raised earlier
        // leaves the previous choice and the buttons as they were.
        m_nSelectedProgram = Index;
        group.run.setEnabled(true);
        group.view.setEnabled(IsViewable(program));
        // Only the clicked element is marked chosen.
        for (SSPanel &panel : group.panels)
            panel.ShowChosen(panel.Index() == Index);
    } catch (const ComError &error) {
        Report(error);
    }
}

bool frmDiagnostics::IsViewable(const QString &sProgram) const
{
    return ServiceLists::IsViewable(m_sViewPrograms, sProgram);
}
