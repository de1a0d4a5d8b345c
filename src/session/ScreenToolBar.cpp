/*
 * SessionToolBar gives the toolbar returned by the function last passed to
 * SetSessionToolBarSource. While that function is nullptr, it gives a static toolbar of zero
 * height whose calls do nothing. The source is called again on every request.
 */
#include "session/ScreenToolBar.h"

namespace {

class NoToolBar final : public ScreenToolBar
{
public:
    double Height() override { return 0; }
    void SetHelpContext(qint32) override {}
    qint32 HelpContext() override { return 0; }
    void PopupHelp(Form &, qint32) override {}
    void ShowHome() override {}
    void ResetButtons() override {}
    void EnableEjectUSB(bool) override {}
    void EjectUSB() override {}
};

ScreenToolBar &(*s_source)() = nullptr;

} // namespace

ScreenToolBar &SessionToolBar()
{
    static NoToolBar none;
    return s_source ? s_source() : none;
}

void SetSessionToolBarSource(ScreenToolBar &(*source)())
{
    s_source = source;
}
