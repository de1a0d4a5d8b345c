/*
 * Drives the data-export window through DataExportServerClass. ShowExport loads the frmDataExport
 * form hidden or shown, then places it and fills its texts and colour. Its close button hides the
 * window and emits CloseButtonClicked, while CloseExport or the server's destruction unloads it.
 * After each step the tests look for the window among the open forms to see whether it is loaded.
 */
#include "components/StringTable.h"
#include "platform/controls/DoEvents.h"
#include "platform/controls/Screen.h"
#include "platform/desktop/DataExportServerClass.h"
#include "platform/desktop/frmDataExport.h"
#include "support/AppFixture.h"

namespace {

class NumberedTexts : public StringTable
{
public:
    // Returns "text N" for string N, so a caption shows which string number it was given.
    QString GetString(qint32 lNumber) const override
    {
        return QStringLiteral("text %1").arg(lNumber);
    }
    void SetLanguage(qint32) override {}
};

class DataExportServerTest : public AppFixture
{
protected:
    // Returns the first loaded frmDataExport among all forms, or nullptr when none is loaded.
    frmDataExport *window() const
    {
        for (Form *form : Forms()) {
            if (auto *found = dynamic_cast<frmDataExport *>(form))
                return found;
        }
        return nullptr;
    }

    std::shared_ptr<StringTable> m_texts = std::make_shared<NumberedTexts>();
};

TEST_F(DataExportServerTest, TheExportWindowFillsTheScreenBelowTheToolbarWhenAskedFor)
{
    DataExportServerClass server;
    EXPECT_EQ(server.ProcessID(), 0);

    // At the toolbar's load the window is made ready, not shown.
    server.ShowExport(1590, 0xBDF2ED, nullptr, m_texts, true);
    ASSERT_NE(window(), nullptr);
    EXPECT_FALSE(window()->Visible());

    // The second call shows the window, and its colour replaces the one given first.
    server.ShowExport(1590, 0xB7A6CC, nullptr, m_texts, false);
    frmDataExport *shown = window();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->Visible());
    EXPECT_EQ(shown->Caption(), "text 302");
    EXPECT_EQ(shown->lblNotice.Caption(), "text 1701");
    EXPECT_EQ(shown->SScmdClose.Caption(), "text 112");
    EXPECT_EQ(shown->BackColor(), 0xB7A6CCu);
    EXPECT_EQ(shown->Left(), 0);
    // The window's top is the first argument. With 1590 it runs from there to the bottom,
    // Screen::Height() - 1590 high, at full screen width.
    EXPECT_EQ(shown->Top(), 1590);
    EXPECT_EQ(shown->Width(), Screen::Width());
    EXPECT_EQ(shown->Height(), Screen::Height() - 1590);
}

TEST_F(DataExportServerTest, CloseHidesTheWindowAndTellsTheToolbar)
{
    DataExportServerClass server;
    int closes = 0;
    QObject::connect(&server, &DataExportServer::CloseButtonClicked, [&] { ++closes; });
    server.ShowExport(1590, 0xBDF2ED, nullptr, m_texts, false);
    ASSERT_NE(window(), nullptr);

    // Setting the close button's value works as a click: the signal fires once, and the window
    // stays loaded but hidden.
    window()->SScmdClose.setValue(true);
    EXPECT_EQ(closes, 1);
    ASSERT_NE(window(), nullptr);
    EXPECT_FALSE(window()->Visible());

    // Export Results shows it again.
    server.ShowExport(1590, 0xBDF2ED, nullptr, m_texts, false);
    EXPECT_TRUE(window()->Visible());
}

TEST_F(DataExportServerTest, ClosingTheExportProgramUnloadsItsWindow)
{
    {
        DataExportServerClass server;
        server.ShowExport(1590, 0xBDF2ED, nullptr, m_texts, false);
        // CloseExport unloads the form, and a later ShowExport loads a new one.
        server.CloseExport();
        EXPECT_EQ(window(), nullptr);
        server.ShowExport(1590, 0xBDF2ED, nullptr, m_texts, false);
        EXPECT_NE(window(), nullptr);
    }
    // Released without CloseExport (the toolbar lost it to a failure): nothing stays behind.
    EXPECT_EQ(window(), nullptr);
    DoEvents();
}

} // namespace
