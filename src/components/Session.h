#pragma once

#include <QString>
#include <QtGlobal>

// The state of the working session: one object per program, so every `New<Session>()` hands
// out the same one.
class Session
{
public:
    static constexpr qint32 NoSession = 0;
    static constexpr qint32 StandardMode = 1;
    static constexpr qint32 KestrinMode = 2;

    virtual ~Session() = default;
    virtual qint32 Mode() const = 0;
    // Raises a ComError for a mode other than the three above and keeps the old one.
    virtual void SetMode(qint32 nMode) = 0;
    virtual QString UserID() const = 0;
    virtual void SetUserID(const QString &sUserID) = 0;
};
