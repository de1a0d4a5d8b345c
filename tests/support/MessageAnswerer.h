#pragma once

#include <QString>
#include <QTimer>
#include <QtGlobal>

// Answers the next modal message box the program shows, as the operator would, and remembers
// what it said. Without a box it answers nothing.
class MessageAnswerer
{
public:
    explicit MessageAnswerer(qint32 nAnswer);

    bool Asked() const { return m_asked; }
    QString Message() const { return m_message; }

private:
    void answerIfShown();

    qint32 m_answer;
    bool m_asked = false;
    QString m_message;
    QTimer m_poll;
};
