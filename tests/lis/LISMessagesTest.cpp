#include "platform/lis/LISMessages.h"
#include "platform/lis/AstmRecord.h"

#include <gtest/gtest.h>

namespace {

const AstmRecords::HeaderIDs Ids{QStringLiteral("TESSARYN"), QStringLiteral("HOST"),
                                 QStringLiteral("pa|ss")};
const QDateTime When(QDate(2026, 3, 4), QTime(5, 6, 7));

LISResultItem PatientResult(qint32 id, const QString &accession, const QString &test)
{
    LISResultItem item;
    item.resultID = id;
    item.specimen = accession;
    item.patientID = QStringLiteral("P-77");
    item.lastName = QStringLiteral("Doe^Smith");
    item.firstName = QStringLiteral("Ann");
    item.birthDate = QDate(1980, 2, 29);
    item.sex = 2;
    item.physician = QStringLiteral("Dr Who");
    item.testCode = test;
    item.resultTime = When;
    item.text = QStringLiteral("12.5");
    item.units = QStringLiteral("mIU/L");
    item.flags = QStringLiteral("H,D");
    item.range = QStringLiteral("0.4-4.0");
    return item;
}

TEST(AstmRecordTest, TheHeaderCarriesDelimitersPasswordSenderReceiverAndTime)
{
    const QByteArray header = AstmRecords::Header(Ids, When).Encode();
    EXPECT_EQ(header, QByteArray("H|\\^&||pa&F&ss|TESSARYN|||||HOST||P|1|20260304050607"));
    const auto decoded = AstmRecord::Decode(header);
    ASSERT_TRUE(std::holds_alternative<AstmRecord>(decoded));
    const AstmRecord &record = std::get<AstmRecord>(decoded);
    EXPECT_EQ(record.Field(4), QStringLiteral("pa|ss"));
    EXPECT_EQ(record.Field(5), QStringLiteral("TESSARYN"));
    EXPECT_EQ(record.Field(10), QStringLiteral("HOST"));
}

TEST(AstmRecordTest, EveryDelimiterInAValueIsEscapedAndReadBack)
{
    const QString value = QStringLiteral("a|b\\c^d&e&F&\rf\x01g\u0100");
    const QString escaped = AstmRecord::Escape(value);
    EXPECT_EQ(escaped, QStringLiteral("a&F&b&R&c&S&d&E&e&E&F&E& f g?"));
    EXPECT_EQ(AstmRecord::Unescape(escaped), QStringLiteral("a|b\\c^d&e&F& f g?"));
}

TEST(AstmRecordTest, RecordsThatCannotBeAreRefusedWithTheirReason)
{
    const std::pair<QByteArray, const char *> cases[] = {
        {"X|1", "unknown record type X"},
        {"R", "type letter"},
        {"H|#^&|", "delimiters"},
        {"R|1|\x07", "control character"},
    };
    for (const auto &[text, reason] : cases) {
        const auto decoded = AstmRecord::Decode(text);
        ASSERT_TRUE(std::holds_alternative<QString>(decoded)) << text.constData();
        EXPECT_TRUE(std::get<QString>(decoded).contains(QLatin1String(reason)))
            << std::get<QString>(decoded).toStdString();
    }
}

TEST(LISMessagesTest, ResultsOfOneSampleGoUnderOneHeaderWithPatientOrderAndResult)
{
    const QList<LISResultItem> items{PatientResult(1, "A1", "TSH"), PatientResult(2, "A1", "FT4"),
                                     PatientResult(3, "A2", "TSH")};
    const QList<LISMessages::Outgoing> messages = LISMessages::Results(items, Ids, When);
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].resultIDs, (QList<qint32>{1, 2}));
    EXPECT_EQ(messages[1].resultIDs, QList<qint32>{3});
    const QList<QByteArray> &records = messages[0].records;
    ASSERT_EQ(records.size(), 7);
    EXPECT_TRUE(records[0].startsWith("H|\\^&||pa&F&ss|"));
    EXPECT_EQ(records[1], QByteArray("P|1|P-77|||Doe&S&Smith^Ann||19800229|F|||||Dr Who"));
    EXPECT_EQ(records[2], QByteArray("O|1|A1||^^^TSH|R||||||||||||||||||||F"));
    EXPECT_EQ(records[3], QByteArray("R|1|^^^TSH|12.5|mIU/L|0.4-4.0|H\\D||F||||20260304050607"));
    EXPECT_EQ(records[4].left(8), QByteArray("O|2|A1||"));
    EXPECT_EQ(records[6], QByteArray("L|1|N"));
}

