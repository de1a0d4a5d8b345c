#pragma once

// Presses Tab for the operator: the focus moves on from the control that holds it as if Tab had
// been typed, once the key is handled with the other waiting input (a key-down only, as the
// keyboard would send it).
void PressTabKey();
