/*
 * Checks how a typed worklist file name is judged: each table row gives the text as typed, the
 * status expected, the file name expected and, through pathIn, where the name lands in a chosen
 * folder. Accepted names gain ".txt" unless they already end in it in any case, so "monday.csv"
 * becomes "monday.csv.txt" while "MONDAY.TXT" stays. Blank and refused names give an empty file
 * name and an empty path. A second test puts each row of the shared control-character table inside
 * a name and expects it refused exactly when the row is a control.
 */
#include "worklist/WorklistFileName.h"
#include "WorklistFileTestSupport.h"
#include "support/ControlCharacterCases.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using Status = WorklistFileName::Status;

// One row of the name table; fileName is empty for every row whose status is not Accepted.
struct NameCase
{
    const char *name;
    QString typed;
    Status status;
    QString fileName;
};

// Lets gtest name a failing row by its name field instead of dumping the struct.
void PrintTo(const NameCase &c, std::ostream *out)
{
    *out << c.name;
}

class WorklistFileNameCheck : public ::testing::TestWithParam<NameCase>
{};

TEST_P(WorklistFileNameCheck, AcceptsNamesInTheChosenFolderOnly)
{
    const WorklistFileName name(GetParam().typed);
    EXPECT_EQ(name.status(), GetParam().status);
    EXPECT_EQ(name.fileName(), GetParam().fileName);
    const QString folder = QDir::tempPath() + QStringLiteral("/chosen");
    // An accepted name must resolve to a file directly in the folder, so no separator or parent
    // step can carry it elsewhere.
    const QString path = name.pathIn(folder);
    if (name.status() == Status::Accepted)
        EXPECT_EQ(QFileInfo(path).absolutePath(), folder) << path.toStdString();
    else
        EXPECT_TRUE(path.isEmpty());
}

// The last two rows mark the length limit: 251 characters plus ".txt" make 255 and are accepted,
// while 252 are refused.
INSTANTIATE_TEST_SUITE_P(
    Names, WorklistFileNameCheck,
    ::testing::Values(
        NameCase{"PlainName", "monday", Status::Accepted, "monday.txt"},
        NameCase{"BlanksAroundAreRemoved", "  monday  ", Status::Accepted, "monday.txt"},
        NameCase{"BlanksInside", "run 2 of May", Status::Accepted, "run 2 of May.txt"},
        NameCase{"ExtensionInCapitalsKept", "MONDAY.TXT", Status::Accepted, "MONDAY.TXT"},
        NameCase{"OtherExtensionKeptAndTxtAppended", "monday.csv", Status::Accepted,
                 "monday.csv.txt"},
        NameCase{"HiddenLooking", ".monday", Status::Accepted, ".monday.txt"},
        NameCase{"Empty", "", Status::Blank, ""}, NameCase{"BlanksOnly", "   ", Status::Blank, ""},
        NameCase{"ExtensionAlone", ".txt", Status::Refused, ""},
        NameCase{"ExtensionAloneInCapitals", " .TXT ", Status::Refused, ""},
        NameCase{"ParentFolder", "..", Status::Refused, ""},
        NameCase{"ParentFolderPath", "../monday", Status::Refused, ""},
        NameCase{"DoubleDotInside", "a..b", Status::Refused, ""},
        NameCase{"SlashSeparator", "sub/monday", Status::Refused, ""},
        NameCase{"AbsolutePath", "/etc/passwd", Status::Refused, ""},
        NameCase{"BackslashSeparator", "sub\\monday", Status::Refused, ""},
        NameCase{"DriveColon", "E:monday", Status::Refused, ""},
        NameCase{"Wildcard", "mon*", Status::Refused, ""},
        NameCase{"Quote", "mon\"day", Status::Refused, ""},
        NameCase{"ControlCharacter", QStringLiteral("mon\tday"), Status::Refused, ""},
        NameCase{"TooLong", QString(252, u'a'), Status::Refused, ""},
        NameCase{"LongestThatFits", QString(251, u'a'), Status::Accepted,
                 QString(251, u'a') + ".txt"}),
    [](const auto &info) { return std::string(info.param.name); });

// A file name holds no control character of the rule (NEL and the line separator no more than
// TAB); every other character may stand in one.
TEST(WorklistFileNameControlTest, NoControlCharacterStandsInAName)
{
    for (const ControlCharacterCase &row : ControlCharacterCases) {
        // The character sits between "mon" and "day", inside the name rather than at an end.
        const WorklistFileName name(QStringLiteral("mon") + row.text() + QStringLiteral("day"));
        EXPECT_EQ(name.status(), row.control ? Status::Refused : Status::Accepted) << row.name;
    }
}

} // namespace
