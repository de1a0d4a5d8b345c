#include "HiddenLine.h"

#include <csignal>
#include <iostream>
#include <iterator>
#include <termios.h>
#include <unistd.h>

namespace {

// What a signal handler may touch: the terminal settings to put back.
termios s_shown{};

const int EndingSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};

extern "C" void RestoreAndEnd(int signalNumber)
{
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &s_shown);
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

// Echo off for as long as it lives; the signals that end the program put it back first.
class HiddenInput
{
public:
    explicit HiddenInput(const termios &shown)
    {
        s_shown = shown;
        struct sigaction action
        {};
        action.sa_handler = &RestoreAndEnd;
        sigemptyset(&action.sa_mask);
        // A signal the caller has the program ignore stays ignored.
        for (int index = 0; index < SignalCount; ++index) {
            sigaction(EndingSignals[index], nullptr, &m_previous[index]);
            if (m_previous[index].sa_handler != SIG_IGN)
                sigaction(EndingSignals[index], &action, nullptr);
        }
        termios hidden = shown;
        hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden);
    }
    ~HiddenInput()
    {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &s_shown);
        for (int index = 0; index < SignalCount; ++index)
            sigaction(EndingSignals[index], &m_previous[index], nullptr);
    }
    HiddenInput(const HiddenInput &) = delete;
    HiddenInput &operator=(const HiddenInput &) = delete;

private:
    static constexpr int SignalCount = std::size(EndingSignals);
    struct sigaction m_previous[SignalCount]
    {};
};

} // namespace

std::string ReadHiddenLine(const char *prompt)
{
    std::string line;
    termios shown{};
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &shown) != 0) {
        std::cerr << prompt << std::flush;
        std::getline(std::cin, line);
        return line;
    }
    {
        // Hidden before the prompt shows, so nothing typed at once is echoed.
        const HiddenInput hidden(shown);
        std::cerr << prompt << std::flush;
        std::getline(std::cin, line);
    }
    std::cerr << '\n';
    return line;
}
