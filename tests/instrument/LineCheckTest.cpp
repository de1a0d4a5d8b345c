/*
 * Checks that an instrument line with one value outside the grammar is refused whole and reported,
 * and that its good form is then taken. The fixture puts a patient, a verifier and a control on
 * the worklist and looks up the THYROID material and the TSH kit lot. It also passes sample 7001's
 * tube and place lines to Arrive before each test. Line fills the good lines' placeholders with
 * those ids. Further tests run the control character table through a STATE line, and check a
 * report's wording and that an entry off the worklist stores nothing.
 */
#include "StoreLinkFixture.h"
#include "components/InstrumentLink.h"
#include "support/ControlCharacterCases.h"
#include "support/RunSamples.h"

#include <gtest/gtest.h>

namespace {

using namespace RunSamples;

// Good lines; {P}, {V} and {C} stand for a patient, a verifier and a control entry on the
// worklist, {CTL} for the control material, {KIT} for the kit lot of TSH.
const char *const Patient =
    "FINISHED 7001 KIND=1 ENTRY={P} CUP=12 READ=2026-12-14T10:15:00 ACC=A0001 LAST=Miller"
    " FIRST=Ann T1=TSH S1=20 V1=2.35 CPS1=2845 KIT1={KIT} AT1=2026-12-14T10:14:00 DEC1=2"
    " REP1=2840,2850 RESULTS=1";
// CUP=13, ACC=VER-1, VLOT=V12, level 1 and the range 1 to 5 match what SetUp gives AddVerifier.
const char *const Verifier =
    "FINISHED 7002 KIND=4 ENTRY={V} CUP=13 READ=2026-12-14T10:15:00 ACC=VER-1 VLOT=V12 VLEVEL=1"
    " VLOW=1 VHIGH=5 T1=TSH S1=20 V1=2.35 CPS1=2845 KIT1={KIT} AT1=2026-12-14T10:14:00 RESULTS=1";
// CUP=14, LEVEL=1 and CONTROL={CTL} match the control SetUp adds for the THYROID material.
const char *const Control =
    "FINISHED 7003 KIND=2 ENTRY={C} CUP=14 READ=2026-12-14T10:15:00 CONTROL={CTL} LEVEL=1 RUN=3"
    " T1=TSH S1=20 V1=0.45 CPS1=2845 KIT1={KIT} AT1=2026-12-14T10:14:00 RESULTS=1";
const char *const TestStatus = "TESTSTATUS {P} TEST=TSH KIT={KIT} STATUS=2";
const char *const Reagent =
    "REAGENT 2 TEST=31 NAME=FT4 COLOR=0xB0D9EB LOT1=900/4/77/12 PART=0 TESTS=88";
const char *const Tube = "TUBE S01 ISCUP=0";
const char *const Place = "PLACE LOADCHAIN 2 S01";
const char *const Kit = "KIT 5 MODE=13 EXP=2027-06-30";
const char *const State = "STATE Running";
const char *const Temperatures = "TEMP REAGENT=8.1 MAIN=37.0 LUM=37.2 AMBSYS=24.5 AMBELEC=31.0";

// A good line with one value made bad, and what the report says of it.
struct BadValue
{
    const char *name;
    const char *line;
    // good is a fragment of line and is run through Line as line is. bad replaces it byte for byte
    // and is never run through Line, so NUL and non-UTF-8 bytes in it reach the reader as written.
    QByteArray good;
    QByteArray bad;
    // Must appear within the report's first 255 characters. It is run through Line, so it may name
    // {P}.
    const char *reasonPart;
};

void PrintTo(const BadValue &row, std::ostream *out)
{
    *out << row.name;
}

class LineCheckTest : public StoreLinkFixture, public ::testing::WithParamInterface<BadValue>
{
protected:
    // AddControl needs the material id from ControlsId, so that lookup comes first. Each test
    // counts every report since SetUp, so the TUBE and PLACE lines sent here must draw none.
    void SetUp() override
    {
        StoreLinkFixture::SetUp();
        m_patient = AddPatient(12, QStringLiteral("A0001"));
        m_verifier = AddVerifier(13, QStringLiteral("VER-1"), QStringLiteral("V12"), 1, 1.0, 5.0);
        m_material = ControlsId(*m_database, QStringLiteral("THYROID"));
        m_control = AddControl(14, m_material, 1);
        m_kitLot = KitLotOf(*m_database, QStringLiteral("TSH"));
        StartByteLine();
        Arrive("TUBE S01 SAMPLE=7001 CUP=12 ISCUP=1\nPLACE LOADCHAIN 1 S01\n");
    }

