/*
 * Checks the ASTM record and message layer against exact byte strings: how a record is encoded,
 * escaped, decoded and refused, how result items are grouped into outgoing messages, and how
 * incoming records become orders or refusals. The record tests call AstmRecord directly. The
 * message tests go through LISMessages, which builds or reads whole lists of records. The limit
 * tests probe each length limit of the link at its maximum. The shared Ids and When fix the
 * header's identities and the time, so the expected records can be written out in full.
 */
#include "platform/lis/LISMessages.h"
#include "platform/lis/AstmFrame.h"
#include "platform/lis/AstmRecord.h"
#include "support/ControlCharacterCases.h"

#include <gtest/gtest.h>

namespace {

// The password holds the field delimiter, so every header built from these ids must carry it
// escaped as &F&, as the header test checks.
const AstmRecords::HeaderIDs Ids{QStringLiteral("TESSARYN"), QStringLiteral("HOST"),
                                 QStringLiteral("pa|ss")};
// One fixed time for headers and results; it encodes as 20260304050607 in the expected records
// below.
const QDateTime When(QDate(2026, 3, 4), QTime(5, 6, 7));

// A patient result whose last name holds a component delimiter and whose flags hold a comma, so
// the encoded P and R records show how each is rewritten; type keeps its default, which the
// control test overrides.
LISResultItem PatientResult(qint32 id, const QString &accession, const QString &test)
{
    LISResultItem item;
    item.resultID = id;
    item.specimen = accession;
    item.patientID = QStringLiteral("P-77");
    item.lastName = QStringLiteral("Doe^Smith");
    item.firstName = QStringLiteral("Ann");
    // A leap day; it must go out as 19800229.
    item.birthDate = QDate(1980, 2, 29);
    // Sex 2 goes out as F in the patient record.
    item.sex = 2;
    item.physician = QStringLiteral("Dr Who");
    item.testCode = test;
    item.resultTime = When;
    item.text = QStringLiteral("12.5");
    item.units = QStringLiteral("mIU/L");
    // The comma between the flags becomes the repeat delimiter in the result record, as H\D.
    item.flags = QStringLiteral("H,D");
    item.range = QStringLiteral("0.4-4.0");
    return item;
}

TEST(AstmRecordTest, TheHeaderCarriesDelimitersPasswordSenderReceiverAndTime)
{
    // After the type come the delimiter definition, an empty field 3, the escaped password in
    // field 4, the sender in field 5, the receiver in field 10, then P, 1 and the time in fields
    // 12 to 14.
    const QByteArray header = AstmRecords::Header(Ids, When).Encode();
    EXPECT_EQ(header, QByteArray("H|\\^&||pa&F&ss|TESSARYN|||||HOST||P|1|20260304050607"));
    // Decoding the same bytes must give back the unescaped password, so the round trip is checked
    // and not only the output.
    const auto decoded = AstmRecord::Decode(header);
    ASSERT_TRUE(std::holds_alternative<AstmRecord>(decoded));
    const AstmRecord &record = std::get<AstmRecord>(decoded);
    // Field numbering counts the type letter as field 1 and the delimiter definition as field 2,
    // so the password is field 4.
    EXPECT_EQ(record.Field(4), QStringLiteral("pa|ss"));
    EXPECT_EQ(record.Field(5), QStringLiteral("TESSARYN"));
    EXPECT_EQ(record.Field(10), QStringLiteral("HOST"));
}

TEST(AstmRecordTest, EveryDelimiterInAValueIsEscapedAndReadBack)
{
    // Each delimiter, a literal &F& that must not read back as a field delimiter, a CR, a C0
    // control character and a character beyond Latin-1.
    const QString value = QStringLiteral("a|b\\c^d&e&F&\rf\x01g\u0100");
    const QString escaped = AstmRecord::Escape(value);
    // Delimiters become escape sequences; CR and \x01 go as blanks and U+0100 as ?, so those three
    // cannot come back.
    EXPECT_EQ(escaped, QStringLiteral("a&F&b&R&c&S&d&E&e&E&F&E& f g?"));
    // The delimiters return, and the text &F& stays text because its ampersands were escaped
    // themselves; the blanks and ? stay as they are.
    EXPECT_EQ(AstmRecord::Unescape(escaped), QStringLiteral("a|b\\c^d&e&F& f g?"));
}

TEST(AstmRecordTest, RecordsThatCannotBeAreRefusedWithTheirReason)
{
    // Each malformed record paired with a word its refusal must contain: an unknown type letter, a
    // record that is only its type letter, a header with another delimiter definition, and a BEL
    // inside a field.
    const std::pair<QByteArray, const char *> cases[] = {
        {"X|1", "unknown record type X"},
        {"R", "type letter"},
        {"H|#^&|", "delimiters"},
        {"R|1|\x07", "control character"},
    };
    for (const auto &[text, reason] : cases) {
        const auto decoded = AstmRecord::Decode(text);
        // A refusal comes back as the QString alternative of the variant instead of a record; the
        // streamed text names the failing case.
        ASSERT_TRUE(std::holds_alternative<QString>(decoded)) << text.constData();
        EXPECT_TRUE(std::get<QString>(decoded).contains(QLatin1String(reason)))
            << std::get<QString>(decoded).toStdString();
    }
}

TEST(LISMessagesTest, ResultsOfOneSampleGoUnderOneHeaderWithPatientOrderAndResult)
{
    // Two results of accession A1 and one of A2, so grouping by specimen is seen on both sides.
    const QList<LISResultItem> items{PatientResult(1, "A1", "TSH"), PatientResult(2, "A1", "FT4"),
                                     PatientResult(3, "A2", "TSH")};
    const QList<LISMessages::Outgoing> messages = LISMessages::Results(items, Ids, When);
    // One message per accession, each with the result IDs it carries, in the order given.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].resultIDs, (QList<qint32>{1, 2}));
    EXPECT_EQ(messages[1].resultIDs, QList<qint32>{3});
    const QList<QByteArray> &records = messages[0].records;
    // Seven records for A1: header, patient, an order and its result for each of the two tests,
    // and the terminator.
    ASSERT_EQ(records.size(), 7);
    EXPECT_TRUE(records[0].startsWith("H|\\^&||pa&F&ss|"));
    // The ^ inside the last name goes as &S&, while the ^ between last and first name stays a
    // component delimiter; the birth date goes as YYYYMMDD.
    EXPECT_EQ(records[1], QByteArray("P|1|P-77|||Doe&S&Smith^Ann||19800229|F|||||Dr Who"));
    // The test code stands in the fourth component of field 5 (^^^TSH); a control order differs
    // only by the Q in field 12.
    EXPECT_EQ(records[2], QByteArray("O|1|A1||^^^TSH|R||||||||||||||||||||F"));
    // The flags are in field 7 with their comma turned into a repeat, and the result time is in
    // field 13.
    EXPECT_EQ(records[3], QByteArray("R|1|^^^TSH|12.5|mIU/L|0.4-4.0|H\\D||F||||20260304050607"));
    // Order sequence numbers count up within one message.
    EXPECT_EQ(records[4].left(8), QByteArray("O|2|A1||"));
    EXPECT_EQ(records[6], QByteArray("L|1|N"));
}

TEST(LISMessagesTest, AControlResultGoesWithoutPatientAsAQualityControlOrder)
{
    // The same data as a patient result, but with type 2, which Results sends as a control.
    LISResultItem control = PatientResult(4, "Control A", "TSH");
    control.type = 2;
    const QList<QByteArray> records = LISMessages::Results({control}, Ids, When).first().records;
    // The patient record is cut to its type and sequence, so no patient data goes out for a
    // control.
    EXPECT_EQ(records[1], QByteArray("P|1"));
    // Field 12 carries Q; every other field matches a patient order.
    EXPECT_EQ(records[2], QByteArray("O|1|Control A||^^^TSH|R||||||Q||||||||||||||F"));
}

TEST(LISMessagesTest, TheHostQueryAsksForEveryOrderOfTheAccession)
{
    // The accession holds a component delimiter, which must come out escaped.
    const QList<QByteArray> records = LISMessages::HostQuery("A^7", Ids, When);
    // Header, query and terminator.
    ASSERT_EQ(records.size(), 3);
    // The accession is the second component of field 3, escaped as A&S&7, and field 5 holds ALL.
    EXPECT_EQ(records[1], QByteArray("Q|1|^A&S&7||ALL||||||||O"));
}

TEST(LISMessagesTest, EveryTestOfAnOrderBecomesAnOrderWithThePatientOfItsPatientRecord)
{
    // The birth date carries a time after it (197501021230) and still reads as 1975-01-02; the
    // second patient has field 3 empty and its ID in field 4, which is still taken as its patient
    // ID.
    const LISMessages::Incoming incoming = LISMessages::Read({
        "H|\\^&",
        "P|1|PID-9|||Roe^Jim||197501021230|M|||||Dr No",
        "O|1|ORD0001||^^^TSH\\^^^FT4|R",
        "O|2|ORD0001||^^^B12|R",
        "P|2||ALT-2||Poe^Eve|||F",
        "O|1|ORD0002||^^^TSH",
        "L|1|F",
    });
    // Each order is flattened to one string, so the whole list compares in one expectation.
    QStringList orders;
    for (const LISOrderItem &order : incoming.orders)
        orders.append(QStringList{order.accession, order.testCode, order.patientID, order.lastName,
                                  order.firstName, order.birthDate.toString(Qt::ISODate),
                                  QString::number(order.sex), order.physician}
                          .join(u'|'));
    // Repeats of one test ID become separate orders in their order, and each order takes the
    // latest patient above it; M reads as 1 and F as 2, and a missing birth date or physician
    // gives an empty field.
    EXPECT_EQ(orders, (QStringList{"ORD0001|TSH|PID-9|Roe|Jim|1975-01-02|1|Dr No",
                                   "ORD0001|FT4|PID-9|Roe|Jim|1975-01-02|1|Dr No",
                                   "ORD0001|B12|PID-9|Roe|Jim|1975-01-02|1|Dr No",
                                   "ORD0002|TSH|ALT-2|Poe|Eve||2|"}));
    // The terminator's code is kept as read.
    EXPECT_EQ(incoming.termination, 'F');
    EXPECT_TRUE(incoming.refusals.isEmpty()) << incoming.refusals.join(u'\n').toStdString();
}

// A record that cannot be taken whole is refused whole, and named before the value it quotes;
// a refused patient takes the orders under it along.
struct RefusedCase
{
    // Printed by PrintTo and used as the name of the instantiated test.
    const char *name;
    // The records placed between the fixed header and the closing patient, order and terminator.
    QList<QByteArray> records;
    // The expected refusal texts, in the order of the records they name.
    QStringList refusals;
    // The orders still read, as accession/test.
    QStringList orders;
};

// Gives gtest the case name to print instead of a dump of the struct's bytes.
void PrintTo(const RefusedCase &c, std::ostream *out)
{
    *out << c.name;
}

class LISRefusalTest : public ::testing::TestWithParam<RefusedCase>
{};

TEST_P(LISRefusalTest, RefusesTheRecordWholeAndSaysWhichAndWhy)
{
    // A valid header first, so every refusal comes from the case's own records.
    QList<QByteArray> records{"H|\\^&"};
    records += GetParam().records;
    // A valid last patient and order: LAST/TSH in every expected list shows that reading goes on
    // past a refusal and that a refused patient does not reach the next patient's orders.
    records += {"P|9", "O|9|LAST||^^^TSH", "L|1|N"};
    const LISMessages::Incoming incoming = LISMessages::Read(records);
    // Compared as an ordered list, so an extra or misplaced refusal fails.
    EXPECT_EQ(incoming.refusals, GetParam().refusals);
    QStringList orders;
    for (const LISOrderItem &order : incoming.orders)
        orders.append(order.accession + u'/' + order.testCode);
    EXPECT_EQ(orders, GetParam().orders);
}

// A record that parsed is named by its type and sequence number; one stopped by a control
// character or an unknown type is named by its place in the message, with the header as record 1.
// An order with one bad repeat is refused whole, not cut down to its good tests. An overlong value
// is quoted cut short with three dots, with its full length still given. A date with a time of
// digits after it is taken, but one with a letter after it is not, and \x85 counts as a control
// character although it lies in Latin-1.
INSTANTIATE_TEST_SUITE_P(
    Records, LISRefusalTest,
    ::testing::Values(
        RefusedCase{"OneTestTooLong",
                    {"P|1", "O|1|A1||^^^TSH\\^^^ABCDEFGHIJK"},
                    {"order record \"1\": accession \"A1\": test code \"ABCDEFGHIJK\" has 11 "
                     "characters, more than 10"},
                    {"LAST/TSH"}},
        RefusedCase{"EmptyRepeat",
                    {"P|1", "O|1|A1||^^^TSH\\"},
                    {"order record \"1\": accession \"A1\": test code is empty"},
                    {"LAST/TSH"}},
        RefusedCase{"LongAccessionCutInTheReport",
                    {"P|1", "O|2|" + QByteArray(40, '7') + "||^^^TSH"},
                    {"order record \"2\": accession \"777777777777777777777777...\" has 40 "
                     "characters, more than 20"},
                    {"LAST/TSH"}},
        RefusedCase{"BirthDateNotFromTheHost",
                    {"P|1||||Poe^Eve||02/01/1975|F", "O|1|A2||^^^TSH"},
                    {"patient record \"1\": birth date \"02/01/1975\" is no YYYYMMDD date",
                     "order record \"1\": its patient record \"1\" was refused"},
                    {"LAST/TSH"}},
        RefusedCase{"BirthDateWithMore",
                    {"P|5||||Poe^Eve||19750102x|F", "O|1|A2||^^^TSH"},
                    {"patient record \"5\": birth date \"19750102x\" is no YYYYMMDD date",
                     "order record \"1\": its patient record \"5\" was refused"},
                    {"LAST/TSH"}},
        RefusedCase{"NameLongerThanTheEntryTakes",
                    {"P|3||||" + QByteArray(31, 'N') + "^Eve", "O|1|A3||^^^TSH"},
                    {"patient record \"3\": last name \"NNNNNNNNNNNNNNNNNNNNNNNN...\" has 31 "
                     "characters, more than 30",
                     "order record \"1\": its patient record \"3\" was refused"},
                    {"LAST/TSH"}},
        RefusedCase{"UnknownSex",
                    {"P|4||||Poe^Eve|||X", "O|1|A4||^^^TSH"},
                    {"patient record \"4\": sex \"X\" is not M, F or U",
                     "order record \"1\": its patient record \"4\" was refused"},
                    {"LAST/TSH"}},
        RefusedCase{"ControlCharacterOfLatin1",
                    {"P|1", "O|1|A5||^^^TS\x85H"},
                    {"record 3 of the message: control character 133 inside a record"},
                    {"LAST/TSH"}},
        // Control characters the line's framing leaves to the records: a record holding one is
        // refused alone, a patient with its orders.
        RefusedCase{"BelInAPatient",
                    {"P|1||||Ro\x07"
                     "e^Jim",
                     "O|1|A6||^^^TSH", "O|2|A6||^^^FT4"},
                    {"record 2 of the message: control character 7 inside a record",
                     "order record \"1\": its patient record (record 2 of the message) was "
                     "refused",
                     "order record \"2\": its patient record (record 2 of the message) was "
                     "refused"},
                    {"LAST/TSH"}},
        RefusedCase{"DelInAPatient",
                    {"P|1||||Roe^J\x7Fim", "O|1|A7||^^^TSH"},
                    {"record 2 of the message: control character 127 inside a record",
                     "order record \"1\": its patient record (record 2 of the message) was "
                     "refused"},
                    {"LAST/TSH"}},
        RefusedCase{"BelInAnOrder",
                    {"P|1||||Roe^Jim", "O|1|A8||^^^TSH\x07", "O|2|A9||^^^FT4"},
                    {"record 3 of the message: control character 7 inside a record"},
                    {"A9/FT4", "LAST/TSH"}},
        RefusedCase{"DelInAnOrder",
                    {"P|1", "O|1|A10\x7F||^^^TSH"},
                    {"record 3 of the message: control character 127 inside a record"},
                    {"LAST/TSH"}},
        RefusedCase{"UnknownType",
                    {"P|1", "Z|1"},
                    {"record 3 of the message: unknown record type Z"},
                    {"LAST/TSH"}}),
    [](const auto &info) { return std::string(info.param.name); });

// The limits of the link, each at its maximum, one under and one over.
enum class Limit { Accession, TestCode, FrameText, Escape };

// One boundary case; only the fields its limit reads matter, and the others stay zero or empty.
struct LimitCase
{
    const char *name;
    // Chooses the branch of the test and the fields it reads.
    Limit limit;
    // The accession, test code or escaped value; for FrameText, a record of that many
    // characters with its CR.
    QByteArray value;
    // Accession and test code: taken. Escape: the value as read back.
    bool taken;
    // Escape: the unescaped value, which must escape to value and read back from it.
    const char *plain;
    // FrameText: the frames the record goes in, each ending in ETB but the last.
    int frames;
};

void PrintTo(const LimitCase &c, std::ostream *out)
{
    *out << c.name;
}

class LinkLimitTest : public ::testing::TestWithParam<LimitCase>
{};

TEST_P(LinkLimitTest, HoldsAtItsMaximumAndNotBeyond)
{
    const LimitCase &c = GetParam();
    switch (c.limit) {
    case Limit::Accession:
    case Limit::TestCode: {
        // The value goes in the accession field, or as the test code of an otherwise valid order.
        const QByteArray order =
            c.limit == Limit::Accession ? "O|1|" + c.value + "||^^^TSH" : "O|1|A1||^^^" + c.value;
        // L|1 with no termination code causes no refusal, so any refusal counted here comes from
        // the value.
        const LISMessages::Incoming incoming = LISMessages::Read({"H|\\^&", "P|1", order, "L|1"});
        EXPECT_EQ(incoming.orders.size(), c.taken ? 1 : 0);
        EXPECT_EQ(incoming.refusals.size(), c.taken ? 0 : 1);
        break;
    }
    case Limit::FrameText: {
        // The length counts R| and the closing CR: for 240 that is R|, 237 x and CR.
        const QByteArray record = "R|" + QByteArray(c.value.toInt() - 3, 'x');
        const QList<QByteArray> frames = AstmFrame::Split({record});
        // A record of 240 characters fits one frame; 241 needs two.
        ASSERT_EQ(frames.size(), c.frames);
        QByteArray text;
        for (qsizetype i = 0; i < frames.size(); ++i) {
            const auto parsed = AstmFrame::Parse(frames[i]);
            ASSERT_TRUE(std::holds_alternative<AstmFrame::Parsed>(parsed));
            const AstmFrame::Parsed &frame = std::get<AstmFrame::Parsed>(parsed);
            // Only the final frame is marked last.
            EXPECT_EQ(frame.last, i == frames.size() - 1) << i;
            text += frame.text;
        }
        // The frames' texts joined give back exactly the record and its CR, so splitting neither
        // loses nor adds anything.
        EXPECT_EQ(text, record + '\r');
        break;
    }
    case Limit::Escape: {
        const QString plain = QString::fromLatin1(c.plain);
        EXPECT_EQ(AstmRecord::Escape(plain), QString::fromLatin1(c.value));
        // The escaped value stands as components 1 and 2 of field 3, so an escape at its start or
        // end sits right beside a real component delimiter.
        const auto decoded = AstmRecord::Decode("P|1|" + c.value + "^" + c.value);
        ASSERT_TRUE(std::holds_alternative<AstmRecord>(decoded));
        EXPECT_EQ(std::get<AstmRecord>(decoded).Component(3, 1), plain);
        EXPECT_EQ(std::get<AstmRecord>(decoded).Component(3, 2), plain);
        break;
    }
    }
}

// Maximums at accession 20, test code 10 and frame text 240, each with its neighbours; the escape
// cases place each sequence at the very start and the very end of a value.
INSTANTIATE_TEST_SUITE_P(
    Limits, LinkLimitTest,
    ::testing::Values(LimitCase{"Accession19", Limit::Accession, QByteArray(19, 'A'), true, "", 0},
                      LimitCase{"Accession20", Limit::Accession, QByteArray(20, 'A'), true, "", 0},
                      LimitCase{"Accession21", Limit::Accession, QByteArray(21, 'A'), false, "", 0},
                      LimitCase{"TestCode9", Limit::TestCode, QByteArray(9, 'T'), true, "", 0},
                      LimitCase{"TestCode10", Limit::TestCode, QByteArray(10, 'T'), true, "", 0},
                      LimitCase{"TestCode11", Limit::TestCode, QByteArray(11, 'T'), false, "", 0},
                      LimitCase{"FrameText239", Limit::FrameText, "239", false, "", 1},
                      LimitCase{"FrameText240", Limit::FrameText, "240", false, "", 1},
                      LimitCase{"FrameText241", Limit::FrameText, "241", false, "", 2},
                      LimitCase{"FieldAtStart", Limit::Escape, "&F&x", false, "|x", 0},
                      LimitCase{"FieldAtEnd", Limit::Escape, "x&F&", false, "x|", 0},
                      LimitCase{"ComponentAtStart", Limit::Escape, "&S&x", false, "^x", 0},
                      LimitCase{"ComponentAtEnd", Limit::Escape, "x&S&", false, "x^", 0},
                      LimitCase{"RepeatAtStart", Limit::Escape, "&R&x", false, "\\x", 0},
                      LimitCase{"RepeatAtEnd", Limit::Escape, "x&R&", false, "x\\", 0},
                      LimitCase{"EscapeAtStart", Limit::Escape, "&E&x", false, "&x", 0},
                      LimitCase{"EscapeAtEnd", Limit::Escape, "x&E&", false, "x&", 0}),
    [](const auto &info) { return std::string(info.param.name); });

// The line speaks Latin-1, one byte a character: what it holds goes as it is, what it cannot
// goes as "?", and its control characters never go.
TEST(AstmRecordTest, ValuesGoAsLatin1)
{
    // Set returns the record, so the calls chain.
    AstmRecord result('R');
    result.Set(5, QStringLiteral("µIU/mL")).Set(6, QStringLiteral("Łódź\u0085é"));
    // µ, ó and é are in Latin-1 and go as one byte each; Ł and ź go as ?, and the C1 control
    // U+0085 goes as a blank.
    EXPECT_EQ(result.Encode(), QByteArray("R||||\xB5IU/mL|?\xF3"
                                          "d? \xE9"));
    // Each byte reads back as one Latin-1 character.
    const auto decoded = AstmRecord::Decode("R||||\xB5IU/mL|M\xFCller");
    ASSERT_TRUE(std::holds_alternative<AstmRecord>(decoded));
    EXPECT_EQ(std::get<AstmRecord>(decoded).Field(5), QStringLiteral("µIU/mL"));
    EXPECT_EQ(std::get<AstmRecord>(decoded).Field(6), QStringLiteral("Müller"));
    // DEL counts as a control character and refuses the record.
    EXPECT_TRUE(std::holds_alternative<QString>(AstmRecord::Decode("R|1|\x7F")));
}

// A record from the host holding a control character of the rule is refused, and none goes to
// the host: a value's control character goes as a blank. Every other character of Latin-1 comes
// and goes as it is; beyond Latin-1 it goes as "?". (The records' own end, CR, and the frames'
// characters are the low level's: they never reach a record.)
TEST(AstmRecordTest, ControlCharactersNeitherComeNorGo)
{
    // For each row of the shared character table: the incoming check for Latin-1 characters, then
    // the outgoing escape for every row.
    for (const ControlCharacterCase &row : ControlCharacterCases) {
        // Only a Latin-1 character can be put in a byte record to decode; the others are checked
        // on the sending side alone.
        if (row.latin1()) {
            const QByteArray text = "P|1||||Ro" + QByteArray(1, char(row.character)) + "e";
            EXPECT_EQ(std::holds_alternative<QString>(AstmRecord::Decode(text)), row.control)
                << row.name;
        }
        // The expected outgoing form: a blank for a control character, the character itself for
        // any other Latin-1 character, and ? beyond Latin-1.
        const QString sent = row.control    ? QStringLiteral(" ")
                             : row.latin1() ? row.text()
                                            : QStringLiteral("?");
        EXPECT_EQ(AstmRecord::Escape(row.text()), sent) << row.name;
    }
}

} // namespace
