// A search of patients reads its samples from the index that holds the fewest of them: that of a
// searched name where the name is rarer than the range's samples, that of samples by kind and time
// otherwise; whichever it reads, it finds the same samples in the same order.
#include "ReviewFixture.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/SqliteRows.h"
#include "platform/store/review/SampleKeyQuery.h"
#include "platform/store/run/SampleTables.h"

namespace {

// 2,000 patients read a minute apart from 2026-03-04 00:00 UTC (cup: the minute modulo 1000),
// one in a hundred a Smith (from the 50th on), every other of family "Fam"; accessions "P" and
// the minute; none with an identifier.
constexpr int Patients = 2000;

const qint32 PatientIndexed[] = {0, 1, 3};

const WorklistKindNames &PatientNames()
{
    static const QLatin1String texts[] = {
        PatientSamplesTable::AccNum, PatientSamplesTable::LastName, PatientSamplesTable::FirstName,
        PatientSamplesTable::Identifier, PatientSamplesTable::PhysicianName};
    static const WorklistKindNames names{WorklistKind::Patient, PatientSamplesTable::Name,
                                         PatientSamplesTable::SamplesId, texts, QLatin1String()};
    return names;
}

class SampleSearchDriverTest : public ReviewFixture
{
protected:
    void SetUp() override
    {
        ReviewFixture::SetUp();
        exec(QStringLiteral(
                 "INSERT INTO Samples (Samples_SampleID, Samples_Kind, Samples_WorklistID,"
                 " Samples_Status, Samples_CupNum, Samples_TimeRead)"
                 " WITH RECURSIVE minute(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM minute"
                 " WHERE n + 1 < %1) SELECT 5000 + n, 1, 0, 20, n % 1000,"
                 " strftime('%Y-%m-%dT%H:%M:%fZ', '2026-03-04 00:00:00', '+' || n ||"
                 " ' minutes') FROM minute ORDER BY n")
                 .arg(Patients));
        exec(QStringLiteral("INSERT INTO PatientSamples (PS_SamplesID, PS_AccNum, PS_LastName,"
                            " PS_FirstName, PS_Identifier, PS_Sex, PS_Birthdate,"
                            " PS_PhysicianName, PS_Comments) SELECT Samples_ID, 'P' ||"
                            " (Samples_SampleID - 5000), CASE WHEN Samples_SampleID % 100 = 50"
                            " THEN 'Smith' ELSE 'Fam' END, 'Ann', '', 0, '', '', '' FROM"
                            " Samples WHERE Samples_SampleID >= 5000"));
    }

    qint32 driver(const WorklistFilter &filter, const QDateTime &from, const QDateTime &to)
    {
        return SampleKeyQuery::Driver(database(), PatientNames(), PatientIndexed, filter, from, to);
    }

    // The plan SQLite makes of the search read from `driver`.
    QString plan(const WorklistFilter &filter, qint32 lDriver, const QDateTime &from,
                 const QDateTime &to)
    {
        SqlQuery plan(database(), QStringLiteral("EXPLAIN QUERY PLAN ") +
                                      SampleKeyQuery::Statement(PatientNames(), SamplesTable::Id,
                                                                filter, lDriver));
        SampleKeyQuery::Bind(plan, PatientNames(), filter, from, to);
        plan.exec();
        QStringList steps;
        while (plan.next())
            steps << plan.value<QString>(3);
        plan.finish();
        return steps.join(QLatin1String("; "));
    }

    // The minutes of the samples the search finds read from `driver`, in the order it lists them.
    QList<qint32> found(const WorklistFilter &filter, qint32 lDriver, const QDateTime &from,
                        const QDateTime &to)
    {
        SqliteRows rows(database(), SampleKeyQuery::Statement(
                                        PatientNames(), SamplesTable::SampleID, filter, lDriver));
        SampleKeyQuery::Bind(rows, PatientNames(), filter, from, to);
        QList<qint32> minutes;
        while (rows.next())
            minutes.append(rows.int32(0) - 5000);
        return minutes;
    }
};

struct DriverCase
{
    const char *name;
    WorklistFilter filter;
    // The hours of 2026-03-04 of the range; none: every date.
    int fromHour;
    int toHour;
    qint32 driver;
    const char *index;
    qsizetype found;
};

void PrintTo(const DriverCase &c, std::ostream *out)
{
    *out << c.name;
}

const DriverCase DriverCases[] = {
    {"RareNameOverEveryDate", {0, {"", "SMI"}, 0}, -1, -1, 1, "PatientSamples_SearchLastName", 20},
    {"CommonNameWithinAnHour",
     {0, {"", "fam"}, 0},
     3,
     4,
     SampleKeyQuery::TimeIndex,
     "Samples_ByKindTimeRead",
     61},
    {"OneAccession", {0, {"p1999"}, 0}, -1, -1, 0, "PatientSamples_SearchAccNum", 1},
    {"TheRarerOfTwoNames", {0, {"P1", "smith"}, 0}, -1, -1, 1, "PatientSamples_SearchLastName", 11},
    {"FirstNameHasNoIndex",
     {0, {"", "", "ann"}, 0},
     -1,
     -1,
     SampleKeyQuery::TimeIndex,
     "Samples_ByKindTimeRead",
     Patients},
    {"CupAlone", {7, {}, 0}, -1, -1, SampleKeyQuery::TimeIndex, "Samples_ByKindTimeRead", 2},
    {"PercentIsNoWildcard", {0, {"", "S%"}, 0}, -1, -1, 1, "PatientSamples_SearchLastName", 0},
};

class DriverTable : public SampleSearchDriverTest, public testing::WithParamInterface<DriverCase>
{};

TEST_P(DriverTable, ReadsFromTheIndexHoldingTheFewestAndFindsWhatTheTimeIndexFinds)
{
    const DriverCase &c = GetParam();
    const QDateTime from = c.fromHour < 0 ? QDateTime() : At(c.fromHour);
    const QDateTime to = c.toHour < 0 ? QDateTime() : At(c.toHour);

    EXPECT_EQ(driver(c.filter, from, to), c.driver);
    const QString shown = plan(c.filter, c.driver, from, to);
    EXPECT_TRUE(shown.contains(QLatin1String(c.index))) << qPrintable(shown);
    const QList<qint32> minutes = found(c.filter, c.driver, from, to);
    EXPECT_EQ(minutes.size(), c.found);
    EXPECT_EQ(minutes, found(c.filter, SampleKeyQuery::TimeIndex, from, to));
    EXPECT_TRUE(std::is_sorted(minutes.begin(), minutes.end()));
}

INSTANTIATE_TEST_SUITE_P(Patients, DriverTable, testing::ValuesIn(DriverCases),
                         [](const testing::TestParamInfo<DriverCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
