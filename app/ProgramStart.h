#pragma once

// Everything between QApplication and the event loop: the platform components, the settings,
// the database and the first screen. False when the program cannot start; the operator has then
// been told why.
bool StartProgram();
