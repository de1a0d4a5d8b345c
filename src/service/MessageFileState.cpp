/*
 * Moves the owed-message-file state on a change of group and answers the run and Close questions
 * from it.
 */
#include "service/MessageFileState.h"

void MessageFileState::GroupChosen(qint16 nFrom, qint16 nTo)
{
    if (nFrom == nTo || m_nState == StandardOwed)
        return;
    // Leaving the system-configuration group after a run there makes the standard file owed; any
    // other change clears the run.
    m_nState = nFrom == SysConfigGroup && m_nState == ProgramRun ? StandardOwed : NothingOwed;
}

bool MessageFileState::RunSendsMessageFile(qint16 nGroup) const
{
    return nGroup == SysConfigGroup ? m_nState == NothingOwed : m_nState == StandardOwed;
}

bool MessageFileState::CloseRestores(qint16 nGroup) const
{
    return nGroup == SysConfigGroup && m_nState == ProgramRun;
}