    // The placeholders are swapped on decoded text and then encoded again. Invalid UTF-8 passed
    // through here would come out altered, which is why bad values skip this.
    QByteArray Line(const QByteArray &line) const
    {
        return QString::fromUtf8(line)
            .replace(QLatin1String("{P}"), QString::number(m_patient))
            .replace(QLatin1String("{V}"), QString::number(m_verifier))
            .replace(QLatin1String("{CTL}"), QString::number(m_material))
            .replace(QLatin1String("{C}"), QString::number(m_control))
            .replace(QLatin1String("{KIT}"), QString::number(m_kitLot))
            .toUtf8();
    }

    qint32 m_patient = 0;
    qint32 m_verifier = 0;
    qint32 m_material = 0;
    qint32 m_control = 0;
    qint32 m_kitLot = 0;
};

// Each line goes over the line as the instrument sends it: refused whole, reported with its
// keyword first and the reason within the report's 255 characters, nothing of it stored or
// announced. The good line it came from is then applied, so the bad value alone was refused.
TEST_P(LineCheckTest, ARefusedLineIsReportedAndChangesNothing)
{
    const BadValue &row = GetParam();
    const QByteArray good = Line(row.line);
    const QByteArray value = Line(row.good);
    // Without this check, a fragment missing from the line would leave bad equal to good. The
    // fragment need only be a prefix of the value: AT1=2026-12-14 inside AT1=2026-12-14T10:14:00
    // gives AT1=2026-02-30T10:14:00.
    ASSERT_TRUE(good.contains(value)) << good.toStdString();
    QByteArray bad = good;
    bad.replace(value, row.bad);
    // Taken before the bad line, and publications cleared, so anything the bad line changes or
    // publishes shows afterwards.
    const QString before = RunState();
    m_resultChannel->ClearPublished();

    // Ended by CR LF, whereas CarriageReturnInsideALine puts a CR mid-line, where it is refused as
    // \x0d.
    Arrive(bad + "\r\n");

    EXPECT_EQ(RunState(), before);
    EXPECT_TRUE(m_resultChannel->Published().isEmpty());
    const QStringList reports = ReportedAdditions();
    // ReportedAdditions holds every report since SetUp, so exactly one means this line drew a
    // single report.
    ASSERT_EQ(reports.size(), 1);
    // The keyword is the good line's bytes up to its first space, such as FINISHED or STATE.
    const QString keyword = QString::fromUtf8(good.left(good.indexOf(' ')));
    EXPECT_TRUE(reports[0].startsWith(keyword)) << reports[0].toStdString();
    // Only the first 255 characters count. For HugeAccession, the length must be named before the
    // report is cut.
    EXPECT_TRUE(reports[0].left(255).contains(QString::fromUtf8(Line(row.reasonPart))))
        << reports[0].toStdString();

    // The good line, ended by LF alone, must draw no further report and must change the run or
    // publish something. This shows the bad value alone caused the refusal.
    Arrive(good + "\n");
    EXPECT_EQ(ReportedAdditions().size(), 1) << ReportedAdditions().last().toStdString();
    EXPECT_TRUE(RunState() != before || !m_resultChannel->Published().isEmpty());
}

// Built with an explicit size of 1. From "\0" alone the array would stop at the NUL and be empty.
const QByteArray Nul("\0", 1);

// HugeFirstName's 60000 bytes keep the line under 65536 bytes, so it is refused for the field's
// length. LineLongerThanAnyMessage's 70000 push it over, so the whole line is dropped, with the
// reason still naming the entry. In LoneC1ByteInsideState, counting from 1 at the S of STATE puts
// 0x85 at byte 10.
INSTANTIATE_TEST_SUITE_P(
    Values, LineCheckTest,
    ::testing::Values(
        // Whole numbers.
        BadValue{"NulInsideEntry", Patient, "ENTRY={P}", "ENTRY=1" + Nul + "2",
                 "control character \\x00 at position"},
        BadValue{"LettersAfterEntry", Patient, "ENTRY={P}", "ENTRY=1x",
                 "Field ENTRY must be a whole number from 1 to 2147483647, not \"1x\""},
        BadValue{"SignedEntry", Patient, "ENTRY={P}", "ENTRY=+1", "not \"+1\""},
        BadValue{"EntryBeyond32Bits", Patient, "ENTRY={P}", "ENTRY=99999999999999999999",
                 "Field ENTRY must be a whole number"},
        BadValue{"KindOutOfRange", Patient, "KIND=1", "KIND=5", "from 1 to 4, not \"5\""},
        BadValue{"RunZero", Control, "RUN=3", "RUN=0", "from 1 to 2147483647, not \"0\""},
        BadValue{"KitLotBelowZero", TestStatus, "KIT={KIT}", "KIT=-1", "from 0 to 2147483647"},
        BadValue{"StatusBeyondAByte", TestStatus, "STATUS=2", "STATUS=256", "from 0 to 255"},
        BadValue{"ColourBeyondRGB", Reagent, "COLOR=0xB0D9EB", "COLOR=0x1000000",
                 "from 0 to 16777215"},
        // Short numbers.
        BadValue{"NulInsideCup", Patient, "CUP=12", "CUP=15" + Nul + "4", "\\x00"},
        BadValue{"CupBeyondTheLast", Patient, "CUP=12", "CUP=1000", "from 0 to 999"},
        BadValue{"PartBeyondZ", Reagent, "PART=0", "PART=26", "from 0 to 25"},
        // Numbers and lists of numbers.
        BadValue{"HugeResult", Patient, "V1=2.35", "V1=1e308",
                 "from -999999999 to 999999999, not \"1e308\""},
        BadValue{"ResultBelow32Bits", Patient, "V1=2.35", "V1=-2147483649", "-999999999"},
        BadValue{"ResultWithUnit", Patient, "V1=2.35", "V1=2.35mU", "must be a number"},
        BadValue{"ResultNotANumber", Patient, "V1=2.35", "V1=nan", "must be a number"},
        BadValue{"HugeCounts", Patient, "CPS1=2845", "CPS1=99999999999999999999",
                 "from 0 to 999999999"},
        BadValue{"ReplicateOutOfRange", Patient, "REP1=2840,2850", "REP1=2840,1e20",
                 "numbers from 0 to 999999999"},
        BadValue{"VerifierRangeBeyondSevenDigits", Verifier, "VHIGH=5", "VHIGH=10000000",
                 "from 0 to 9999999"},
        BadValue{"TemperatureBeyondAnyZone", Temperatures, "MAIN=37.0", "MAIN=370",
                 "from -50 to 150"},
        // Texts.
        BadValue{"AccessionLongerThanTheEntryScreens", Patient, "ACC=A0001",
                 "ACC=" + QByteArray(21, 'A'), "at most 20 characters"},
        BadValue{"HugeAccession", Patient, "ACC=A0001", "ACC=" + QByteArray(5000, 'A'),
                 "(5000 characters)"},
        BadValue{"HugeFirstName", Patient, "FIRST=Ann", "FIRST=" + QByteArray(60000, 'n'),
                 "at most 30 characters"},
        BadValue{"LineLongerThanAnyMessage", Patient, "FIRST=Ann",
                 "FIRST=" + QByteArray(70000, 'n'),
                 "ENTRY={P}: A line of more than 65536 bytes was dropped"},
        BadValue{"NulInsideAccession", Patient, "ACC=A0001", "ACC=A00" + Nul + "01", "\\x00"},
        BadValue{"NameNotUTF8", Patient, "LAST=Miller", "LAST=L\xffst", "(0xff) is not UTF-8"},
        BadValue{"OverlongUTF8", Patient, "LAST=Miller", "LAST=D\xc0\xafoe", "is not UTF-8"},
        BadValue{"VerifierLotTooLong", Verifier, "VLOT=V12", "VLOT=V12345678", "at most 8"},
        BadValue{"TabInsideTestCode", TestStatus, "TEST=TSH", "TEST=TSH\tX", "\\x09"},
        BadValue{"StateTooLong", State, "Running", QByteArray(41, 'R'), "at most 40"},
        BadValue{"EscapeInsideState", State, "Running", "Run\x1bning", "\\x1b"},
        // DEL and the C1 controls (U+0080 to U+009F, two bytes each in UTF-8) in texts that no
        // other check of the grammar would refuse.
        BadValue{"DeleteInsideLastName", Patient, "LAST=Miller",
                 "LAST=Do\x7f"
                 "e",
                 "control character \\x7f at position"},
        BadValue{"FirstC1InsideAccession", Patient, "ACC=A0001",
                 "ACC=A0\xc2\x80"
                 "01",
                 "control character \\x80 at position"},
        BadValue{"NextLineInsideFirstName", Patient, "FIRST=Ann", "FIRST=A\xc2\x85nn",
                 "control character \\x85 at position"},
        BadValue{"LastC1InsideState", State, "Running", "Run\xc2\x9fning",
                 "control character \\x9f at position"},
        // A C1 byte alone is no UTF-8 text.
        BadValue{"LoneC1ByteInsideState", State, "Running", "Run\x85ning",
                 "Byte 10 (0x85) is not UTF-8 text"},
        // Dates, flags, lots, areas.
        BadValue{"DeleteAfterDate", Patient, "READ=2026-12-14T10:15:00",
                 "READ=2026-12-14T10:15:00\x7f", "\\x7f"},
        BadValue{"NoSuchDay", Patient, "AT1=2026-12-14", "AT1=2026-02-30", "must be a date"},
        BadValue{"CarriageReturnInsideALine", Kit, "MODE=13", "MODE=13\r", "\\x0d"},
        BadValue{"FlagNotZeroOrOne", Tube, "ISCUP=0", "ISCUP=2", "0 or 1"},
        BadValue{"LotWithAFifthPart", Reagent, "LOT1=900/4/77/12", "LOT1=900/4/77/12/5",
                 "kit/reagent lot"},
        BadValue{"NoSuchArea", Place, "LOADCHAIN", "SIDE", "LOADCHAIN, CAROUSEL or LUM"}),
    [](const ::testing::TestParamInfo<BadValue> &info) { return info.param.name; });

// Every control character of the rule is refused inside a line, and no other is refused as one.
// LF is the line's own end: it parts a line in two and is never inside one.
TEST_F(LineCheckTest, EveryControlCharacterInsideALineIsRefused)
{
    // Each ControlCharacterCase gives a character, its text, a name and whether the rule counts it
    // as a control.
    for (const ControlCharacterCase &row : ControlCharacterCases) {
        if (row.character == u'\n')
            continue;
        // Reports pile up over the loop, so only those after this count belong to this character.
        const qsizetype reportsBefore = ReportedAdditions().size();
        // Placed inside Running, so the STATE line is otherwise good. The character travels as
        // UTF-8.
        Arrive("STATE Run" + row.text().toUtf8() + "ning\n");

        const QStringList reports = ReportedAdditions().mid(reportsBefore);
        // No report, or a first report for another reason, counts as not refused for the
        // character.
        const bool refusedForIt =
            !reports.isEmpty() && reports.first().contains(QLatin1String("control character"));
        EXPECT_EQ(refusedForIt, row.control) << row.name << ": " << reports.join('|').toStdString();
    }
}

TEST_F(LineCheckTest, AReportNamesTheSampleAndEntryBeforeTheValueItCuts)
{
    QByteArray huge = Line(Patient);
    // The expected report shows this 5000-character ACC cut to its first 40 characters with an
    // ellipsis, plus its full length, all within 255 characters.
    huge.replace("ACC=A0001", "ACC=" + QByteArray(5000, 'A'));
    QByteArray unknown = Line(Patient);
    // Line has already put the patient's id in, so this matches ENTRY= followed by that id. The
    // report then treats entry 999 as gone from the worklist.
    unknown.replace("ENTRY=" + QByteArray::number(m_patient), "ENTRY=999");

    Arrive(huge + '\n' + unknown + '\n');

    const QStringList reports = ReportedAdditions();
    ASSERT_EQ(reports.size(), 2);
    EXPECT_TRUE(reports[0].startsWith(
        QStringLiteral("FINISHED 7001 ENTRY=%1: Field ACC must be a text of at most 20 "
                       "characters, not \"%2…\" (5000 characters). Kept whole in "
                       "unfiled-results.txt. Line: FINISHED 7001 KIND=1")
            .arg(m_patient)
            .arg(QString(40, QLatin1Char('A')))))
        << reports[0].toStdString();
    EXPECT_LE(reports[0].size(), 255);
    EXPECT_TRUE(reports[1].startsWith(
        QStringLiteral("Sample 7001 of patient cup 12 A0001 was not stored under its entry, which "
                       "has left the worklist. Its line is kept in ")))
        << reports[1].toStdString();
    // Neither line made a Samples row: the first was refused, and the second was not stored under
    // its entry.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Samples")), 0);
}

} // namespace
