/*
 * Prints a screenshot of the form's window on a landscape page. The job title is set to the form's
 * name. A guard object sets the orientation on entry and resets it on exit. The PDF path is read
 * before the guard's scope closes, and the operator is told only after the printer is back in
 * portrait.
 */
#include "dialogs/ScreenPrint.h"

#include "dialogs/PrintoutPlace.h"
#include "platform/controls/ControlWidgets.h"
#include "platform/controls/Form.h"
#include "platform/controls/Printer.h"

#include <QWidget>

namespace {

// Puts the printer back in portrait however the print ends.
class LandscapePrint
{
public:
    // The switch to landscape is made here so that the destructor's reset pairs with it, even when
    // a print step throws.
    explicit LandscapePrint(Printer &printer) : m_printer(printer)
    {
        m_printer.setOrientation(Printer::Landscape);
    }
    ~LandscapePrint() { m_printer.setOrientation(Printer::Portrait); }
    LandscapePrint(const LandscapePrint &) = delete;
    LandscapePrint &operator=(const LandscapePrint &) = delete;

private:
    Printer &m_printer;
};

} // namespace

void PrintScreenLandscape(Form &form)
{
    Printer printer;
    QString sPdfFile;
    {
        LandscapePrint landscape(printer);
        printer.setJobTitle(form.Name());
        printer.PrintImage(WindowOf(form)->grab().toImage());
        printer.EndDoc();
        // Read after EndDoc. An empty path means the page went to a printer.
        sPdfFile = printer.LastOutputPath();
    }
    ShowPrintoutPlace(sPdfFile);
}
