#pragma once

class Form;

// Prints the screen as it stands, as a picture on a landscape page, and tells the operator
// where the printout went when it became a PDF file. The printer is in portrait again
// afterwards, also when the print fails; the failure goes on to the caller.
void PrintScreenLandscape(Form &form);
