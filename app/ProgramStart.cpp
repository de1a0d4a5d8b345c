#include "ProgramStart.h"

#include "components/ComponentRegistry.h"
#include "components/Registry.h"
#include "platform/RegisterPlatform.h"
#include "platform/controls/Form.h"

#include <QMessageBox>

namespace {

void ShowStartError(const QString &text)
{
    QMessageBox::critical(nullptr, QStringLiteral("TESSARYN"), text);
}

class frmStartup final : public Form
{
public:
    frmStartup() : Form(QStringLiteral("frmStartup")) {}
};

} // namespace

bool StartProgram()
{
    RegisterPlatformComponents();

    // Unreadable settings: the defaults are in memory and the file is left alone.
    const QString settingsProblem = New<Registry>()->LastError();
    if (!settingsProblem.isEmpty())
        ShowStartError(settingsProblem);

    const QString databaseProblem = OpenDatabaseFromSettings();
    if (!databaseProblem.isEmpty()) {
        ShowStartError(databaseProblem);
        return false;
    }

    auto *startup = new frmStartup;
    startup->Show();
    return true;
}
