#pragma once

#include <QString>

struct RegistrySetting;

// The programs the start-up screen and the toolbar start: the event viewer and the QC graph
// program, named by the settings and started with argument lists, never through a shell.
namespace OtherPrograms {

// Tells the operator the settings name no program for the function asked for, naming the
// setting that would.
QString NoProgramText(const RegistrySetting &setting);

// Starts the event viewer afresh (its process is not kept). False when the settings name no
// program; a program that cannot be started raises error 53.
bool StartEventViewer();

// Brings the QC graph program forward when its process id is kept (error 5 when that program
// no longer runs; the id stays kept), otherwise starts it with the argument "False" and keeps
// its process id in g_lQCGraphProcessID and QCGRAPH_PROCESSID. False when the settings name no
// program; a program that cannot be started raises error 53 and keeps no id.
bool StartOrActivateQCGraphs();

// Ends the QC graph program whose process id is kept, and keeps none.
void TerminateQCGraphs();

} // namespace OtherPrograms
