/*
 * Checks the session core's plain-text helpers and two system queries with GoogleTest.
 * ImportDelimitedFile splits a data file into records of fields and reports a file that has no
 * data lines. ReadTextFile returns a file's whole text. AnyRemovableDrive and RequiredSystemLocale
 * are checked over tables of cases. The file tests run in a fixture that also sets up an error
 * monitor, and each test reads what was reported through m_journal after the call.
 */
#include "SessionFixture.h"
#include "core/SystemLocale.h"
#include "core/modMain.h"
#include "session/RemovableDrives.h"

namespace {

// The error monitor named "DIAG" is set up only after the base session setup, and the tests check
// what it recorded through m_journal.
class TextFilesTest : public SessionFixture
{
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        SetupErrorMonitor(QStringLiteral("DIAG"));
    }
};

TEST_F(TextFilesTest, DelimitedFileSkipsCommentsAndEmptyLinesAndKeepsEmptyFields)
{
    // The file mixes CRLF and LF endings and ends without a line break. A line of spaces is not
    // taken as empty and comes back as one field of three spaces, while a comment after leading
    // blanks is dropped.
    const QString path =
        writeFile(QStringLiteral("programs/hex.dat"), "'Programs of the service mode\r\n"
                                                      "\r\n"
                                                      "PRIME,Prime the probe\r\n"
                                                      "  ' a comment after blanks\r\n"
                                                      "WASH,,Wash\r\n"
                                                      "   \r\n"
                                                      "READ,Read written here\n"
                                                      "LAST");

    const QVector<QStringList> records = ImportDelimitedFile(path, QStringLiteral(","));

    // Two adjacent commas give an empty field, so WASH yields three fields with a null middle one.
    const QVector<QStringList> expected = {
        {QStringLiteral("PRIME"), QStringLiteral("Prime the probe")},
        {QStringLiteral("WASH"), QString(), QStringLiteral("Wash")},
        {QStringLiteral("   ")},
        {QStringLiteral("READ"), QStringLiteral("Read written here")},
        {QStringLiteral("LAST")},
    };
    EXPECT_EQ(records, expected);
    // No monitor number was raised, so a file with data lines reports nothing.
    EXPECT_TRUE(m_journal->MonitorNumbers().isEmpty());
}

TEST_F(TextFilesTest, DelimitedFileWithoutDataLinesIsReportedWithItsPath)
{
    const QString path =
        writeFile(QStringLiteral("cfg.dat"), "'only comments\r\n\r\n    'and blanks\r\n\r\n");

    EXPECT_TRUE(ImportDelimitedFile(path, QStringLiteral(",")).isEmpty());

    // There is exactly one NoDataLines report, and its addition carries the file's path.
    const QList<Report> reports = m_journal->AtMonitor(MainError::NoDataLines);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].source, QStringLiteral(" Main | ImportDelimitedFile | TESSARYN"));
    EXPECT_EQ(reports[0].addition, path);
}

TEST_F(TextFilesTest, MissingFileIsReportedByTheReaderAndAsHavingNoDataLines)
{
    const QString path = tempPath(QStringLiteral("missing.dat"));

    EXPECT_TRUE(ImportDelimitedFile(path, QStringLiteral(",")).isEmpty());

    // A missing file raises two reports in order: first the reader's own from ReadTextFile, then
    // NoDataLines from the import, carrying the path.
    ASSERT_EQ(m_journal->reports.size(), 2);
    EXPECT_EQ(m_journal->reports[0].number, 53);
    EXPECT_EQ(m_journal->reports[0].source, QStringLiteral(" Main | ReadTextFile | TESSARYN"));
    EXPECT_EQ(m_journal->reports[1].number, MainError::NoDataLines);
    EXPECT_EQ(m_journal->reports[1].addition, path);
}

TEST_F(TextFilesTest, TextFileIsReadWhole)
{
    const QString path = writeFile(QStringLiteral("view.txt"), "PRIME\r\nWASH\r\n");

    // The line endings come back unchanged.
    EXPECT_EQ(ReadTextFile(path), QStringLiteral("PRIME\r\nWASH\r\n"));
}

TEST(RemovableDriveTest, AnyRemovableVolumeButAFloppyCounts)
{
    struct Case
    {
        QList<DriveInfo> drives;
        bool present;
    };
    // A /dev/fd0 entry flagged true still does not count, but adding /dev/sdb1 flagged true makes
    // the answer true; an empty list gives false.
    const Case cases[] = {
        {{}, false},
        {{{QStringLiteral("/dev/sda1"), false}}, false},
        {{{QStringLiteral("/dev/fd0"), true}}, false},
        {{{QStringLiteral("/dev/fd0"), true}, {QStringLiteral("/dev/sdb1"), true}}, true},
        {{{QStringLiteral("/dev/sda1"), false}, {QStringLiteral("/dev/sdc"), true}}, true},
    };
    // Each failure is tagged with the number of drives in its case.
    for (const Case &c : cases)
        EXPECT_EQ(AnyRemovableDrive(c.drives), c.present) << c.drives.size();
}

TEST(SystemLocaleTest, LanguagesNeedTheirSystemLocale)
{
    struct Case
    {
        qint32 language;
        QLocale locale;
        bool fits;
    };
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale poland(QLocale::Polish, QLocale::Poland);
    const Case cases[] = {
        {0, poland, true},
        {6, poland, false},
        {6, us, true},
        {1, QLocale(QLocale::French, QLocale::France), false},
        {7, QLocale(QLocale::Turkish, QLocale::Turkey), true},
        {8, QLocale(QLocale::Chinese, QLocale::China), true},
        {8, QLocale(QLocale::Chinese, QLocale::Taiwan), false},
        {9, QLocale(QLocale::Russian, QLocale::Russia), true},
        {9, us, false},
        {12, poland, true},
        // A locale outside the known ones counts as 1033.
        {3, QLocale(QLocale::German, QLocale::Switzerland), true},
        {0, QLocale::c(), true},
    };
    for (const Case &c : cases) {
        const std::optional<qint16> required = RequiredSystemLocale(c.language);
        // No required locale means any system locale fits; otherwise the locale's Windows ID must
        // match it. Language 6 fails under Polish and passes under US English, so its required ID
        // is that of US English.
        const bool fits = !required || *required == WindowsLocaleID(c.locale);
        EXPECT_EQ(fits, c.fits) << c.language << " " << c.locale.name().toStdString();
    }
}

} // namespace
