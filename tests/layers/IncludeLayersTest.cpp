/*
 * Checks the include rules two ways. A table of single includes is each judged by
 * BrokenIncludeRule. Whole-tree scans with FindIncludeViolations run first over a small tree
 * written to a temporary folder, then over the project's own sources. The scan tests expect the
 * relative file, the line counted from one and the quoted include for each broken rule, with
 * angle-bracket and commented-out includes ignored.
 */
#include "IncludeLayers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// One include to judge: the including file's path relative to src/, the text between the quotes,
// and whether the rules should let it through.
struct IncludeCase
{
    const char *sFrom;
    const char *sInclude;
    bool bAllowed;
};

// googletest finds this by argument-dependent lookup and names a failing case by its arrow instead
// of printing the struct's bytes.
void PrintTo(const IncludeCase &c, std::ostream *os)
{
    *os << c.sFrom << " -> " << c.sInclude;
}

class IncludeRuleTest : public ::testing::TestWithParam<IncludeCase>
{};

TEST_P(IncludeRuleTest, FollowsTheLayers)
{
    const IncludeCase &c = GetParam();
    const QString reason =
        BrokenIncludeRule(QString::fromLatin1(c.sFrom), QString::fromLatin1(c.sInclude));
    // An allowed include must give an empty reason; on a mismatch the reason is printed, which for
    // a case meant to pass tells which rule refused it.
    EXPECT_EQ(reason.isEmpty(), c.bAllowed) << reason.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Layers, IncludeRuleTest,
    ::testing::Values(
        // Downwards, within a layer and beside the file.
        IncludeCase{"platform/store/Database.cpp", "components/ConfigData.h", true},
        IncludeCase{"platform/desktop/Report.cpp", "platform/store/SqlQuery.h", true},
        IncludeCase{"platform/services/SoundPlayer.cpp", "SoundPlayerQt.h", true},
        IncludeCase{"session/ScreenHelpers.cpp", "platform/controls/Form.h", true},
        IncludeCase{"dialogs/frmSearch.cpp", "session/ScreenHelpers.h", true},
        IncludeCase{"worklist/frmWorklistEntry.cpp", "dialogs/frmMessage.h", true},
        IncludeCase{"results/frmReviewResults.cpp", "worklist/WorklistKinds.h", true},
        IncludeCase{"core/frmStartup.cpp", "worklist/frmWorklistEntry.h", true},
        IncludeCase{"core/placeholders/frmHome.h", "core/placeholders/PlaceholderScreen.h", true},
        IncludeCase{"components/DisplayText.cpp", "rules/NumberText.h", true},
        IncludeCase{"platform/instrument/SimulatedValues.cpp", "rules/AdjustmentCurve.h", true},
        // Within the store: its core from every sub-folder, a sub-folder along a named arrow,
        // and every sub-folder from the migration list; from outside, any of it.
        IncludeCase{"platform/store/qclog/QCLogStatements.cpp", "platform/store/SqlQuery.h", true},
        IncludeCase{"platform/store/run/SampleRows.cpp",
                    "platform/store/catalogue/CatalogueTables.h", true},
        IncludeCase{"platform/store/StoreSchema.cpp", "platform/store/worklist/WorklistSchema.h",
                    true},
        IncludeCase{"platform/desktop/Report.cpp", "platform/store/qclog/QCLogRows.h", true},
        // Upwards.
        IncludeCase{"rules/ResultText.cpp", "components/ReviewData.h", false},
        IncludeCase{"rules/WestgardRules.cpp", "platform/store/SqlQuery.h", false},
        IncludeCase{"components/Session.h", "platform/controls/Form.h", false},
        IncludeCase{"platform/store/Database.cpp", "session/SessionObjects.h", false},
        IncludeCase{"session/ErrorReporting.cpp", "dialogs/frmLevel1Error.h", false},
        IncludeCase{"dialogs/frmMessage.cpp", "core/modMain.h", false},
        IncludeCase{"dialogs/frmSearch.cpp", "worklist/WorklistKinds.h", false},
        IncludeCase{"worklist/frmWorklistEntry.cpp", "core/frmToolBar.h", false},
        IncludeCase{"qc/frmControlEntry.cpp", "core/placeholders/frmHome.h", false},
        // Past the platform's controls.
        IncludeCase{"kits/frmKits.cpp", "platform/store/SqlQuery.h", false},
        IncludeCase{"session/ScreenHelpers.cpp", "platform/services/Registry.h", false},
        IncludeCase{"core/SessionStart.cpp", "platform/instrument/Simulator.h", false},
        // Between the store's sub-folders against their arrows, and from its core.
        IncludeCase{"platform/store/catalogue/CatalogueList.cpp",
                    "platform/store/worklist/WorklistTable.h", false},
        IncludeCase{"platform/store/run/RunPlanClass.cpp",
                    "platform/store/review/ResultsCollabClass.h", false},
        IncludeCase{"platform/store/Database.cpp", "platform/store/run/SampleTables.h", false},
        // A folder the rules do not place.
        IncludeCase{"reports/frmReport.cpp", "components/ComError.h", false},
        IncludeCase{"worklist/frmWorklistEntry.cpp", "reports/Report.h", false}));

