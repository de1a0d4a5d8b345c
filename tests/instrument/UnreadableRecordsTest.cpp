#include "platform/instrument/UnreadableRecords.h"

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
// does not: the operator reruns the sample it names.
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
        NamedRecord{"ControlCharactersShown",
                    "W\t5\tFINISHED 5005 CUP=7 ACC=A\x02"
                    "1 T1=X",
                    "sample 5005 (cup 7, accession A\\x021)"}),
    [](const ::testing::TestParamInfo<NamedRecord> &info) { return info.param.name; });

} // namespace