TEST(LISMessagesTest, AControlResultGoesWithoutPatientAsAQualityControlOrder)
{
    LISResultItem control = PatientResult(4, "Control A", "TSH");
    control.type = 2;
    const QList<QByteArray> records = LISMessages::Results({control}, Ids, When).first().records;
    EXPECT_EQ(records[1], QByteArray("P|1"));
    EXPECT_EQ(records[2], QByteArray("O|1|Control A||^^^TSH|R||||||Q||||||||||||||F"));
}

TEST(LISMessagesTest, TheHostQueryAsksForEveryOrderOfTheAccession)
{
    const QList<QByteArray> records = LISMessages::HostQuery("A^7", Ids, When);
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[1], QByteArray("Q|1|^A&S&7||ALL||||||||O"));
}

TEST(LISMessagesTest, OrdersAreReadWithTheirPatientAndBadValuesAreRefusedOneByOne)
{
    const LISMessages::Incoming incoming = LISMessages::Read({
        "H|\\^&",
        "P|1|PID-9|||Roe^Jim||19750102|M|||||Dr No",
        "O|1|ACC1||^^^TSH|R",
        "O|2|ACC1||^^^FT4|R",
        "O|3|" + QByteArray(21, '9') + "||^^^TSH",
        "O|4|ACC1||^^^",
        "P|2||||Poe^Eve||02/01/1975|F",
        "O|1|ACC2||^^^TSH",
        "Z|1",
        "L|1|F",
    });
    ASSERT_EQ(incoming.orders.size(), 3);
    EXPECT_EQ(incoming.orders[0].accession, QStringLiteral("ACC1"));
    EXPECT_EQ(incoming.orders[0].testCode, QStringLiteral("TSH"));
    EXPECT_EQ(incoming.orders[0].patientID, QStringLiteral("PID-9"));
    EXPECT_EQ(incoming.orders[0].lastName, QStringLiteral("Roe"));
    EXPECT_EQ(incoming.orders[0].firstName, QStringLiteral("Jim"));
    EXPECT_EQ(incoming.orders[0].birthDate, QDate(1975, 1, 2));
    EXPECT_EQ(incoming.orders[0].sex, 1);
    EXPECT_EQ(incoming.orders[0].physician, QStringLiteral("Dr No"));
    EXPECT_EQ(incoming.orders[1].testCode, QStringLiteral("FT4"));
    // A date in a display format is no host date: left out, not guessed.
    EXPECT_EQ(incoming.orders[2].accession, QStringLiteral("ACC2"));
    EXPECT_FALSE(incoming.orders[2].birthDate.isValid());
    EXPECT_EQ(incoming.orders[2].sex, 2);
    EXPECT_EQ(incoming.termination, 'F');
    ASSERT_EQ(incoming.refusals.size(), 4) << incoming.refusals.join(u'\n').toStdString();
    EXPECT_TRUE(incoming.refusals[0].contains(QLatin1String("longer than 20")));
    EXPECT_TRUE(incoming.refusals[1].contains(QLatin1String("test code is empty")));
    EXPECT_TRUE(incoming.refusals[2].contains(QLatin1String("02/01/1975")));
    EXPECT_TRUE(incoming.refusals[3].contains(QLatin1String("unknown record type Z")));
}

} // namespace
