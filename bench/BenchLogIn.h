#pragma once

// The operator's log-in as the benchmarks drive it: from the start-up screen, through the log-in
// box, to the home screen, and when a form's window is shown.

#include "core/frmLogin.h"
#include "core/frmStartup.h"
#include "platform/controls/ControlWidgets.h"
#include "platform/controls/DefaultInstance.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>

namespace BenchLogIn {

inline const QString UserID = QStringLiteral("BENCH");
inline const QString Password = QStringLiteral("bench-password");

// Notes when the window of the named form is shown.
class ShownWatcher : public QObject
{
public:
    explicit ShownWatcher(QString formName) : m_formName(std::move(formName))
    {
        qApp->installEventFilter(this);
    }
    ~ShownWatcher() override { qApp->removeEventFilter(this); }

    void start()
    {
        m_shownAfterNs = -1;
        m_timer.start();
    }
    double seconds() const { return m_shownAfterNs / 1e9; }
    bool shown() const { return m_shownAfterNs >= 0; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && m_shownAfterNs < 0) {
            for (const Form *form : Forms()) {
                if (form->Name() == m_formName && WindowOf(*form) == watched)
                    m_shownAfterNs = m_timer.nsecsElapsed();
            }
        }
        return false;
    }

private:
    QString m_formName;
    QElapsedTimer m_timer;
    qint64 m_shownAfterNs = -1;
};

inline frmLogin *OpenLogin()
{
    for (Form *form : Forms()) {
        if (auto *box = qobject_cast<frmLogin *>(form); box && box->Visible())
            return box;
    }
    return nullptr;
}

// From the start-up screen to a filled-in log-in box in standard mode; returns its OK button.
inline SSCommand &PrepareLogin()
{
    frmStartup &startup = DefaultInstance<frmStartup>();
    startup.Show();
    startup.SScmdMain[frmStartup::RunStandard].setValue(true);
    frmLogin *box = OpenLogin();
    box->txtUserID.setText(UserID);
    box->txtPassword.setText(Password);
    return box->SScmdAction[0];
}

} // namespace BenchLogIn
