/*
 * Tests a string table that reads numbered texts from a tab-separated file per language under the
 * resource directory. Each test writes the file with writeFile, then builds a table with New and
 * looks texts up by number; a number without a text gives "[text N]". Problems the table finds go
 * to the EventLog it gets from the component registry, which here is one shared recorder whose
 * entries the tests count. The last test runs without the fixture and checks that every line of
 * the shipped English table parses.
 */
#include <QDir>
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "components/ComponentRegistry.h"
#include "components/EventLog.h"
#include "components/StringTable.h"
#include "platform/files/AppPaths.h"
#include "platform/services/StringFile.h"

namespace {

class RecordingEventLog : public EventLog
{
public:
    // Keeps each reported problem so that a test can count the reports and read what they name.
    void WriteError(const QString &sText) override { entries.append(sText); }
    QStringList entries;
};

class StringTableTest : public ServicesFixture
{
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        // The factory hands out the same recorder each time, so every EventLog the table asks for
        // writes into the list that loggedProblems reads.
        ComponentRegistry::instance().registerFactory<EventLog>([log = m_log] { return log; });
    }

    QString tablePath(const char *code) const
    {
        return resourceDir() + QStringLiteral("/strings/") + QLatin1String(code) +
               QStringLiteral(".tsv");
    }
    // The method is const yet returns a mutable list; this works because only the pointer is
    // const, not the recorder it points to.
    QStringList &loggedProblems() const { return m_log->entries; }

private:
    std::shared_ptr<RecordingEventLog> m_log = std::make_shared<RecordingEventLog>();
};

struct LookupCase
{
    qint32 number;
    const char *text;
};

TEST_F(StringTableTest, LooksUpTextsAndTurnsEscapesIntoCharacters)
{
    // A line starting with "#" and an empty line are skipped, and a CRLF ending is accepted. In
    // the file, backslash-n and backslash-t become a newline and a tab, a doubled backslash
    // becomes one, and a backslash before an ordinary letter stays as written.
    writeFile(tablePath("en"), "# comment line\n"
                               "1344\tThe system locale does not match the language.\n"
                               "110\tSave changes?\\nYour edits are lost otherwise.\r\n"
                               "\n"
                               "111\tColumn\\tColumn\n"
                               "112\tC:\\TESSARYN\\\\Multimedia\n"
                               "113\t  padded  \n"
                               "-5\tnegative number\n"
                               "114\t\n"
                               "#115\tcommented out\n");
    const LookupCase cases[] = {
        {1344, "The system locale does not match the language."},
        {110, "Save changes?\nYour edits are lost otherwise."},
        {111, "Column\tColumn"},
        {112, "C:\\TESSARYN\\Multimedia"},
        {113, "  padded  "},
        {-5, "negative number"},
        {114, ""},
        {115, "[text 115]"},
        {1, "[text 1]"},
    };
    const auto table = New<StringTable>();
    for (const LookupCase &row : cases)
        EXPECT_EQ(table->GetString(row.number), QString::fromUtf8(row.text)) << row.number;
    // No line of this file counts as a problem; any logged entry is printed so the failure shows
    // what was reported.
    EXPECT_TRUE(loggedProblems().isEmpty()) << qPrintable(loggedProblems().join('\n'));
}

TEST_F(StringTableTest, MissingFileGivesPlaceholdersAndIsReportedOnce)
{
    const auto table = New<StringTable>();
    EXPECT_EQ(table->GetString(1344), "[text 1344]");
    // A second table over the same missing file must not log again, so the report outlives a
    // single table instance.
    New<StringTable>();
    ASSERT_EQ(loggedProblems().size(), 1);
    // The report names the path it looked for.
    EXPECT_TRUE(loggedProblems().front().contains(tablePath("en")));
}

TEST_F(StringTableTest, BadLinesAreLeftOutAndReportedOnceTheRestServes)
{
    // The first text for a duplicate number is the one kept: 1 gives "first", and the second line
    // for 1 counts as a bad line.
    writeFile(tablePath("en"), "1\tfirst\n"
                               "no tab on this line\n"
                               "x2\tnot a number\n"
                               "1\tsecond text for 1\n"
                               "3\tthird\n");
    const auto table = New<StringTable>();
    EXPECT_EQ(table->GetString(1), "first");
    EXPECT_EQ(table->GetString(3), "third");
    New<StringTable>()->GetString(1);
    ASSERT_EQ(loggedProblems().size(), 1);
    // All three bad lines, 2 to 4, must be named in the single report.
    for (const char *line : {"line 2", "line 3", "line 4"})
        EXPECT_TRUE(loggedProblems().front().contains(QLatin1String(line))) << line;
}

TEST_F(StringTableTest, ChangedFileIsReadAgain)
{
    writeFile(tablePath("en"), "7\tbefore\n");
    EXPECT_EQ(New<StringTable>()->GetString(7), "before");
    // A table built after the file changes must serve the new text, not one remembered from the
    // earlier read.
    writeFile(tablePath("en"), "7\tafter the change\n");
    EXPECT_EQ(New<StringTable>()->GetString(7), "after the change");
}

TEST_F(StringTableTest, OtherLanguagesFallBackToEnglish)
{
    writeFile(tablePath("en"), "1\tOK\n2\tCancel\n");
    writeFile(tablePath("fr"), "2\tAnnuler\n");
    const auto table = New<StringTable>();

    // Language 1 reads the "fr" table; a number it lacks, such as 1, comes from English, and one
    // that neither table has gives the placeholder.
    table->SetLanguage(1);
    EXPECT_EQ(table->GetString(2), "Annuler");
    EXPECT_EQ(table->GetString(1), "OK");
    EXPECT_EQ(table->GetString(3), "[text 3]");
    table->SetLanguage(7); // no Turkish table
    EXPECT_EQ(table->GetString(2), "Cancel");
    // Both an unknown language number and 0 give the English texts.
    table->SetLanguage(42);
    EXPECT_EQ(table->GetString(2), "Cancel");
    table->SetLanguage(0);
    EXPECT_EQ(table->GetString(2), "Cancel");
    EXPECT_TRUE(loggedProblems().isEmpty()) << "a language without its own table is no fault";
}

// The shipped table is appended to by hand: every line of it must read.
TEST(ShippedStringTable, EveryLineReads)
{
    qunsetenv("TESSARYN_RESOURCES");
    QFile file(AppPaths::resourceDir() + QStringLiteral("/strings/en.tsv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName());
    QStringList problems;
    // Only the list of problems matters here; the parsed texts are not used.
    ParseStringFile(file.readAll(), &problems);
    EXPECT_TRUE(problems.isEmpty()) << qPrintable(problems.join('\n'));
}

} // namespace
