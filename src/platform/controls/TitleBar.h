#pragma once

#include <QWidget>

class QAbstractButton;

// The title bar the layer draws itself across the top of a form with a caption or a control box:
// the caption on the title bar's colour and, for a control box, a close box, which closes the
// window as the window manager's close does. A window manager asked for a title bar adds buttons
// of its own (minimise, maximise) that no form has, so the forms are framed by none. Dragging the
// bar moves the window where a window manager can move it.
class TitleBar : public QWidget
{
    Q_OBJECT

public:
    explicit TitleBar(QWidget *parent);

    void setCaption(const QString &caption);
    QString caption() const { return m_caption; }
    void setCloseBox(bool shown);
    // The close box; hidden when the form has no control box.
    QAbstractButton *closeBox() const { return m_closeBox; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_caption;
    QAbstractButton *m_closeBox;
};
