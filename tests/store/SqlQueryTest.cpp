/*
 * Tests SqlQuery and SqliteRows against a Specimens table that each test's SetUp makes afresh.
 * Rows go in and come out through SampleColumns, which pairs each column name with a Sample
 * member, so insert and findByName follow one column order. The tests check several things: bound
 * texts are stored and matched as themselves, numbers round-trip at their limits, and a prepared
 * statement runs again with new bindings. They also check that failing statements raise ComError
 * with the expected number and text and log both, and that SqliteRows reads every value as
 * SqlQuery does.
 */
#include "StoreTestHelpers.h"
#include "support/StoreFixture.h"

#include "platform/store/Database.h"
#include "platform/store/RecordColumn.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/SqliteRows.h"
#include "platform/store/StoreError.h"

#include <functional>
#include <limits>

namespace {

// One Specimens row without its key; members follow the brace order the tests use: count, total,
// ratio, flagged, name.
struct Sample
{
    qint32 count = 0;
    qint64 total = 0;
    double ratio = 0;
    bool flagged = false;
    QString name;
};

// Fixes the order of both the column list and the placeholder list in insert, so names and
// placeholders pair up one by one; Specimens_ID is left out, so SQLite gives each row its INTEGER
// PRIMARY KEY itself.
const RecordColumn<Sample> SampleColumns[] = {
    {QLatin1String("Specimens_Count"), &Sample::count},
    {QLatin1String("Specimens_Total"), &Sample::total},
    {QLatin1String("Specimens_Ratio"), &Sample::ratio},
    {QLatin1String("Specimens_Flagged"), &Sample::flagged},
    {QLatin1String("Specimens_Name"), &Sample::name},
};

class SqlQueryTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        // NOT NULL on every column is what the NotNull failing case relies on, and UNIQUE on the
        // name means two inserts with one name fail.
        SqlQuery(database(), QStringLiteral("CREATE TABLE Specimens ("
                                            " Specimens_ID INTEGER PRIMARY KEY,"
                                            " Specimens_Count INTEGER NOT NULL,"
                                            " Specimens_Total INTEGER NOT NULL,"
                                            " Specimens_Ratio REAL NOT NULL,"
                                            " Specimens_Flagged INTEGER NOT NULL,"
                                            " Specimens_Name TEXT NOT NULL UNIQUE)"))
            .exec();
    }

    void insert(const Sample &sample)
    {
        // The column names and their placeholders both come from SampleColumns in the same order,
        // so adding a member there changes this statement and the bindings together.
        SqlQuery query(database(),
                       QStringLiteral("INSERT INTO Specimens (%1) VALUES (%2)")
                           .arg(RecordColumns::NameList<Sample>(SampleColumns), placeholders()));
        // Values must be bound before exec; a missing binding would leave a NOT NULL column empty
        // and the insert refused.
        RecordColumns::Bind<Sample>(query, SampleColumns, sample);
        query.exec();
    }

    // The rows whose name equals the given text, as records.
    std::vector<Sample> findByName(const QString &name)
    {
        SqlQuery query(database(),
                       QStringLiteral("SELECT %1 FROM Specimens WHERE Specimens_Name = :name")
                           .arg(RecordColumns::NameList<Sample>(SampleColumns)));
        // The name is bound, not pasted into the statement text, which is what lets quotes,
        // percent signs and ":name" itself match only as plain text.
        query.bind(QStringLiteral(":name"), name).exec();
        std::vector<Sample> found;
        while (query.next()) {
            // A fresh Sample per row, so no member carries over from the previous row.
            Sample sample;
            RecordColumns::Read<Sample>(query, SampleColumns, sample);
            found.push_back(sample);
        }
        return found;
    }

private:
    // Joins each column's placeholder with ", ", in the same order as NameList gives the names.
    static QString placeholders()
    {
        QStringList names;
        for (const RecordColumn<Sample> &column : SampleColumns)
            names << column.placeholder();
        return names.join(QLatin1String(", "));
    }
};

// Texts that would break or widen a statement if they were pasted into its text.
const char *const AwkwardTexts[] = {
    "O'Brien",
    "100%",
    "_%",
    "'; DROP TABLE Specimens; --",
    "a \"quoted\" word",
    "line\nbreak",
    ":name",
    "\xc3\x9cml\xc3\xa4ut \xe2\x9c\x93",
    "",
};