void WriteFile(const QString &sPath, const QByteArray &contents)
{
    // Creates the parent folders first, since a path such as worklist/Nested does not exist in a
    // fresh temporary folder.
    QDir().mkpath(QFileInfo(sPath).path());
    QFile file(sPath);
    // An ASSERT in a void helper returns only from this helper, not from the calling test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

TEST(IncludeScanTest, NamesTheFileLineAndIncludeOfEachBrokenRule)
{
    QTemporaryDir src;
    ASSERT_TRUE(src.isValid());
    // Of these six lines only the third breaks a rule. Its leading spaces and the space after #
    // still match. dialogs may include itself, and session lies below it. The angle-bracket and
    // commented lines are not includes to the scanner.
    WriteFile(src.filePath(QStringLiteral("dialogs/frmBad.cpp")),
              "#include \"dialogs/frmBad.h\"\n"
              "\n"
              "  #  include \"core/modMain.h\"\n"
              "#include <QString>\n"
              "// #include \"core/frmToolBar.h\" in a comment is no include\n"
              "#include \"session/ScreenHelpers.h\"\n");
    WriteFile(src.filePath(QStringLiteral("worklist/Nested/Deep.h")),
              "#pragma once\n#include \"platform/store/SqlQuery.h\"\n");
    WriteFile(src.filePath(QStringLiteral("session/Fine.h")),
              "#include \"platform/controls/Form.h\"\n");

    QList<IncludeViolation> violations = FindIncludeViolations(src.path());
    // The directory walk has no fixed order, so the results are sorted by file before they are
    // indexed.
    std::sort(violations.begin(), violations.end(),
              [](const IncludeViolation &a, const IncludeViolation &b) { return a.file < b.file; });

    ASSERT_EQ(violations.size(), 2);
    EXPECT_EQ(violations[0].file, QStringLiteral("dialogs/frmBad.cpp"));
    EXPECT_EQ(violations[0].line, 3);
    EXPECT_EQ(violations[0].include, QStringLiteral("core/modMain.h"));
    EXPECT_EQ(violations[1].file, QStringLiteral("worklist/Nested/Deep.h"));
    EXPECT_EQ(violations[1].line, 2);
    EXPECT_EQ(violations[1].include, QStringLiteral("platform/store/SqlQuery.h"));
}

TEST(IncludeScanTest, TheSourceTreeKeepsTheLayers)
{
    const QString sourceDir = QStringLiteral(TESSARYN_SOURCE_DIR);
    // Checking for the session folder makes a path that does not lead to the sources fail here,
    // where the scan would otherwise find no files and report nothing.
    ASSERT_TRUE(QFileInfo(sourceDir + QStringLiteral("/session")).isDir()) << TESSARYN_SOURCE_DIR;
    // Each violation is its own failure, written as src/path:line with the include and the reason,
    // so one run lists every broken include.
    for (const IncludeViolation &violation : FindIncludeViolations(sourceDir))
        ADD_FAILURE() << "src/" << violation.file.toStdString() << ":" << violation.line
                      << " includes \"" << violation.include.toStdString()
                      << "\": " << violation.reason.toStdString();
}

} // namespace
