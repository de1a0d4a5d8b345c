/*
 * Sets up the about box's layout and fonts when it is built and fills its texts on load. The texts
 * come from the dialog texts plus the software version read at startup. Form_Load reports a
 * failure itself. GetStrings adds its trail and passes the failure on. Close only hides the box.
 */
#include "core/frmAbout.h"

#include "components/ComError.h"
#include "core/modMain.h"
#include "dialogs/DialogTexts.h"

namespace {

constexpr qint32 AboutText = 1392;
constexpr qint32 ProgramNameText = 1408;
constexpr qint32 VersionText = 1393;
constexpr qint32 CopyrightText = 1394;
constexpr qint32 LegalText = 1395;
constexpr qint32 LegalMoreText = 1396;
constexpr qint32 CloseText = 112;

void UseDialogFont(Control &control)
{
    // The same name and size go to each of the four controls through the loop in the constructor.
    control.Font().setName(QStringLiteral("MS Sans Serif"));
    control.Font().setSize(9.75);
}

} // namespace

frmAbout::frmAbout()
    : Form(QStringLiteral("frmAbout")), lblVersion(this, QStringLiteral("lblVersion")),
      lblCopyright(this, QStringLiteral("lblCopyright")),
      lblLegalInfo(this, QStringLiteral("lblLegalInfo")), cmdClose(this, QStringLiteral("cmdClose"))
{
    setBorderStyle(vbFixedSingle);
    setControlBox(true);
    setStartUpPosition(vbStartUpScreen);
    setCaption(QStringLiteral("About"));
    Move(0, 0, 6180, 5580);
    lblVersion.Move(240, 240, 5775, 495);
    lblCopyright.Move(240, 960, 5655, 495);
    lblLegalInfo.Move(240, 1680, 5655, 2535);
    lblLegalInfo.setWordWrap(true);
    cmdClose.Move(1920, 4440, 1935, 615);
    for (Control *control :
         std::initializer_list<Control *>{&lblVersion, &lblCopyright, &lblLegalInfo, &cmdClose})
        UseDialogFont(*control);
    connect(&cmdClose, &Control::Click, this, &frmAbout::cmdClose_Click);
}

void frmAbout::Form_Load()
{
    try {
        GetStrings();
        SetFontCharset(*this);
    } catch (const ComError &error) {
        // Reported here and not thrown, so a text that fails to load leaves the box open with
        // whatever was set.
        ReportError(error.number(),
                    ScreenTrail(error.source(), Name(), QStringLiteral("Form_Load")),
                    error.description());
    }
}

void frmAbout::GetStrings()
{
    try {
        // Two texts joined by a space, the about word and then the program name.
        setCaption(DialogText(AboutText) + QLatin1Char(' ') + DialogText(ProgramNameText));
        cmdClose.setCaption(DialogText(CloseText));
        // g_sSoftwareVersion is read from the configuration record at startup by
        // GetLanguageAndVersion.
        lblVersion.setCaption(DialogText(VersionText) + QLatin1Char(' ') + g_sSoftwareVersion);
        lblCopyright.setCaption(DialogText(CopyrightText));
        lblLegalInfo.setCaption(DialogText(LegalText) + QStringLiteral("  ") +
                                DialogText(LegalMoreText));
    } catch (const ComError &error) {
        // Adds the form name and method to the error's trail so Form_Load's report shows where it
        // failed.
        throw error.withTrail(Name(), QStringLiteral("GetStrings"));
    }
}

void frmAbout::cmdClose_Click()
{
    Hide();
}
