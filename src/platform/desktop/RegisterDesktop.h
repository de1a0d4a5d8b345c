#pragma once

// Registers the outside components that open windows or print: the report manager, the
// report renderer and the export program.
void RegisterDesktopComponents();