// Each text gets its own count from 1 upward, and each must then be found exactly once, by exactly
// its own text.
TEST_F(SqlQueryTest, BoundTextsAreStoredAndFoundAsThemselves)
{
    qint32 count = 0;
    for (const char *text : AwkwardTexts)
        insert({++count, 0, 0, false, QString::fromUtf8(text)});

    for (const char *text : AwkwardTexts) {
        SCOPED_TRACE(text);
        const std::vector<Sample> found = findByName(QString::fromUtf8(text));
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found.front().name, QString::fromUtf8(text));
    }
    // count ends at 9, one per text, so no insert was lost or doubled and the DROP text did not
    // touch the table.
    EXPECT_EQ(RowCount(database(), QStringLiteral("Specimens")), count);
}

// The name column is NOT NULL, so this insert succeeds only if a null QString is bound as text; it
// is then found by "".
TEST_F(SqlQueryTest, NullTextIsStoredAsEmptyText)
{
    insert({1, 0, 0, false, QString()});

    const std::vector<Sample> found = findByName(QStringLiteral(""));

    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found.front().name.isEmpty());
}

TEST_F(SqlQueryTest, TypedValuesRoundTripAtTheirLimits)
{
    // The extremes of both integer widths, a very large negative double and 0.1, which has no
    // exact binary form; ratio is compared exactly, so any rounding in storage fails.
    const Sample samples[] = {
        {std::numeric_limits<qint32>::min(), std::numeric_limits<qint64>::min(), -1.5e300, false,
         QStringLiteral("lowest")},
        {std::numeric_limits<qint32>::max(), std::numeric_limits<qint64>::max(), 0.1, true,
         QStringLiteral("highest")},
        {0, 0, 0.0, false, QStringLiteral("zero")},
    };
    for (const Sample &sample : samples)
        insert(sample);

    for (const Sample &sample : samples) {
        SCOPED_TRACE(sample.name.toStdString());
        const std::vector<Sample> found = findByName(sample.name);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found.front().count, sample.count);
        EXPECT_EQ(found.front().total, sample.total);
        EXPECT_EQ(found.front().ratio, sample.ratio);
        EXPECT_EQ(found.front().flagged, sample.flagged);
    }
}

// The statement is prepared once; two rows afterwards show that the second exec used the second
// binding.
TEST_F(SqlQueryTest, PreparedStatementRunsAgainWithNewValues)
{
    SqlQuery insertName(database(),
                        QStringLiteral("INSERT INTO Specimens (Specimens_Count, Specimens_Total,"
                                       " Specimens_Ratio, Specimens_Flagged, Specimens_Name)"
                                       " VALUES (0, 0, 0, 0, :name)"));
    for (const QString &name : {QStringLiteral("first"), QStringLiteral("second")})
        insertName.bind(QStringLiteral(":name"), name).exec();

    EXPECT_EQ(findByName(QStringLiteral("first")).size(), 1u);
    EXPECT_EQ(findByName(QStringLiteral("second")).size(), 1u);
}

// number is the ComError number expected; driverText is a fragment that must appear in both the
// error's description and the log.
struct FailingStatement
{
    const char *name;
    const char *statement;
    qint32 number;
    const char *driverText;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const FailingStatement &c, std::ostream *out)
{
    *out << c.name;
}

// Syntax and missing-table errors count as Failed and constraint violations as Refused; Unique
// inserts copies of Config's existing rows, including Config_ID, so each copy collides with its
// original.
const FailingStatement FailingStatements[] = {
    {"SyntaxError", "SELEC 1", StoreError::Failed, "syntax error"},
    {"MissingTable", "SELECT * FROM Nowhere", StoreError::Failed, "no such table"},
    {"NotNull", "INSERT INTO Specimens (Specimens_Count) VALUES (1)", StoreError::Refused,
     "NOT NULL"},
    {"Check", "UPDATE Config SET Config_Language = 10", StoreError::Refused, "CHECK"},
    {"Unique",
     "INSERT INTO Config (Config_ID, Config_Language, Config_SoftwareVersion)"
     " SELECT Config_ID, Config_Language, Config_SoftwareVersion FROM Config",
     StoreError::Refused, "UNIQUE"},
};

