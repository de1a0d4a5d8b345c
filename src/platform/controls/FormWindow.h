#pragma once

#include <QWidget>

class Form;
class QMenuBar;
class TitleBar;

// The top-level window of a form: the title bar the layer draws (for a form with a caption and
// no control box), an optional menu bar below it and the client area below both, in which the
// form's controls live. What the window manager does to the window (a close, a minimise, a
// maximise) goes to the form, which answers it.
class FormWindow : public QWidget
{
public:
    explicit FormWindow(Form &form);

    QWidget *client() const { return m_client; }
    QMenuBar *menuBar();
    bool hasMenuBar() const;
    void setMenuBarVisible(bool visible);
    // Pixels taken by the visible menu bar.
    int menuBarHeight() const;
    // Shows the caption, and the close box when asked, on a title bar of the layer's own, or
    // hides that bar.
    void setDrawnTitleBar(bool drawn, const QString &caption, bool closeBox);
    bool hasDrawnTitleBar() const;
    // Pixels taken by the title bar the layer draws.
    int drawnTitleBarHeight() const;
    // Places the title bar, the menu bar and the client area in the window's size.
    void layoutClient();
    // Shows the window asking the window manager not to give it the keyboard.
    void showWithoutKeyboard();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    bool ownsKeys() const;

    Form &m_form;
    QWidget *m_client;
    QMenuBar *m_menuBar = nullptr;
    TitleBar *m_titleBar = nullptr;
};
