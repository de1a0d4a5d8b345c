#pragma once

#include <QtGlobal>

// Which message file the instrument holds, as far as the service mode's runs need to know.
// The system-configuration programs run with the message file of MESG_FILE; the common and
// diagnostics programs with the standard one of MESS_FILE, which is owed back once a
// system-configuration program has run.
//
//   0  nothing is owed; a system-configuration run sends MESG_FILE's file first
//   1  a program was run since its group was chosen
//   2  the standard message file is owed: the next common or diagnostics run sends it first
//
// The owed standard file stays owed across every change of group until a run sends it, so
// that no way of moving between the groups leaves the instrument with the wrong file.
class MessageFileState
{
public:
    static constexpr qint16 CommonGroup = 0;
    static constexpr qint16 DiagnosticsGroup = 1;
    static constexpr qint16 SysConfigGroup = 2;

    static constexpr qint16 NothingOwed = 0;
    static constexpr qint16 ProgramRun = 1;
    static constexpr qint16 StandardOwed = 2;

    qint16 Value() const { return m_nState; }

    // Another group is shown; the group shown so far was nFrom.
    void GroupChosen(qint16 nFrom, qint16 nTo);
    // Whether a run in the group sends its message file before its program.
    bool RunSendsMessageFile(qint16 nGroup) const;
    // A run sent its command.
    void RunDone() { m_nState = ProgramRun; }
    // Whether Close, with the group shown, sends the standard message file back.
    bool CloseRestores(qint16 nGroup) const;
    void Reset() { m_nState = NothingOwed; }

private:
    qint16 m_nState = NothingOwed;
};