class FailingStatementTest : public SqlQueryTest,
                             public ::testing::WithParamInterface<FailingStatement>
{
protected:
    // Runs the statement as a SqlQuery or read in place, and checks what it raised and logged.
    void expectRaisedAndLogged(const std::function<void(const QString &)> &run)
    {
        // Converted once, so the very text that was run is what the log must contain.
        const QString statement = QLatin1String(GetParam().statement);
        // Created before run, so every message logged during the failure is collected.
        LogCapture log;
        try {
            run(statement);
            // Reached only if run returned normally; FAIL() also returns from this function, so
            // the log checks below are skipped then.
            FAIL() << "no error raised";
        } catch (const ComError &error) {
            EXPECT_EQ(error.number(), GetParam().number);
            EXPECT_EQ(error.source(), StoreError::Source());
            EXPECT_TRUE(error.description().contains(QLatin1String(GetParam().driverText)))
                << error.description().toStdString();
        }
        const QString logged = log.messages().join(QLatin1Char('\n'));
        EXPECT_TRUE(logged.contains(statement)) << logged.toStdString();
        EXPECT_TRUE(logged.contains(QLatin1String(GetParam().driverText))) << logged.toStdString();
    }
};

TEST_P(FailingStatementTest, IsLoggedAndRaised)
{
    // The failure is expected from the query's exec.
    expectRaisedAndLogged(
        [this](const QString &statement) { SqlQuery(database(), statement).exec(); });
}

TEST_P(FailingStatementTest, IsLoggedAndRaisedAlikeWhenReadInPlace)
{
    // The same statements, run through SqliteRows instead, must raise and log alike.
    expectRaisedAndLogged(
        [this](const QString &statement) { SqliteRows(database(), statement).next(); });
}

// The case names become the test names, such as
// Store/FailingStatementTest.IsLoggedAndRaised/SyntaxError.
INSTANTIATE_TEST_SUITE_P(Store, FailingStatementTest, ::testing::ValuesIn(FailingStatements),
                         [](const auto &info) { return std::string(info.param.name); });

// Values of every storage class, and texts and numbers that read as the other.
const char *const StoredValues[] = {
    "42",         "-7",      "9223372036854775807",
    "4294967297", "1.5",     "-0.25",
    "'241'",      "'12abc'", "' 3 '",
    "'text'",     "''",      "'\xc3\x9cml\xc3\xa4ut \xe2\x9c\x93'",
    "NULL",       "X'00ff'",
};

// Each parameter is an SQL literal pasted into a SELECT.
class StoredValueTest : public SqlQueryTest, public ::testing::WithParamInterface<const char *>
{};

// Rows read in place give every value as the driver's query gives it, null texts included.
TEST_P(StoredValueTest, ReadsInPlaceAsTheQueryReadsIt)
{
    // For "'text'" this gives SELECT 'text', one row with one column.
    const QString statement = QStringLiteral("SELECT %1").arg(QString::fromUtf8(GetParam()));
    SqlQuery query(database(), statement);
    query.exec();
    ASSERT_TRUE(query.next());
    SqliteRows rows(database(), statement);
    ASSERT_TRUE(rows.next());

    // Every typed read must agree with the driver's, including texts such as '12abc' read as
    // numbers.
    EXPECT_EQ(rows.value<qint32>(0), query.value<qint32>(0));
    EXPECT_EQ(rows.value<qint64>(0), query.value<qint64>(0));
    EXPECT_EQ(rows.value<double>(0), query.value<double>(0));
    EXPECT_EQ(rows.value<bool>(0), query.value<bool>(0));
    EXPECT_EQ(rows.value<QString>(0), query.value<QString>(0));
    // Compared apart, because equal QStrings do not show whether NULL came back as a null text or
    // as an empty one.
    EXPECT_EQ(rows.value<QString>(0).isNull(), query.value<QString>(0).isNull());
    // A one-value SELECT gives exactly one row.
    EXPECT_FALSE(rows.next());
}

// No name generator, so the cases are named by index.
INSTANTIATE_TEST_SUITE_P(Store, StoredValueTest, ::testing::ValuesIn(StoredValues));

TEST_F(SqlQueryTest, RowsReadInPlaceTakeBoundValuesAndComeInOrder)
{
    // Rows with counts 1 to 4 and names n1 to n4.
    for (qint32 count = 1; count <= 4; ++count)
        insert({count, 0, 0, false, QStringLiteral("n%1").arg(count)});

    SqliteRows rows(database(), QStringLiteral("SELECT Specimens_Name FROM Specimens"
                                               " WHERE Specimens_Count > :least"
                                               " ORDER BY Specimens_Count DESC"));
    // With :least bound to 2, only counts 3 and 4 qualify, and DESC gives n4 before n3.
    rows.bind(":least", 2);
    QStringList names;
    while (rows.next())
        names << rows.value<QString>(0);

    EXPECT_EQ(names, QStringList({QStringLiteral("n4"), QStringLiteral("n3")}));
}

} // namespace
