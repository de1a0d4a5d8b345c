#pragma once

#include <QWidget>

// The title bar the layer draws itself across the top of a form that has a caption but no
// control box: the caption on the title bar's colour, and nothing else. A window manager asked
// for a title bar adds buttons of its own (close, minimise, maximise) that such a form does not
// have, so these forms are framed by none. Dragging the bar moves the window where a window
// manager can move it.
class TitleBar : public QWidget
{
    Q_OBJECT

public:
    explicit TitleBar(QWidget *parent);

    void setCaption(const QString &caption);
    QString caption() const { return m_caption; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QString m_caption;
};
