// The rules of the service mode that hold without a window: the program lists, the panel
// layout, the message-file state and the file paths.
#include "components/ServiceErrors.h"
#include "service/MessageFileState.h"
#include "service/ProgramPanelLayout.h"
#include "service/ServiceFiles.h"
#include "service/ServiceLists.h"
#include "session/ScreenHelpers.h"
#include "support/AppFixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// --- the description list, read as the screen reads it --------------------------------------

class ProgramListTest : public AppFixture
{
protected:
    // Writes the bytes as given to a temporary file and parses them with ImportDelimitedFile using
    // a comma, so each test sees the entries exactly as the screen's import produces them. A
    // failed open is reported, but the test still goes on to parse.
    QVector<QStringList> Read(const QByteArray &content)
    {
        const QString path = tempPath(QStringLiteral("programs.dat"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        return ImportDelimitedFile(path, QStringLiteral(","));
    }
};

TEST_F(ProgramListTest, DescriptionsComeFromTheSecondFieldOfDataLinesOnly)
{
    // Seven lines go in, but only four entries come back. Lines that start with an apostrophe,
    // even after blanks, and the empty line are dropped, while the one-field CFG9 line is kept.
    const QVector<QStringList> entries = Read("' a comment\r\n"
                                              "   ' a comment after blanks\r\n"
                                              "\r\n"
                                              "PRIME,Primes the lines, then waits\r\n"
                                              "DIAG2 ,Blank before the comma\r\n"
                                              "PRIME,A second entry of the same name\r\n"
                                              "CFG9\r\n");
    ASSERT_EQ(entries.size(), 4);
    struct Case
    {
        const char *program;
        std::optional<QString> description;
    };
    // The description is the second field only, so the text after the next comma is cut off. Names
    // must match exactly, so "DIAG2" misses "DIAG2 " and "prime" misses "PRIME". Of the two PRIME
    // entries, the first one answers.
    const Case cases[] = {
        {"PRIME", QStringLiteral("Primes the lines")},
        {"DIAG2", std::nullopt},
        {"DIAG2 ", QStringLiteral("Blank before the comma")},
        {"prime", std::nullopt},
        {"UNKNOWN", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ServiceLists::DescriptionOf(entries, QLatin1String(c.program)), c.description)
            << c.program;
}

TEST_F(ProgramListTest, AnEntryWithoutDescriptionAndAnEmptyListAreErrors)
{
    const QVector<QStringList> entries = Read("CFG9\r\n");
    // Two cases raise the same NoDescription error: an entry that matches but has no second field,
    // and an empty list. An unknown name in a non-empty list gives std::nullopt instead.
    for (const QVector<QStringList> &list : {entries, QVector<QStringList>()}) {
        try {
            ServiceLists::DescriptionOf(list, QStringLiteral("CFG9"));
            FAIL() << "described";
        } catch (const ComError &error) {
            EXPECT_EQ(error.number(), ServiceError::NoDescription);
        }
    }
}

TEST(ViewListTest, ViewLinesNameProgramsWhateverTheirCaseAndBlanks)
{
    const QStringList lines = ServiceLists::ViewLines(QStringLiteral(" diag1 \r\nDIAG3\nCFGA\r\n"));
    // Lines are split on both CRLF and LF and keep their blanks, and the final line break leaves
    // an empty last line.
    EXPECT_EQ(lines, (QStringList{" diag1 ", "DIAG3", "CFGA", ""}));
    struct Case
    {
        const char *program;
        bool viewable;
    };
    // Matching ignores case and surrounding blanks but takes the whole name, so " diag1 " covers
    // DIAG1 while the prefixes CFG and DIAG match nothing.
    const Case cases[] = {{"DIAG1", true}, {"diag1", true}, {"diag3", true}, {"CFGA", true},
                          {"CFG", false},  {"DIAG", false}, {"PRIME", false}};
    for (const Case &c : cases)
        EXPECT_EQ(ServiceLists::IsViewable(lines, QLatin1String(c.program)), c.viewable)
            << c.program;
}

// --- the panels of a group ----------------------------------------------------------------

struct LayoutCase
{
    // The number of programs laid out; the other fields are the expected page count, panels on the
    // last page and rows on the first page.
    qint32 programs;
    qint32 pages;
    qint32 lastPagePrograms;
    qint32 firstPageRows;
};

// Lets gtest name each parameter by its program count in failure output.
void PrintTo(const LayoutCase &c, std::ostream *out)
{
    *out << c.programs << " programs";
}

class PanelLayoutTest : public ::testing::TestWithParam<LayoutCase>
{};

TEST_P(PanelLayoutTest, EveryPageFitsAboveTheDescriptionWithoutOverlap)
{
    namespace L = ProgramPanelLayout;
    const LayoutCase c = GetParam();
    EXPECT_EQ(L::PageCount(c.programs), c.pages);
    qint32 shown = 0;
    // Each page is laid out on its own. Every panel must be numbered from 1 in order, end above
    // DescriptionTop, stay within a right edge of 14715 and overlap no other panel on the page.
    for (qint32 page = 0; page < c.pages; ++page) {
        const qint32 onPage = L::ProgramsOnPage(c.programs, page);
        const QList<L::PanelPlace> places = L::LayOutPage(onPage);
        ASSERT_EQ(places.size(), onPage);
        shown += onPage;
        if (page == c.pages - 1) {
            EXPECT_EQ(onPage, c.lastPagePrograms);
        }
        for (qsizetype i = 0; i < places.size(); ++i) {
            const L::PanelPlace &place = places[i];
            EXPECT_EQ(place.nIndex, i + 1);
            EXPECT_LT(place.dTop + L::PanelHeight, L::DescriptionTop) << place.nIndex;
            EXPECT_LE(place.dLeft + L::PanelWidth, 14715) << place.nIndex;
            for (qsizetype j = i + 1; j < places.size(); ++j) {
                // Two panels are apart when one lies wholly to the right of, or wholly below, the
                // other; touching edges count as apart.
                const bool apart = places[j].dLeft >= place.dLeft + L::PanelWidth ||
                                   place.dLeft >= places[j].dLeft + L::PanelWidth ||
                                   places[j].dTop >= place.dTop + L::PanelHeight ||
                                   place.dTop >= places[j].dTop + L::PanelHeight;
                EXPECT_TRUE(apart) << place.nIndex << " and " << places[j].nIndex;
            }
        }
        if (page == 0 && onPage > 0) {
            qint32 rows = 0;
            // Rows are counted as the panels placed in the first column, since programs fill a
            // column top to bottom before the next.
            for (const L::PanelPlace &place : places)
                rows += place.dLeft == L::FirstLeft ? 1 : 0;
            EXPECT_EQ(rows, c.firstPageRows);
        }
    }
    // The pages together must show every program exactly once.
    EXPECT_EQ(shown, c.programs);
}

// A page holds 63 panels in nine rows. So 64 programs spill one onto a second page, 79 leave 16
// there, and 200 need four pages with 200 - 3 * 63 = 11 on the last. Seven programs fit one row,
// ten need two, and zero programs give zero pages.
INSTANTIATE_TEST_SUITE_P(Counts, PanelLayoutTest,
                         ::testing::Values(LayoutCase{0, 0, 0, 0}, LayoutCase{1, 1, 1, 1},
                                           LayoutCase{7, 1, 7, 1}, LayoutCase{10, 1, 10, 2},
                                           LayoutCase{63, 1, 63, 9}, LayoutCase{64, 2, 1, 9},
                                           LayoutCase{79, 2, 16, 9}, LayoutCase{200, 4, 11, 9}));

TEST(PanelLayoutOrderTest, ProgramsRunDownTheColumnsAndTheLastColumnsMayStayEmpty)
{
    namespace L = ProgramPanelLayout;
    // Ten programs: two rows, five columns of two, the last two columns empty.
    const QList<L::PanelPlace> places = L::LayOutPage(10);
    for (const L::PanelPlace &place : places) {
        // With two rows, panel n sits in column (n - 1) / 2 and row (n - 1) % 2. Panel 3, for
        // example, is in column 1, row 0, one ColumnStep right of FirstLeft.
        const qint32 column = (place.nIndex - 1) / 2;
        const qint32 row = (place.nIndex - 1) % 2;
        EXPECT_EQ(place.dLeft, L::FirstLeft + L::ColumnStep * column) << place.nIndex;
        EXPECT_EQ(place.dTop, L::FirstTop + L::RowStep * row) << place.nIndex;
    }
    // A lone panel starts in the first column.
    EXPECT_EQ(L::LayOutPage(1).first().dLeft, L::FirstLeft);
}

// --- which message file a run owes --------------------------------------------------------

enum Event { ToCommon, ToDiag, ToSysConfig, RunProgram };

struct StateCase
{
    // Labels the case. The state field is the expected Value() after the events. The three flags
    // are the expected RunSendsMessageFile answers for the common group (also checked for
    // diagnostics) and the system-configuration group, and the expected CloseRestores answer in
    // system configuration.
    const char *name;
    std::vector<Event> events;
    qint16 state;
    bool commonRunSendsStandard;
    bool sysConfigRunSendsService;
    bool closeInSysConfigRestores;
};

void PrintTo(const StateCase &c, std::ostream *out)
{
    *out << c.name;
}

class MessageFileStateTest : public ::testing::TestWithParam<StateCase>
{};

TEST_P(MessageFileStateTest, FollowsTheGroupsAndRuns)
{
    const StateCase c = GetParam();
    MessageFileState state;
    // The sequence starts in the common group. Each change reports the group being left, so the
    // loop tracks the current one.
    qint16 group = MessageFileState::CommonGroup;
    for (Event event : c.events) {
        if (event == RunProgram) {
            state.RunDone();
            continue;
        }
        const qint16 to = event == ToCommon ? MessageFileState::CommonGroup
                          : event == ToDiag ? MessageFileState::DiagnosticsGroup
                                            : MessageFileState::SysConfigGroup;
        state.GroupChosen(group, to);
        group = to;
    }
    EXPECT_EQ(state.Value(), c.state);
    EXPECT_EQ(state.RunSendsMessageFile(MessageFileState::CommonGroup), c.commonRunSendsStandard);
    // A diagnostics run is expected to behave like a common run, so both are checked against the
    // same flag.
    EXPECT_EQ(state.RunSendsMessageFile(MessageFileState::DiagnosticsGroup),
              c.commonRunSendsStandard);
    EXPECT_EQ(state.RunSendsMessageFile(MessageFileState::SysConfigGroup),
              c.sysConfigRunSendsService);
    EXPECT_EQ(state.CloseRestores(MessageFileState::SysConfigGroup), c.closeInSysConfigRestores);
    // Closing in the common group restores nothing in any of the sequences.
    EXPECT_FALSE(state.CloseRestores(MessageFileState::CommonGroup));
}

// From 0, a run in either group gives 1. Leaving common for diagnostics then returns to 0, but
// leaving system configuration for common gives 2, which survives later group changes until a
// common run brings it back to 0. Leaving system configuration without a run keeps 0.
INSTANTIATE_TEST_SUITE_P(
    Sequences, MessageFileStateTest,
    ::testing::Values(
        StateCase{"AtLoad", {}, 0, false, true, false},
        StateCase{"CommonRun", {RunProgram}, 1, false, false, true},
        StateCase{"CommonRunThenDiagnostics", {RunProgram, ToDiag}, 0, false, true, false},
        StateCase{"SysConfigRun", {ToSysConfig, RunProgram}, 1, false, false, true},
        StateCase{
            "SysConfigRunThenCommon", {ToSysConfig, RunProgram, ToCommon}, 2, true, false, false},
        StateCase{"OwedFileKeptToDiagnostics",
                  {ToSysConfig, RunProgram, ToCommon, ToDiag},
                  2,
                  true,
                  false,
                  false},
        StateCase{"OwedFileKeptBackInSysConfig",
                  {ToSysConfig, RunProgram, ToCommon, ToSysConfig, ToDiag},
                  2,
                  true,
                  false,
                  false},
        StateCase{"OwedFileSentByARun",
                  {ToSysConfig, RunProgram, ToCommon, RunProgram, ToDiag},
                  0,
                  false,
                  true,
                  false},
        StateCase{"SysConfigWithoutRunThenCommon", {ToSysConfig, ToCommon}, 0, false, true, false}),
    [](const ::testing::TestParamInfo<StateCase> &info) { return info.param.name; });

// --- paths of the files sent and written -----------------------------------------------------

TEST(ServiceFilesTest, NamesThatLeaveTheirFolderAreRefused)
{
    // These names are empty, name the folder itself or its parent, reach a subfolder through
    // either kind of slash, or are absolute; each must throw NameLeavesFolder.
    const char *const refused[] = {
        "", ".", "..", "../etc/passwd", "sub/PRIME.HEX", "..\\PRIME.HEX", "/abs.HEX"};
    for (const char *name : refused) {
        try {
            ServiceFiles::FileInFolder(QStringLiteral("/srv/programs/"), QLatin1String(name));
            FAIL() << name;
        } catch (const ComError &error) {
            EXPECT_EQ(error.number(), ServiceError::NameLeavesFolder) << name;
        }
    }
    // The folder is joined with exactly one slash, whether or not it already ends in one.
    EXPECT_EQ(ServiceFiles::FileInFolder(QStringLiteral("/srv/programs/"), QStringLiteral("a.HEX")),
              QStringLiteral("/srv/programs/a.HEX"));
    EXPECT_EQ(ServiceFiles::FileInFolder(QStringLiteral("/srv/programs"), QStringLiteral("a.HEX")),
              QStringLiteral("/srv/programs/a.HEX"));
}

TEST(ServiceFilesTest, TheTmpCopyIsNamedByCuttingTheFileNameOnly)
{
    struct Case
    {
        const char *path;
        const char *copy;
    };
    // Only the file name is cut at its first dot and given ".tmp". Dots in folder names stay,
    // "instrument.v2.cfg" keeps just "instrument", and a name without a dot simply gains the
    // extension.
    const Case cases[] = {
        {"/data/conf.v2/instrument.cfg", "/data/conf.v2/instrument.tmp"},
        {"/data/conf/instrument.v2.cfg", "/data/conf/instrument.tmp"},
        {"/data/conf.d/instrument", "/data/conf.d/instrument.tmp"},
        {"instrument.cfg", "instrument.tmp"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ServiceFiles::TmpCopyPath(QLatin1String(c.path)), QLatin1String(c.copy))
            << c.path;
}

TEST(ServiceFilesTest, ProgramNamesEndAtTheirFirstDot)
{
    EXPECT_EQ(ServiceFiles::ProgramName(QStringLiteral("DIAG1.HEX")), QStringLiteral("DIAG1"));
    // Everything from the first dot on is dropped, so "diag.v2.HEX" gives "diag"; a name without a
    // dot is returned whole.
    EXPECT_EQ(ServiceFiles::ProgramName(QStringLiteral("diag.v2.HEX")), QStringLiteral("diag"));
    EXPECT_EQ(ServiceFiles::ProgramName(QStringLiteral("NODOT")), QStringLiteral("NODOT"));
}

class ServiceFilesOnDiskTest : public AppFixture
{};

TEST_F(ServiceFilesOnDiskTest, PatternsListOrdinaryFilesByNameAndCopiesReplaceWhole)
{
    const QString folder = tempPath(QStringLiteral("programs.d"));
    // A folder whose name matches the pattern checks that only ordinary files are listed.
    QDir().mkpath(folder + QStringLiteral("/SUB.HEX"));
    // Each file holds its own name as content, so the copy below can be checked by reading it.
    for (const char *name : {"B.HEX", "A.HEX", "c.hex", "D.CFG"}) {
        QFile file(folder + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name);
    }
    // Names come back sorted rather than in creation order. The pattern's case counts, so c.hex is
    // left out along with D.CFG and the SUB.HEX folder.
    EXPECT_EQ(ServiceFiles::FilesMatching(folder + QStringLiteral("/*.HEX")),
              (QStringList{"A.HEX", "B.HEX"}));
    // An empty pattern and a folder with no name pattern both give an empty list.
    EXPECT_TRUE(ServiceFiles::FilesMatching(QString()).isEmpty());
    EXPECT_TRUE(ServiceFiles::FilesMatching(folder + QLatin1Char('/')).isEmpty());

    ServiceFiles::CopyOver(folder + QStringLiteral("/A.HEX"), folder + QStringLiteral("/B.HEX"));
    QFile copy(folder + QStringLiteral("/B.HEX"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    // B.HEX now holds the content of A.HEX in place of its own.
    EXPECT_EQ(copy.readAll(), QByteArray("A.HEX"));
    try {
        ServiceFiles::CopyOver(folder + QStringLiteral("/missing"), folder + QStringLiteral("/x"));
        FAIL() << "copied";
    } catch (const ComError &error) {
        EXPECT_EQ(error.number(), ServiceError::CopyFailed);
        // A missing source throws CopyFailed and leaves no destination file behind.
        EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/x")));
    }
}

} // namespace
