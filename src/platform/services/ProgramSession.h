/*
 * Holds the session's run mode and user ID in memory. The mode starts as NoSession and the user ID
 * starts empty.
 */
#pragma once

#include "components/Session.h"

class ProgramSession : public Session
{
public:
    qint32 Mode() const override { return m_mode; }
    void SetMode(qint32 nMode) override;
    QString UserID() const override { return m_userID; }
    void SetUserID(const QString &sUserID) override { m_userID = sUserID; }

private:
    qint32 m_mode = NoSession;
    QString m_userID;
};
