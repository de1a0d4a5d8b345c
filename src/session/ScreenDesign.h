#pragma once

#include "platform/controls/Colors.h"
#include "platform/controls/Control.h"
#include "platform/controls/ControlBase.h"
#include "platform/controls/Form.h"
#include "platform/controls/Label.h"
#include "platform/controls/StdFont.h"

#include <QLatin1String>
#include <QString>
#include <cstddef>

// The tables a screen's design is written in: where each control sits, the fonts and the
// captions.

// A control's place in twips, relative to its container; nIndex -1 for a control that is not
// in an array.
struct ControlPlace
{
    const char *sName;
    qint16 nIndex;
    double dLeft;
    double dTop;
    double dWidth;
    double dHeight;
};

// The row of a design table (rows with sName and nIndex) that names the control.
template <typename Row, std::size_t N>
const Row *DesignRowOf(const Row (&rows)[N], const ControlBase &control)
{
    for (const Row &row : rows)
        if (control.Name() == QLatin1String(row.sName) && control.Index() == row.nIndex)
            return &row;
    return nullptr;
}

// A control's caption by the number of its text.
struct CaptionText
{
    const char *sName;
    qint16 nIndex;
    qint32 lText;
};

// Sets the caption of a label, frame, check box, option button, command button or panel; other
// controls have none.
void SetControlCaption(ControlBase &control, const QString &sCaption);

// Gives every control of the table its caption, the text looked up by `text` (a text number to
// the text in the session's language).
template <std::size_t N, typename TextOf>
void ApplyCaptions(Form &form, const CaptionText (&captions)[N], TextOf &&text)
{
    for (ControlBase *control : form.Controls()) {
        if (const CaptionText *caption = DesignRowOf(captions, *control))
            SetControlCaption(*control, text(caption->lText));
    }
}

inline void SetDesignFont(StdFont &font, const char *sName, double dSize, bool bBold = true)
{
    font.setName(QString::fromLatin1(sName));
    font.setSize(dSize);
    font.setBold(bBold);
}

// What the main screens share: a fixed dialog without a control box, every control at its place
// in Arial 12 bold, labels and frame captions in the caption colour, labels transparent, and
// command buttons that do not run the check of the box the operator leaves.
template <std::size_t N>
void ApplyScreenDesign(Form &form, const ControlPlace (&places)[N], OleColor captionColor)
{
    form.setBorderStyle(vbFixedDialog);
    form.setControlBox(false);
    for (ControlBase *base : form.Controls()) {
        auto *control = qobject_cast<Control *>(base);
        if (!control)
            continue;
        if (const ControlPlace *place = DesignRowOf(places, *control))
            control->Move(place->dLeft, place->dTop, place->dWidth, place->dHeight);
        if (control->HasFont())
            SetDesignFont(control->Font(), "Arial", 12);
        if (base->Kind() == ControlKind::Label || base->Kind() == ControlKind::Frame)
            control->setForeColor(captionColor);
        // Captions stand on the screen's own colour, which changes with the mode.
        if (auto *label = qobject_cast<Label *>(control))
            label->setBackStyle(vbTransparent);
        if (base->Kind() == ControlKind::SSCommand)
            control->setCausesValidation(false);
    }
}
