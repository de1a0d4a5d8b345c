/*
 * Checks ErrorDisplayRecord, which is read from a QVariant map by member name. It also checks
 * AlarmMessage, which turns a record and a run-time label into alarm text, a help context and two
 * flags. The record tests cover missing or unreadable members, date conversion, non-records, the
 * shown code and the display line. AlarmMessageTest is a parameterised table of numbers and
 * messages with the alarm each must give.
 */
#include "dialogs/ErrorDisplayRecord.h"
#include "components/ComError.h"
#include "dialogs/AlarmMessage.h"

#include <QDateTime>
#include <QVariantMap>
#include <gtest/gtest.h>

namespace {

// Passed to AlarmMessage::For. Run-time errors show this label before their number.
const QString RunTimeLabel = QStringLiteral("Run-time Error ");

// All five members present. DateTime "D", Message "M" and AdditionalString "A" make the line
// "(label) - D M A".
QVariantMap WholeRecord(qint32 lNumber, const QString &sMessage = QStringLiteral("M"))
{
    return {{QStringLiteral("Number"), lNumber},
            {QStringLiteral("Message"), sMessage},
            {QStringLiteral("DateTime"), QStringLiteral("D")},
            {QStringLiteral("AdditionalString"), QStringLiteral("A")},
            {QStringLiteral("SeverityLevel"), 12}};
}

// Fails the test when the variant is not a record, but returns an empty record so the rest of the
// test can still run.
ErrorDisplayRecord Read(const QVariant &vData)
{
    const std::optional<ErrorDisplayRecord> record = ErrorDisplayRecord::FromVariant(vData);
    EXPECT_TRUE(record.has_value());
    return record.value_or(ErrorDisplayRecord{});
}

TEST(ErrorDisplayRecordTest, AWholeRecordIsReadByMemberName)
{
    const ErrorDisplayRecord record = Read(WholeRecord(AppErrorNumber(30053)));
    EXPECT_TRUE(record.Complete);
    EXPECT_EQ(record.Number, AppErrorNumber(30053));
    EXPECT_EQ(record.SeverityLevel, 12);
    EXPECT_EQ(record.Line(QStringLiteral("30053")), QStringLiteral("(30053) - D M A"));
}

TEST(ErrorDisplayRecordTest, MissingOrUnreadableMembersStayEmptyAndTheRestIsKept)
{
    struct Case
    {
        const char *member;
        QVariant value; // invalid: the member is left out
    };
    // Each case removes one member or gives it an unusable value. Only that member may come out
    // empty, and Complete must be false.
    const Case cases[] = {
        {"Number", QVariant()},           {"Number", QStringLiteral("not a number")},
        {"SeverityLevel", QVariant()},    {"SeverityLevel", QVariantList{1, 2}},
        {"Message", QVariant()},          {"DateTime", QVariant()},
        {"AdditionalString", QVariant()},
    };
    for (const Case &c : cases) {
        QVariantMap members = WholeRecord(AppErrorNumber(7));
        const QString name = QString::fromLatin1(c.member);
        if (c.value.isValid())
            members.insert(name, c.value);
        else
            members.remove(name);
        const ErrorDisplayRecord record = Read(members);
        SCOPED_TRACE(c.member);
        EXPECT_FALSE(record.Complete);
        EXPECT_EQ(record.Number.has_value(), name != QLatin1String("Number"));
        EXPECT_EQ(record.SeverityLevel.has_value(), name != QLatin1String("SeverityLevel"));
        EXPECT_EQ(record.Message.isEmpty(), name == QLatin1String("Message"));
        EXPECT_EQ(record.DateTime.isEmpty(), name == QLatin1String("DateTime"));
        EXPECT_EQ(record.AdditionalString.isEmpty(), name == QLatin1String("AdditionalString"));
    }
}

TEST(ErrorDisplayRecordTest, DateTimeOfAnyKindIsShownAsText)
{
    QVariantMap members = WholeRecord(AppErrorNumber(7));
    members.insert(QStringLiteral("DateTime"), QDateTime(QDate(2026, 12, 14), QTime(9, 30)));
    const ErrorDisplayRecord record = Read(members);
    EXPECT_TRUE(record.Complete);
    // Only the start is compared, so the seconds part of the text does not matter.
    EXPECT_TRUE(record.DateTime.startsWith(QStringLiteral("2026-12-14T09:30")))
        << record.DateTime.toStdString();
}

TEST(ErrorDisplayRecordTest, WhatIsNoRecordGivesNothing)
{
    // A null variant, a plain string and a map with none of the record's members all give no
    // record.
    EXPECT_FALSE(ErrorDisplayRecord::FromVariant(QVariant()));
    EXPECT_FALSE(ErrorDisplayRecord::FromVariant(QStringLiteral("(30053) - D M A")));
    EXPECT_FALSE(ErrorDisplayRecord::FromVariant(QVariantMap{{QStringLiteral("Source"), 1}}));
}

TEST(ErrorDisplayRecordTest, ShownCodeIsTheNumberLessTheProgramErrorBaseWithoutWrapping)
{
    struct Case
    {
        qint32 lNumber;
        qint64 expectedCode;
    };
    // ShownCode is Number minus 0x80040000 minus 512, computed in 64 bits. For example, 0x80047765
    // gives 0x7765 = 30565, less 512, which is 30053.
    const Case cases[] = {
        {static_cast<qint32>(0x80047765u), 30053},
        {static_cast<qint32>(0x80040232u), 50},
        {static_cast<qint32>(0x80040000u), -512},
        // 0x80040000 read as a signed number is -2147221504.
        {13, 13LL + 2147221504LL - 512},
        {2147483647, 2147483647LL + 2147221504LL - 512},
    };
    for (const Case &c : cases) {
        ErrorDisplayRecord record;
        record.Number = c.lNumber;
        EXPECT_EQ(record.ShownCode(), c.expectedCode) << c.lNumber;
    }
    // No number gives no code.
    EXPECT_FALSE(ErrorDisplayRecord{}.ShownCode());
}

TEST(ErrorDisplayRecordTest, AnEmptyLabelLeavesOutThePartInBrackets)
{
    const ErrorDisplayRecord record = Read(WholeRecord(AppErrorNumber(7)));
    // An empty label drops both the bracket part and the " - " after it.
    EXPECT_EQ(record.Line(QString()), QStringLiteral("D M A"));
}

struct AlarmCase
{
    const char *name;
    std::optional<qint32> number;
    const char *message;
    const char *expectedText;
    qint32 expectedHelpContext;
    bool expectedNotice;
    bool expectedFatal;
};

void PrintTo(const AlarmCase &c, std::ostream *out)
{
    *out << c.name;
}

class AlarmMessageTest : public ::testing::TestWithParam<AlarmCase>
{};

TEST_P(AlarmMessageTest, DecidesTextHelpTopicAndFatality)
{
    const AlarmCase &c = GetParam();
    // Number starts as 0 and is then replaced or removed by each case.
    QVariantMap members = WholeRecord(0, QString::fromLatin1(c.message));
    if (c.number)
        members.insert(QStringLiteral("Number"), *c.number);
    else
        members.remove(QStringLiteral("Number"));
    const AlarmMessage alarm = AlarmMessage::For(Read(members), RunTimeLabel);
    EXPECT_EQ(alarm.Text, QString::fromLatin1(c.expectedText));
    EXPECT_EQ(alarm.HelpContext, c.expectedHelpContext);
    EXPECT_EQ(alarm.ShowHelpNotice, c.expectedNotice);
    EXPECT_EQ(alarm.Fatal, c.expectedFatal);
}

// A program number shows its code and uses it as the help context, and of these only 30046 is
// fatal. 0x80004005 gives -246267. A non-negative number without the database mark shows the
// run-time label, asks for the help notice and is fatal. With the mark in the message, matched
// case-sensitively, the raw number is shown and the alarm is not fatal. No number leaves out the
// bracket part.
INSTANTIATE_TEST_SUITE_P(
    Rules, AlarmMessageTest,
    ::testing::Values(
        AlarmCase{"ProgramError", AppErrorNumber(30053), "M", "(30053) - D M A", 30053, false,
                  false},
        AlarmCase{"FatalProgramError", static_cast<qint32>(0x8004775Eu), "M", "(30046) - D M A",
                  30046, false, true},
        AlarmCase{"NeighbourOfTheFatalCode", AppErrorNumber(30047), "M", "(30047) - D M A", 30047,
                  false, false},
        AlarmCase{"ForeignNegativeNumber", static_cast<qint32>(0x80004005u), "M",
                  "(-246267) - D M A", -246267, false, false},
        AlarmCase{"RunTimeError", 13, "M", "(Run-time Error 13) - D M A", 0, true, true},
        AlarmCase{"RunTimeErrorZero", 0, "M", "(Run-time Error 0) - D M A", 0, true, true},
        AlarmCase{"LargestRunTimeNumber", 2147483647, "M", "(Run-time Error 2147483647) - D M A", 0,
                  true, true},
        AlarmCase{"DatabaseError", static_cast<qint32>(0x80040E21u), "Open (ADOError) failed",
                  "(-2147217887) - D Open (ADOError) failed A", 0, true, false},
        AlarmCase{"DatabaseErrorWithRunTimeNumber", 5, "(ADOError)", "(5) - D (ADOError) A", 0,
                  true, false},
        AlarmCase{"DatabaseMarkIsCaseSensitive", 5, "(adoerror)",
                  "(Run-time Error 5) - D (adoerror) A", 0, true, true},
        AlarmCase{"NoNumber", std::nullopt, "M", "D M A", 0, true, false}),
    [](const ::testing::TestParamInfo<AlarmCase> &info) { return info.param.name; });

} // namespace
