#include "platform/store/WholeFileCheck.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

// What one read of every page meets.
enum class Read { Passes, FindsDamage, KeptFromReading, Raises };

struct CheckCase
{
    const char *name;
    std::vector<Read> reads;
    WholeFileCheck::Verdict verdict;
    const char *refusalSays;
};

void PrintTo(const CheckCase &c, std::ostream *out)
{
    *out << c.name;
}

const CheckCase CheckCases[] = {
    {"Passes", {Read::Passes}, WholeFileCheck::Verdict::Passed, ""},
    {"FindsDamage", {Read::FindsDamage}, WholeFileCheck::Verdict::Refused, "damaged"},
    {"KeptFromReadingTwiceThenPasses",
     {Read::KeptFromReading, Read::KeptFromReading, Read::Passes},
     WholeFileCheck::Verdict::Passed,
     ""},
    {"KeptFromReadingThenFindsDamage",
     {Read::KeptFromReading, Read::FindsDamage},
     WholeFileCheck::Verdict::Refused,
     "damaged"},
    {"Raises", {Read::Raises}, WholeFileCheck::Verdict::Refused, "could not be checked"},
};

class WholeFileCheckTest : public ::testing::TestWithParam<CheckCase>
{};

// The check gives one verdict, told once, whatever its reads meet: a read another connection kept
// from the file is made again, and one that raises refuses the file without the error going
// anywhere (the verdict is asked inside SQLite's commits, where nothing may be raised).
TEST_P(WholeFileCheckTest, GivesOneVerdictWhateverItsReadsMeet)
{
    const std::vector<Read> reads = GetParam().reads;
    size_t made = 0;
    QStringList told;
    {
        WholeFileCheck check(
            [&reads, &made]() -> std::optional<QString> {
                switch (reads.at(made++)) {
                case Read::Passes:
                    return QString();
                case Read::FindsDamage:
                    return QStringLiteral("The database is damaged.");
                case Read::KeptFromReading:
                    return std::nullopt;
                case Read::Raises:
                    throw std::runtime_error("out of memory");
                }
                return std::nullopt;
            },
            [&told](const QString &refusal) { told.append(refusal); },
            std::chrono::milliseconds(1));
        check.start();
        QElapsedTimer waited;
        waited.start();
        while (told.isEmpty() && waited.elapsed() < 60000) {
            QCoreApplication::processEvents();
            QThread::msleep(1);
        }
        EXPECT_EQ(check.verdict(), GetParam().verdict);
        EXPECT_TRUE(check.refusal().contains(QLatin1String(GetParam().refusalSays)))
            << check.refusal().toStdString();
        EXPECT_EQ(told, QStringList{check.refusal()});
        EXPECT_EQ(GetParam().verdict == WholeFileCheck::Verdict::Passed, check.refusal().isEmpty());
    }
    EXPECT_EQ(made, reads.size());
}

INSTANTIATE_TEST_SUITE_P(Store, WholeFileCheckTest, ::testing::ValuesIn(CheckCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A file kept from being read for good does not hold the program's end: the check stops reading
// again once it goes, with no verdict.
TEST(WholeFileCheckEndTest, StopsReadingAgainOnceItGoes)
{
    std::atomic<int> made{0};
    WholeFileCheck check(
        [&made]() -> std::optional<QString> {
            ++made;
            return std::nullopt;
        },
        {}, std::chrono::milliseconds(1));
    check.start();
    while (made < 3)
        QThread::msleep(1);
    EXPECT_EQ(check.verdict(), WholeFileCheck::Verdict::Pending);
    EXPECT_EQ(check.refusal(), QString());
}

} // namespace
