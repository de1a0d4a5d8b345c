#pragma once

#include <QtGlobal>

class CheckBox;
class TextBox;

// What the kinds' panels of the worklist entry screen hold and do alike.

// The number a cup or dilution box holds, as the record objects take it; 0 for none.
qint16 BoxNumber(const TextBox &txtBox);

// A kind's cup box with its dilution tick and box (patients, controls and verifiers).
struct CupAndDilutionBoxes
{
    TextBox &cupNum;
    CheckBox &dilutionTick;
    TextBox &dilution;

    // An entry's cup (none for 0) and dilution.
    void Show(qint16 nCup, qint16 nDilution) const;
    // A new entry's dilution: the tick open and cleared, the dilution back at 1.
    void ResetDilution() const;
};
