#pragma once

#include <QString>
#include <QtGlobal>

// While it lives, drops what the offscreen platform says every time a screen test raises a window
// or opens a list: it cannot stack windows nor grab the keyboard. Everything else goes on to the
// handler installed before.
class QuietOffscreenWarnings
{
public:
    QuietOffscreenWarnings() { s_previous = qInstallMessageHandler(&filter); }
    ~QuietOffscreenWarnings() { qInstallMessageHandler(s_previous); }
    QuietOffscreenWarnings(const QuietOffscreenWarnings &) = delete;
    QuietOffscreenWarnings &operator=(const QuietOffscreenWarnings &) = delete;

private:
    static void filter(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (text == QLatin1String("This plugin does not support raise()") ||
            text == QLatin1String("This plugin does not support grabbing the keyboard"))
            return;
        if (s_previous)
            s_previous(type, context, text);
    }

    static inline QtMessageHandler s_previous = nullptr;
};
