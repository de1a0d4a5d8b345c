#pragma once

#include "platform/controls/Colors.h"
#include "platform/controls/Control.h"
#include "platform/controls/ControlBase.h"
#include "platform/controls/Form.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSPanel.h"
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

// A control's tag (also the key of its picture) and help context.
struct ControlDesign
{
    const char *sName;
    qint16 nIndex;
    const char *sTag;
    qint32 lHelpContext;
};

// Gives every control of the table its tag and help context.
template <std::size_t N> void ApplyTagsAndHelp(Form &form, const ControlDesign (&designs)[N])
{
    for (ControlBase *base : form.Controls()) {
        auto *control = qobject_cast<Control *>(base);
        const ControlDesign *design = DesignRowOf(designs, *base);
        if (!control || !design)
            continue;
        base->setTag(QString::fromLatin1(design->sTag));
        control->setHelpContextID(design->lHelpContext);
    }
}

// A control's caption by the number of its text.
struct CaptionText
{
    const char *sName;
    qint16 nIndex;
    qint32 lText;
};

class ImageList;

// Every 3-D command button of the form with a Tag shows the picture stored under that key.
void ShowButtonPictures(Form &form, const ImageList &pictures);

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

// A command button and the key of its picture, which is also its Tag.
struct ButtonPicture
{
    const char *sName;
    const char *sKey;
};

// Tags every button of the table with its key and puts the picture of each key, the file
// "<sFolder>/<key>.png" of the pictures, into the image list.
template <std::size_t N>
void TagButtonPictures(Form &form, const ButtonPicture (&pictures)[N], ImageList &images,
                       const char *sFolder)
{
    for (const ButtonPicture &picture : pictures) {
        const QString sKey = QString::fromLatin1(picture.sKey);
        images.Add(sKey, QStringLiteral("%1/%2.png").arg(QLatin1String(sFolder), sKey));
        for (ControlBase *control : form.Controls()) {
            if (control->Name() == QLatin1String(picture.sName))
                control->setTag(sKey);
        }
    }
}

inline void SetDesignFont(StdFont &font, const char *sName, double dSize, bool bBold = true)
{
    font.setName(QString::fromLatin1(sName));
    font.setSize(dSize);
    font.setBold(bBold);
}

// A main screen's frame: a fixed dialog without a control box, every control of the table at
// its place.
template <std::size_t N> void PlaceControls(Form &form, const ControlPlace (&places)[N])
{
    form.setBorderStyle(vbFixedDialog);
    form.setControlBox(false);
    for (ControlBase *base : form.Controls()) {
        if (auto *control = qobject_cast<Control *>(base))
            if (const ControlPlace *place = DesignRowOf(places, *control))
                control->Move(place->dLeft, place->dTop, place->dWidth, place->dHeight);
    }
}

// What the main screens share: a fixed dialog without a control box, every control at its place
// in Arial 12 bold, labels and frame captions in the caption colour, labels transparent, and
// command buttons that do not run the check of the box the operator leaves.
template <std::size_t N>
void ApplyScreenDesign(Form &form, const ControlPlace (&places)[N], OleColor captionColor)
{
    PlaceControls(form, places);
    for (ControlBase *base : form.Controls()) {
        auto *control = qobject_cast<Control *>(base);
        if (!control)
            continue;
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
