#pragma once

#include <QString>
#include <QtGlobal>

// The offscreen platform cannot stack windows and warns at every raise; a test that shows
// screens drops those warnings while it runs and keeps every other message.
class RaiseWarningsDropped
{
public:
    RaiseWarningsDropped() { s_previous = qInstallMessageHandler(&Handle); }
    ~RaiseWarningsDropped() { qInstallMessageHandler(s_previous); }
    RaiseWarningsDropped(const RaiseWarningsDropped &) = delete;
    RaiseWarningsDropped &operator=(const RaiseWarningsDropped &) = delete;

private:
    static void Handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (text == QLatin1String("This plugin does not support raise()"))
            return;
        if (s_previous)
            s_previous(type, context, text);
    }

    static inline QtMessageHandler s_previous = nullptr;
};
