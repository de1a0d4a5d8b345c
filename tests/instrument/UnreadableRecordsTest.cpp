#include "platform/instrument/UnreadableRecords.h"
#include "platform/instrument/UnfiledResults.h"
#include "support/AppFixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

struct NamedRecord
{
    const char *name;
    QByteArray record;
    const char *named;
};

void PrintTo(const NamedRecord &c, std::ostream *out)
{
    *out << c.name;
}

class UnreadableRecordNameTest : public ::testing::TestWithParam<NamedRecord>
{};

// A record that failed its check is named by what still reads whole in it, and by nothing that
// does not: the operator reruns the sample it names, every one whose bytes are in it.
TEST_P(UnreadableRecordNameTest, NamesWhatStillReads)
{
    EXPECT_EQ(UnreadableRecords::Name(GetParam().record).toStdString(), GetParam().named);
}

INSTANTIATE_TEST_SUITE_P(
    Records, UnreadableRecordNameTest,
    ::testing::Values(
        NamedRecord{"DamagedValue",
                    "W\t5\tFINISHED 5005 KIND=1 ENTRY=47 CUP=7 REAd=2026 ACC=A100 LAST=Lee "
                    "RESULTS=1\t0123456789abcdef",
                    "sample 5005 (cup 7, accession A100)"},
        NamedRecord{"QuotedAccession", "W\t5\tFINISHED 5005 KIND=1 CUP=12 ACC=\"AB 12\" T1=TS",
                    "sample 5005 (cup 12, accession AB 12)"},
        NamedRecord{"CutBeforeTheCup", "W\t9\tFINISHED 5009 KIND=1 ENT", "sample 5009"},
        NamedRecord{"CutInTheCup", "W\t9\tFINISHED 5009 KIND=1 ENTRY=4 CUP=1", "sample 5009"},
        NamedRecord{"CutInTheSampleId", "W\t9\tFINISHED 50", "a record that names no sample"},
        NamedRecord{"DamagedSampleId",
                    "W\t9\tFINISHED 50\x01"
                    "9 KIND=1 CUP=3",
                    "a record that names no sample"},
        NamedRecord{"TestStatus", "W\t4\tTESTSTATUS 45 TEST=TSH KIT=88 STAT",
                    "test status of entry 45 (TSH)"},
        NamedRecord{"Settlement", "S\t4\t01234567", "a record that names no sample"},
        NamedRecord{"TwoJoinedByADamagedLineEnd",
                    "W\t26\tFINISHED 400026 KIND=1 ENTRY=26 CUP=26 ACC=A0026 RESULTS=1\t"
                    "0123456789abcdef\x0bW\t27\tFINISHED 400027 KIND=1 ENTRY=27 CUP=27 ACC=A0027 "
                    "RESULTS=1\tfedcba9876543210",
                    "sample 400026 (cup 26, accession A0026) and sample 400027 (cup 27, "
                    "accession A0027)"},
        NamedRecord{"AStatusJoinedToASample",
                    "W\t4\tTESTSTATUS 45 TEST=TSH KIT=88 STATUS=3\t0123456789abcdef\x0bW\t5\t"
                    "FINISHED 5005 KIND=1 CUP=3 ACC=B1 RESULTS=1\t0123456789abcdef",
                    "test status of entry 45 (TSH) and sample 5005 (cup 3, accession B1)"},
        NamedRecord{"ControlCharactersShown",
                    "W\t5\tFINISHED 5005 CUP=7 ACC=A\x02"
                    "1 T1=X",
                    "sample 5005 (cup 7, accession A\\x021)"}),
    [](const ::testing::TestParamInfo<NamedRecord> &info) { return info.param.name; });

class KeptForAPersonTest : public AppFixture
{};

// A record that a full disk left in part in the file of unfiled results, and that could not be
// cut off, is ended before the next is kept: each stays on a line of its own.
TEST_F(KeptForAPersonTest, AfterAPartLeftByAFullDiskOnALineOfItsOwn)
{
    QFile file(UnfiledResults::Path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("2026-12-14T10:15:00\tNot stored: the record of sample 5001");
    file.close();

    const UnreadableRecords::Kept kept =
        UnreadableRecords::KeepForAPerson({"W\t5\tFINISHED 5005 KIND=1 CUP=7 ACC=A1 T"}, "journal");
    EXPECT_TRUE(kept.keptElsewhere) << kept.report.toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith("the record of sample 5001"));
    EXPECT_TRUE(lines[1].endsWith("\tW\t5\tFINISHED 5005 KIND=1 CUP=7 ACC=A1 T"));
}

} // namespace
