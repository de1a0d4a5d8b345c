#pragma once

#include <QString>
#include <QtGlobal>

// Work pending at the start of a session (kind 1), offered to the operator. Perform returns
// the PDF file of the printout the work made, with its folder, or "" when it printed on a
// printer or printed nothing.
class SessionStartCheck
{
public:
    virtual ~SessionStartCheck() = default;
    virtual bool CheckPending(qint32 lKind) = 0;
    virtual QString Perform(qint32 lKind) = 0;
};

// Work pending at the end of a session (kinds 1, 0 and 2), asked at log-off and mode switch.
// Perform returns the PDF file of its printout as the start check's does.
class SessionEndCheck
{
public:
    // What the errors behind kind 0 were at worst, so its question says what was reported.
    enum Reported : qint32 { NothingReported = 0, Notes = 1, Warnings = 2, Errors = 3 };

    virtual ~SessionEndCheck() = default;
    virtual bool CheckPending(qint32 lKind) = 0;
    virtual QString Perform(qint32 lKind) = 0;
    virtual Reported GravestReported() = 0;
    // The worklist entries on the instrument behind kind 2, so its question says how many.
    virtual qint32 EntriesInProcess() = 0;
};
