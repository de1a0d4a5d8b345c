#pragma once

#include "platform/controls/Control.h"

class QCheckBox;

// A check box. Value is vbUnchecked, vbChecked or vbGrayed; every change of Value, by the
// operator or by the program, runs Click.
class CheckBox : public Control
{
    Q_OBJECT

public:
    CheckBox(ControlContainer *container, const QString &name, qint16 index = -1);

    ControlKind Kind() const override { return ControlKind::CheckBox; }

    QString Caption() const;
    void setCaption(const QString &caption);
    qint16 Value() const;
    void setValue(qint16 value);
    // vbLeftJustify puts the box left of the caption, vbRightJustify right of it.
    qint16 Alignment() const { return m_alignment; }
    void setAlignment(qint16 alignment);

protected:
    bool canTakeFocus() const override { return true; }
    void applyColors() override { applyChoiceColors(); }

private:
    QCheckBox *m_box;
    qint16 m_alignment = vbLeftJustify;
};
