#pragma once

#include <QtGlobal>

class CheckBox;
class TextBox;

// What the kinds' panels of the worklist entry screen do alike with their boxes.

// The number a cup or dilution box holds, as the record objects take it; 0 for none.
qint16 BoxNumber(const TextBox &txtBox);

// A new entry's dilution: the tick open and cleared, the dilution back at 1.
void ResetDilution(CheckBox &chkDilution, TextBox &txtDilution);
