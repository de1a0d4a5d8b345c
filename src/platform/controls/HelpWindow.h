#pragma once

#include <QWidget>

class QPushButton;
class QTextBrowser;

// The window the help pages are read in: the page, and a Close button under it. Escape and
// Ctrl+W close it as the button does, so it can be closed without a window manager too.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    HelpWindow();

    QTextBrowser *browser() const { return m_browser; }
    QPushButton *closeButton() const { return m_close; }
    void setCloseCaption(const QString &caption);
    // Shows the window beside `asker` on the desktop's free area, above it when the asker
    // stays above other windows.
    void showBeside(const QWidget &asker, bool askerOnTop);

private:
    QTextBrowser *m_browser;
    QPushButton *m_close;
};
