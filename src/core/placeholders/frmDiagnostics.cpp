/*
 * Reuses the base load, then replaces the below-toolbar placement with the full screen. Close
 * unloads every open form, this one included, before showing the start-up screen.
 */
#include "core/placeholders/frmDiagnostics.h"

#include "core/frmStartup.h"
#include "platform/controls/DefaultInstance.h"

void frmDiagnostics::Form_Load()
{
    PlaceholderScreen::Form_Load();
    PlaceFullScreen();
}

void frmDiagnostics::SScmdClose_Click()
{
    try {
        for (Form *form : Forms())
            form->Unload();
        DefaultInstance<frmStartup>().Show();
    } catch (const ComError &error) {
        ReportFailure(error, QStringLiteral("SScmdClose_Click"));
    }
}
