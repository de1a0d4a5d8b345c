#pragma once

#include <QLocale>
#include <QWidget>
#include <QtGlobal>

class QDialogButtonBox;

// The window of a date or time picker: the picking widget above an OK and a Cancel button.
// OK raises accepted, Cancel and Escape cancelled.
class PickerPanel : public QWidget
{
    Q_OBJECT

public:
    PickerPanel(QWidget *parent, QWidget *content);

    // The panel's font, which grows with the display, reaches every part of the picker, so its
    // header and buttons grow with its content.
    void spreadFont();

signals:
    void accepted();
    void cancelled();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QDialogButtonBox *m_buttons;
    QSize m_designIconSize;
    QSize m_designButtonSize;
};

// The locale of a Windows locale id as the screens pass them (1033 English, 1036 French, 1031
// German, 1040 Italian, 2070 Portuguese, 1034 Spanish, 1045 Polish, 1055 Turkish, 2052
// Simplified Chinese, 1049 Russian); English for any other id.
QLocale LocaleOfLocaleID(qint32 lLocaleID);
