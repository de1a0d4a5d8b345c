/*
 * The constructor starts a 5 ms timer. Each tick scans the open forms for a visible frmMessage and
 * presses its visible button whose tag equals the answer, keeping the box's title. The timer stops
 * at that first press, so only one box is answered. Like any QTimer, it fires only while an event
 * loop runs, such as the one a modal box runs.
 */
#include "support/MessageAnswerer.h"

#include "dialogs/frmMessage.h"

MessageAnswerer::MessageAnswerer(qint32 nAnswer) : m_answer(nAnswer)
{
    m_poll.setInterval(5);
    QObject::connect(&m_poll, &QTimer::timeout, [this] { answerIfShown(); });
    m_poll.start();
}

void MessageAnswerer::answerIfShown()
{
    for (Form *form : Forms()) {
        auto *box = qobject_cast<frmMessage *>(form);
        if (!box || !box->Visible())
            continue;
        for (qint16 i = 0; i < box->SScmdAction.Count(); ++i) {
            SSCommand &button = box->SScmdAction[i];
            // Hidden buttons are skipped even when their tag matches, so an answer the box does
            // not offer presses nothing.
            if (button.Visible() && button.Tag().toInt() == m_answer) {
                m_poll.stop();
                m_asked = true;
                m_message = box->lblTitle.Caption();
                button.setValue(true);
                return;
            }
        }
    }
}
