/*
 * Checks the configuration screen's Restore and Edit buttons for the long patient report template
 * against files in a temporary reports folder. SetUp points the reports path setting at that
 * folder, with a trailing slash, and writes the in-use template and factory copies, each with a
 * distinct TITLE line so a restore shows which file was copied. TearDown puts the global language
 * back to 0. Each test opens the report page in long format, presses Restore or Edit, and checks
 * the message, the template's bytes and the editor the screen keeps.
 */
#include "ConfigurationFixture.h"

#include "components/ComponentRegistry.h"
#include "components/EditReport.h"
#include "components/Registry.h"
#include "controls/ControlsTestHelpers.h"
#include "session/SessionObjects.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace {

using namespace ControlsTest;

// A failed ASSERT here returns only from this helper, but the test is still marked failed.
void WriteFile(const QString &sPath, const QByteArray &content)
{
    QFile file(sPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A file that cannot be opened reads as an empty array, so the comparison fails rather than the
// helper.
QByteArray ReadFile(const QString &sPath)
{
    QFile file(sPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class TemplateTest : public ConfigurationFixture
{
protected:
    void SetUp() override
    {
        ConfigurationFixture::SetUp();
        QDir().mkpath(folder());
        New<Registry>()->Save(Settings::PathToReports, folder() + QLatin1Char('/'));
        // The in-use template ends in upper-case .RPX; the factory copies are named
        // PatientLong_<language>.rpx.
        WriteFile(templatePath(), "TITLE In use\n");
        WriteFile(folder() + QStringLiteral("/PatientLong_English.rpx"), "TITLE English\n");
        WriteFile(folder() + QStringLiteral("/PatientLong_Turkish.rpx"), "TITLE Turkish\n");
        // Lower case on this file system is another file.
        WriteFile(folder() + QStringLiteral("/patientlong_german.rpx"), "TITLE german\n");
    }
    void TearDown() override
    {
        g_nLanguage = 0;
        ConfigurationFixture::TearDown();
    }
    QString folder() const { return tempPath(QStringLiteral("reports")); }
    QString templatePath() const { return folder() + QStringLiteral("/PatientLong.RPX"); }

    // Option 1 of the report format selects the long format, which Restore and Edit then act on.
    frmConfiguration &OpenLongFormat()
    {
        frmConfiguration &screen = OpenScreen();
        Press(screen.SScmdChoice[frmConfiguration::ReportPage]);
        ClickOn(screen.optReportFormat[1]);
        DrainEvents();
        return screen;
    }
};

// Language to set, message expected after Restore and template content expected afterwards.
struct RestoreCase
{
    qint32 language;
    const char *message;
    const char *content;
};

void PrintTo(const RestoreCase &c, std::ostream *out)
{
    *out << "language " << c.language;
}

class RestoreTest : public TemplateTest, public testing::WithParamInterface<RestoreCase>
{};

// The template is made owner-read-only first, yet a successful restore still replaces its content;
// when no copy is found, the in-use content stays.
TEST_P(RestoreTest, CopiesTheFactoryCopyOfTheLanguage)
{
    g_nLanguage = GetParam().language;
    frmConfiguration &screen = OpenLongFormat();
    QFile::setPermissions(templatePath(), QFile::ReadOwner);
    Press(screen.SScmdReportRestore);
    EXPECT_EQ(MessageText(), QString::fromLatin1(GetParam().message));
    EXPECT_EQ(ReadFile(templatePath()), QByteArray(GetParam().content));
    CloseMessage();
}

// 7 copies the Turkish file and 12 falls back to English; 2 finds no copy, so the in-use file is
// kept.
INSTANTIATE_TEST_SUITE_P(
    Languages, RestoreTest,
    testing::Values(
        RestoreCase{7, "The long patient report template has been restored.", "TITLE Turkish\n"},
        RestoreCase{12, "The long patient report template has been restored.", "TITLE English\n"},
        RestoreCase{2, "The factory copy of the long patient report template was not found.",
                    "TITLE In use\n"}));

// The path is joined to the setting as given, so without the slash the file name runs into the
// folder name and no copy is found.
TEST_F(TemplateTest, AFolderWithoutItsSeparatorFindsNoFactoryCopy)
{
    New<Registry>()->Save(Settings::PathToReports, folder());
    frmConfiguration &screen = OpenLongFormat();
    Press(screen.SScmdReportRestore);
    EXPECT_EQ(
        MessageText(),
        QStringLiteral("The factory copy of the long patient report template was not found."));
    CloseMessage();
}

// A second Edit keeps the same editor, and Restore refuses while it is open, leaving the file
// untouched. Once FinishEditing is handled the screen drops its editor, and Edit makes a new one.
TEST_F(TemplateTest, OneEditorAtATimeAndRestoreWaitsForItToClose)
{
    frmConfiguration &screen = OpenLongFormat();
    Press(screen.SScmdReportEdit);
    EditReport *editor = screen.TemplateEditor();
    ASSERT_NE(editor, nullptr);
    Press(screen.SScmdReportEdit);
    EXPECT_EQ(screen.TemplateEditor(), editor);

    Press(screen.SScmdReportRestore);
    EXPECT_EQ(MessageText(),
              QStringLiteral("Close the template editor before restoring the template."));
    CloseMessage();
    EXPECT_EQ(ReadFile(templatePath()), QByteArray("TITLE In use\n"));

    emit editor->FinishEditing();
    DrainEvents();
    EXPECT_EQ(screen.TemplateEditor(), nullptr);
    Press(screen.SScmdReportEdit);
    EXPECT_NE(screen.TemplateEditor(), nullptr);
}

// The editor's title bar has a close box: it ends the editing as the editor's Close does, so the
// next Edit opens the editor again instead of activating one that is gone.
TEST_F(TemplateTest, TheEditorsCloseBoxEndsTheEditingAsItsCloseDoes)
{
    frmConfiguration &screen = OpenLongFormat();
    // Finds the visible form named frmReportTemplate among all forms, or null when none is shown.
    const auto shownEditor = [] {
        for (Form *form : Forms()) {
            if (form->Name() == QLatin1String("frmReportTemplate") && form->Visible())
                return form;
        }
        return static_cast<Form *>(nullptr);
    };
    Press(screen.SScmdReportEdit);
    Form *editor = shownEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(WindowOf(*editor)->close()) << "the editor answers, Qt closes nothing";
    DrainEvents();
    EXPECT_EQ(screen.TemplateEditor(), nullptr);
    EXPECT_EQ(shownEditor(), nullptr);

    Press(screen.SScmdReportEdit);
    EXPECT_NE(screen.TemplateEditor(), nullptr);
    EXPECT_NE(shownEditor(), nullptr) << "Edit opens the editor again";
}

// The editor stands over the screen that asked for it, so the toolbar above that screen stays in
// view.
TEST_F(TemplateTest, TheEditorOpensOverTheSettingsScreen)
{
    // The editor's rectangle, built from Left, Top, Width and Height, must lie wholly inside the
    // screen's.
    frmConfiguration &screen = OpenLongFormat();
    ASSERT_GT(screen.Top(), 0) << "the screen stands below the toolbar";
    Press(screen.SScmdReportEdit);
    const QList<Form *> forms = Forms();
    const auto editor = std::find_if(forms.cbegin(), forms.cend(), [](const Form *form) {
        return form->Name() == QLatin1String("frmReportTemplate");
    });
    ASSERT_NE(editor, forms.cend());
    EXPECT_GE((*editor)->Left(), screen.Left());
    EXPECT_GE((*editor)->Top(), screen.Top());
    EXPECT_LE((*editor)->Left() + (*editor)->Width(), screen.Left() + screen.Width());
    EXPECT_LE((*editor)->Top() + (*editor)->Height(), screen.Top() + screen.Height());
}

} // namespace
