#pragma once

// Makes the reports folder of the settings (PATH_TO_REPORT_OUTPUT) the folder of every PDF
// printout, as at start-up, so a folder changed in the settings holds the next printout.
void UseReportFolderOfSettings();
