#pragma once

#include <QWidget>

class Form;
class QMenuBar;

// The top-level window of a form: an optional menu bar across the top and the client area
// below it, in which the form's controls live.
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
    // Places the menu bar and the client area in the window's size.
    void layoutClient();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    bool ownsKeys() const;

    Form &m_form;
    QWidget *m_client;
    QMenuBar *m_menuBar = nullptr;
};
