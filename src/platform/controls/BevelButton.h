#pragma once

#include <QAbstractButton>

class SSCommand;

// The widget of a 3-D command button: drawn from the button's colours, bevel and picture.
class BevelButton : public QAbstractButton
{
public:
    BevelButton(QWidget *parent, const SSCommand &command);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const SSCommand &m_command;
};
