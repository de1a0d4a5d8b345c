/*
 * Tests how RunMessage turns parsed instrument lines into a FinishedSample or a TestStatus and
 * writes them back. A fixed FINISHED line checks how fields map onto the sample and its results
 * and what absent fields default to. For each of the four kinds, a sample is written and then
 * read, and compared field by field. A table of damaged lines checks that each is refused with
 * MessageNotUnderstood and a reason naming what is wrong. Every read first parses the text with
 * InstrumentMessage::Parse and then hands the message to the reader.
 */
#include "platform/instrument/RunMessage.h"
#include "components/InstrumentLink.h"
#include "platform/instrument/InstrumentMessage.h"

#include <gtest/gtest.h>

namespace {

// Each piece ends in a blank so that joining them gives separate fields. Head holds the sample's
// fields, and each result's fields carry its item number as a suffix. Good ends with RESULTS=2,
// which must be its last field; the refusal cases below change or cut exactly one spot of Good.
const QString Head = QStringLiteral("FINISHED 5001 KIND=1 ENTRY=42 CUP=3 READ=2026-12-14T10:15:00 "
                                    "ACC=A100 LAST=\"van Dyke\" FIRST=Ann ");
// S1=20 marks an ended test, which is read as Finished. REP1 lists the replicates separated by
// commas.
const QString Result1 = QStringLiteral("T1=TSH S1=20 V1=2.35 CPS1=23512.5 KIT1=88 "
                                       "AT1=2026-12-14T10:14:00 DEC1=2 REP1=23400,23625 ");
// S2=10 with no V2 is read as an instrument fault, and the quoted X2 keeps the blanks inside it.
const QString Result2 = QStringLiteral("T2=FT4 S2=10 CPS2=0 KIT2=89 AT2=2026-12-14T10:14:30 "
                                       "X2=\"Sample probe blocked\" ");
const QString Good = Head + Result1 + Result2 + QStringLiteral("RESULTS=2");

// Throws ComError when either parsing or reading refuses the line, as the refusal test relies on.
FinishedSample ReadFinished(const QString &line)
{
    return RunMessage::ReadFinished(InstrumentMessage::Parse(line));
}

TEST(RunMessageTest, AFinishedSampleCarriesTheSampleAndEachResult)
{
    const FinishedSample sample = ReadFinished(Good);
    EXPECT_EQ(sample.SampleID, 5001);
    EXPECT_EQ(sample.Kind, 1);
    EXPECT_EQ(sample.WorklistID, 42);
    EXPECT_EQ(sample.Cup, 3);
    EXPECT_EQ(sample.TimeRead, QDateTime(QDate(2026, 12, 14), QTime(10, 15)));
    // The quotes let a last name carry a blank; they are not part of the value.
    EXPECT_EQ(sample.LastName, "van Dyke");
    ASSERT_EQ(sample.Results.size(), 2);

    const FinishedResult &measured = sample.Results[0];
    EXPECT_EQ(measured.TestName, "TSH");
    EXPECT_EQ(measured.Status, RunStatus::Finished);
    EXPECT_DOUBLE_EQ(measured.Value, 2.35);
    EXPECT_DOUBLE_EQ(measured.CPS, 23512.5);
    EXPECT_EQ(measured.KitLot, 88);
    EXPECT_EQ(measured.Dilution, 1) << "no DIL is undiluted";
    EXPECT_EQ(measured.Decimals, 2);
    EXPECT_DOUBLE_EQ(measured.RangeFactor, 1.0) << "no RF is an unscaled range";
    EXPECT_EQ(measured.Replicates, (QList<double>{23400, 23625}));

    const FinishedResult &failed = sample.Results[1];
    EXPECT_EQ(failed.Status, RunStatus::InstrumentFault);
    EXPECT_EQ(failed.ExtraText, "Sample probe blocked");
    EXPECT_TRUE(failed.Replicates.isEmpty());
    // A single faulted result is enough to make the whole sample TestFailed, even though the other
    // result finished.
    EXPECT_EQ(RunMessage::SampleStatusOf(sample), RunMessage::SampleStatus::TestFailed);
}

// What the simulator writes, the workstation reads back unchanged, for every kind.
FinishedSample SampleOfKind(qint32 kind)
{
    FinishedSample sample;
    sample.SampleID = 5000 + kind;
    sample.Kind = kind;
    sample.WorklistID = 700 + kind;
    // The kind runs from 1 to 4, so the narrowing cast cannot lose anything.
    sample.Cup = static_cast<qint16>(kind);
    sample.TimeRead = QDateTime(QDate(2026, 12, 14), QTime(9, 30, 15));
    // Each kind fills only its own fields and leaves the rest at their defaults, so the round trip
    // also checks that an unset field stays unset.
    switch (kind) {
    case 1:
        sample.Accession = "A-1";
        sample.LastName = "O\"Neil  Smith"; // a quote the format cannot carry, two blanks
        sample.FirstName = "Mary";
        break;
    case 2:
        sample.ControlsID = 4;
        sample.ControlLevel = 2;
        break;
    case 3:
        sample.AdjustorsID = 9;
        break;
    default:
        sample.Accession = "V7";
        sample.VerifierLot = "VL 12";
        sample.VerifierLevel = 3;
        sample.VerifierLow = 1.5;
        sample.VerifierHigh = 9.75;
    }
    // Filling all MaxItems results tests the longest line the format allows.
    for (int i = 1; i <= InstrumentMessage::MaxItems; ++i) {
        FinishedResult result;
        result.TestName = QStringLiteral("T%1").arg(i);
        // Result 3 gets a status other than Finished; its value is checked below according to
        // RunStatus::IsError.
        result.Status = i == 3 ? RunStatus::NoValue : RunStatus::Finished;
        // Multiples of 0.125 and 1000.5 are exact in a double, so the exact EXPECT_EQ comparisons
        // below hold after the text round trip.
        result.Value = 0.125 * i;
        result.CPS = 1000.5 * i;
        result.KitLot = 80 + i;
        // The values cycle so neighbouring results differ: i=1,2,3 give dilutions 2,3,1 and
        // decimals 1,2,3.
        result.Dilution = i % 3 + 1;
        result.ResultTime = QDateTime(QDate(2026, 12, 14), QTime(9, i, 0));
        result.Decimals = static_cast<qint16>(i % 4);
        result.RangeFactor = 2.5;
        // Only even items get text, so an empty ExtraText is round-tripped too.
        result.ExtraText = i % 2 ? QString() : QStringLiteral("re-run %1").arg(i);
        result.Replicates = {1000.0 * i, 1001.0 * i, 1000.5 * i};
        sample.Results.append(result);
    }
    return sample;
}

class RunMessageRoundTripTest : public ::testing::TestWithParam<qint32>
{};

TEST_P(RunMessageRoundTripTest, WrittenThenReadGivesTheSameSample)
{
    const FinishedSample written = SampleOfKind(GetParam());
    const QString line = RunMessage::WriteFinished(written);
    // A written message must stay on one line.
    EXPECT_FALSE(line.contains('\n'));
    const FinishedSample read = ReadFinished(line);

    EXPECT_EQ(read.SampleID, written.SampleID);
    EXPECT_EQ(read.WorklistID, written.WorklistID);
    EXPECT_EQ(read.Cup, written.Cup);
    EXPECT_EQ(read.TimeRead, written.TimeRead);
    EXPECT_EQ(read.Accession, written.Accession);
    // Only kind 1 sets a last name. Its double quote comes back as a single quote, and both blanks
    // are kept.
    EXPECT_EQ(read.LastName, GetParam() == 1 ? QString("O'Neil  Smith") : QString());
    EXPECT_EQ(read.FirstName, written.FirstName);
    EXPECT_EQ(read.ControlsID, written.ControlsID);
    EXPECT_EQ(read.ControlLevel, written.ControlLevel);
    EXPECT_EQ(read.AdjustorsID, written.AdjustorsID);
    EXPECT_EQ(read.VerifierLot, written.VerifierLot);
    EXPECT_EQ(read.VerifierLevel, written.VerifierLevel);
    EXPECT_EQ(read.VerifierLow, written.VerifierLow);
    EXPECT_EQ(read.VerifierHigh, written.VerifierHigh);
    ASSERT_EQ(read.Results.size(), written.Results.size());
    for (qsizetype i = 0; i < read.Results.size(); ++i) {
        const FinishedResult &a = read.Results[i];
        const FinishedResult &b = written.Results[i];
        SCOPED_TRACE(b.TestName.toStdString());
        EXPECT_EQ(a.TestName, b.TestName);
        EXPECT_EQ(a.Status, b.Status);
        // A value under an error status is not carried; it is read back as 0.0.
        EXPECT_EQ(a.Value, RunStatus::IsError(b.Status) ? 0.0 : b.Value);
        EXPECT_EQ(a.CPS, b.CPS);
        EXPECT_EQ(a.KitLot, b.KitLot);
        EXPECT_EQ(a.Dilution, b.Dilution);
        EXPECT_EQ(a.ResultTime, b.ResultTime);
        EXPECT_EQ(a.Decimals, b.Decimals);
        EXPECT_EQ(a.RangeFactor, b.RangeFactor);
        EXPECT_EQ(a.ExtraText, b.ExtraText);
        EXPECT_EQ(a.Replicates, b.Replicates);
    }
}

// These are the four valid KIND values; the BadKind case shows that 5 is refused.
INSTANTIATE_TEST_SUITE_P(Kinds, RunMessageRoundTripTest, ::testing::Values(1, 2, 3, 4));

TEST(RunMessageTest, ATestStatusNamesTheEntryTheTestItsKitAndTheStatus)
{
    // The fields go in the order entry, test, kit, status; for example 42, FT4, 89 and Measuring
    // become the head number, TEST, KIT and STATUS=3.
    const QString line = RunMessage::WriteTestStatus({42, "FT4", 89, RunStatus::Measuring});
    EXPECT_EQ(line, "TESTSTATUS 42 TEST=FT4 KIT=89 STATUS=3");
    const RunMessage::TestStatus status =
        RunMessage::ReadTestStatus(InstrumentMessage::Parse(line));
    EXPECT_EQ(status.WorklistID, 42);
    EXPECT_EQ(status.TestName, "FT4");
    EXPECT_EQ(status.KitLot, 89);
    EXPECT_EQ(status.Status, RunStatus::Measuring);
}

// reasonPart only needs to appear somewhere inside the refusal's description, not match it whole.
struct BadLine
{
    const char *name;
    QString line;
    const char *reasonPart;
};

// Makes gtest print the case name instead of the struct's bytes.
void PrintTo(const BadLine &testCase, std::ostream *out)
{
    *out << testCase.name;
}

class RunMessageRefusalTest : public ::testing::TestWithParam<BadLine>
{};

// Every line is read as the system object reads it: the grammar, then the sample.
TEST_P(RunMessageRefusalTest, IsRefusedWithAReason)
{
    // Parse sits inside the try because it refuses grammar faults itself, such as an unclosed
    // quote.
    try {
        const InstrumentMessage message = InstrumentMessage::Parse(GetParam().line);
        // The keyword decides the reader; every line that is not FINISHED is read as a TESTSTATUS.
        if (message.Keyword() == "FINISHED")
            RunMessage::ReadFinished(message);
        else
            RunMessage::ReadTestStatus(message);
        // Reached only when both steps accept the line.
        FAIL() << "read: " << GetParam().line.toStdString();
    } catch (const ComError &error) {
        // Every refusal, whichever step made it, uses the same error number.
        EXPECT_EQ(error.number(), InstrumentLinkError::MessageNotUnderstood);
        EXPECT_TRUE(error.description().contains(QString::fromUtf8(GetParam().reasonPart)))
            << error.description().toStdString();
    }
}

// Each case changes Good in one place, so that change alone is the cause. For example, CutShort
// ends the line before X2 and so loses RESULTS, and CutInsideTheCount keeps item 2's fields while
// claiming RESULTS=1.
INSTANTIATE_TEST_SUITE_P(
    Lines, RunMessageRefusalTest,
    ::testing::Values(
        BadLine{"UnknownField", QString(Good).replace("CUP=3", "CUP=3 RACK=2"), "no field RACK"},
        BadLine{"UnknownItemField", QString(Good).replace("DEC1=2", "DEC1=2 Q1=5"), "no field Q1"},
        BadLine{"ItemZero", QString(Good).replace("DEC1=2", "DEC1=2 X0=a"), "no field X0"},
        BadLine{"ItemWithLeadingZero", QString(Good).replace("DEC1=2", "DEC01=2"),
                "no field DEC01"},
        BadLine{"MissingSampleField", QString(Good).replace("ENTRY=42 ", ""),
                "needs the field ENTRY"},
        BadLine{"MissingResultField", QString(Good).replace("CPS2=0 ", ""), "needs the field CPS2"},
        BadLine{"MissingKindField", QString(Good).replace("KIND=1", "KIND=2 CONTROL=4"),
                "the field LEVEL"},
        BadLine{"RunNumberZero", QString(Good).replace("KIND=1", "KIND=2 CONTROL=4 LEVEL=1 RUN=0"),
                "RUN must be a whole number from 1 to 2147483647, not \"0\""},
        BadLine{"FinishedWithoutValue", QString(Good).replace("V1=2.35 ", ""), "no value V1"},
        BadLine{"NotANumber", QString(Good).replace("V1=2.35", "V1=2,35"),
                "Field V1 must be a number"},
        BadLine{"ReplicateNotANumber", QString(Good).replace("23400,23625", "23400,,23625"),
                "numbers from 0 to 999999999 separated by commas"},
        BadLine{"KitNotAWholeNumber", QString(Good).replace("KIT2=89", "KIT2=8.9"), "whole number"},
        BadLine{"CutShort", Good.left(Good.indexOf("X2=")), "RESULTS must be the last field"},
        BadLine{"CutInsideTheCount", Head + Result1 + Result2 + "RESULTS=1",
                "belongs to item 2, but RESULTS=1"},
        BadLine{"CountNotLast", Head + "RESULTS=2 " + Result1 + Result2.trimmed(),
                "RESULTS must be the last field"},
        BadLine{"CutInsideAQuote", Good.left(Good.indexOf("probe")), "not closed"},
        BadLine{"BadDate",
                QString(Good).replace("READ=2026-12-14T10:15:00", "READ=2026-13-14T10:15:00"),
                "a date"},
        BadLine{"BadResultDate", QString(Good).replace("AT2=2026-12-14T10:14:30", "AT2=14.12.2026"),
                "a date"},
        BadLine{"BadKind", QString(Good).replace("KIND=1", "KIND=5"),
                "KIND must be a whole number from 1 to 4, not \"5\""},
        BadLine{"ResultNotEnded", QString(Good).replace("S1=20", "S1=3"), "only ended tests"},
        BadLine{"TooManyResults", QString(Good).replace("RESULTS=2", "RESULTS=21"),
                "RESULTS must be a whole number from 1 to 20, not \"21\""},
        BadLine{"NoResults", Head + "RESULTS=0",
                "RESULTS must be a whole number from 1 to 20, not \"0\""},
        BadLine{"TestStatusWithoutKit", "TESTSTATUS 42 TEST=FT4 STATUS=3", "needs the field KIT"},
        BadLine{"TestStatusNotANumber", "TESTSTATUS 42 TEST=FT4 KIT=89 STATUS=done",
                "whole number"},
        BadLine{"TestStatusWithoutEntry", "TESTSTATUS TEST=FT4 KIT=89 STATUS=3",
                "must be a whole number"}),
    [](const ::testing::TestParamInfo<BadLine> &info) { return info.param.name; });

} // namespace
