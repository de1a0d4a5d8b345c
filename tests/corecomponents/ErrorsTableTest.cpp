/*
 * Checks the error table shipped with the program. The test expects it to load from its two
 * tab-separated files with no problems reported, and to hold an entry for each number the
 * components raise. It also expects session-life events to carry level 0 and one number to be
 * fatal, and error numbers to be parsed from hexadecimal or signed decimal text. Every table test
 * goes through ShippedTable, so they all read the same resource files the program ships.
 */
#include "CoreComponentsFixture.h"

#include "components/BackupAgent.h"
#include "components/InstrumentLink.h"
#include "components/InstrumentSystem.h"
#include "components/OperatorAccounts.h"
#include "components/Registry.h"
#include "core/modMain.h"
#include "platform/controls/PrintTarget.h"
#include "platform/controls/VbError.h"
#include "platform/files/AppPaths.h"
#include "platform/services/ErrorMonitorTable.h"
#include "platform/store/StoreError.h"

namespace {

// Builds both paths from the errors folder under the resource directory and hands Load the
// caller's list to gather problems in, leaving each test to decide whether those problems matter.
ErrorMonitorTable ShippedTable(QStringList *problems)
{
    const QString folder = AppPaths::resourceDir() + QStringLiteral("/errors/");
    return ErrorMonitorTable::Load(folder + QStringLiteral("errors.tsv"),
                                   folder + QStringLiteral("language.tsv"), problems);
}

TEST(ErrorsTableTest, ShippedTableReadsWithoutProblems)
{
    QStringList problems;
    const ErrorMonitorTable table = ShippedTable(&problems);
    // The problems are joined with "; " into the failure message, so a broken row is named in the
    // test output rather than only counted.
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1String("; ")).toStdString();
    // A table that read nothing would also report no problems, so a non-empty size is checked as
    // well.
    EXPECT_GT(table.size(), 0);
}

// Every number the program raises or reports has its own message and level.
TEST(ErrorsTableTest, ShippedTableListsEveryNumberOfTheProgram)
{
    // The list gathers numbers from each component; a number added to a component but not to this
    // list goes unchecked here.
    const qint32 numbers[] = {MainError::SessionStartedStandard,
                              MainError::SessionStartedKestrin,
                              MainError::SessionEnded,
                              MainError::RecoveryStart,
                              MainError::FileListMissing,
                              MainError::ListedFileMissing,
                              MainError::NoConfigFile,
                              MainError::SeveralConfigFiles,
                              MainError::SettingAOutOfRange,
                              MainError::SettingBOutOfRange,
                              MainError::NoDataLines,
                              MainError::InvalidSetting,
                              MainError::ScreenRunTimeError,
                              InstrumentLinkError::PortNotOpened,
                              InstrumentLinkError::PortFailed,
                              InstrumentLinkError::MessageNotUnderstood,
                              InstrumentLinkError::NoAnswer,
                              InstrumentLinkError::FileNotReadable,
                              InstrumentLinkError::InstrumentFault,
                              InstrumentLinkError::NoPort,
                              InstrumentLinkError::Busy,
                              InstrumentLinkError::InvalidSetting,
                              InstrumentLinkError::EntriesRunAgain,
                              InstrumentSystemError::NoSuchItem,
                              InstrumentSystemError::NotReported,
                              InstrumentSystemError::MessageNotApplied,
                              InstrumentSystemError::SamplesWaitForStore,
                              InstrumentSystemError::WaitingSamplesStored,
                              InstrumentSystemError::WaitingSamplesNotStored,
                              InstrumentSystemError::SampleNotFiled,
                              InstrumentSystemError::SampleDiffersFromEntry,
                              InstrumentSystemError::KeptLinesUnreadable,
                              InstrumentSystemError::WaitingLineNotKept,
                              InstrumentSystemError::KitLotLeftOut,
                              InstrumentSystemError::JournalNotOpened,
                              InstrumentSystemError::JournalRoomLow,
                              OperatorAccountsError::InvalidUserID,
                              OperatorAccountsError::UserIDTaken,
                              OperatorAccountsError::PasswordTooShort,
                              BackupAgentError::Failed,
                              RegistryError::WriteFailed,
                              ComError::InvalidValue,
                              ComError::ClassNotRegistered,
                              PrintTarget::ErrorNumber,
                              StoreError::Failed,
                              StoreError::Refused,
                              StoreError::Damaged,
                              StoreError::NotOpen,
                              StoreError::UnknownRecordset,
                              StoreError::Locked,
                              StoreError::DiskFull,
                              StoreError::Unchecked,
                              StoreError::FileRefused,
                              VbError::InvalidProcedureCall,
                              VbError::FileNotFound,
                              VbError::ObjectNotSet,
                              VbError::ControlArrayElementMissing,
                              VbError::InvalidPropertyValue,
                              VbError::InvalidPropertyArrayIndex,
                              VbError::TextReadOnly,
                              VbError::FormAlreadyShown,
                              VbError::NoSuchProperty,
                              VbError::InvalidPicture,
                              VbError::IndexOutOfBounds,
                              VbError::ElementNotFound,
                              VbError::KeyNotUnique};
    // Problems are collected but ignored here because the first test covers them, so this one
    // fails only for numbers missing from the table.
    QStringList problems;
    const ErrorMonitorTable table = ShippedTable(&problems);
    for (const qint32 number : numbers)
        EXPECT_TRUE(table.find(number).has_value()) << std::hex << number;
}

// The events of the session's life, and the notes of what the store took otherwise than the
// instrument said it, are only kept: they must not open an error list.
TEST(ErrorsTableTest, SessionEventsAreKeptOnlyAndTheFatalErrorIsFatal)
{
    QStringList problems;
    const ErrorMonitorTable table = ShippedTable(&problems);
    // Level 0 means the record is only kept. Each number is asserted present before its level is
    // read, because ASSERT stops the test before an empty optional could be dereferenced.
    const qint32 sessionEvents[] = {MainError::SessionStartedStandard,
                                    MainError::SessionStartedKestrin,
                                    MainError::SessionEnded,
                                    MainError::RecoveryStart,
                                    InstrumentSystemError::SampleDiffersFromEntry,
                                    InstrumentSystemError::KitLotLeftOut};
    for (const qint32 number : sessionEvents) {
        ASSERT_TRUE(table.find(number).has_value()) << std::hex << number;
        EXPECT_EQ(table.find(number)->level, 0) << std::hex << number;
    }
    // The number built with AppErrorNumber is the one the table must flag as fatal; the assert
    // again guards the dereference on the next line.
    const auto fatal = table.find(AppErrorNumber(30046));
    ASSERT_TRUE(fatal.has_value());
    EXPECT_TRUE(fatal->fatal);
}

TEST(ErrorsTableTest, NumbersAreReadInHexadecimalAndSignedDecimal)
{
    // Hex text is read as a 32-bit pattern and stored as signed, so "0x80047765" gives a negative
    // qint32. The prefix and digits are accepted in either case, and surrounding spaces are
    // ignored. Decimal must fit qint32: 2147483648 is one past the largest value and is refused,
    // as is nine-digit hex that overflows 32 bits. A bare "0x", empty text and words give no
    // value.
    const std::pair<const char *, std::optional<qint32>> cases[] = {
        {"0x80047765", static_cast<qint32>(0x80047765u)},
        {"0X8004776a", static_cast<qint32>(0x8004776Au)},
        {"-2147190909", -2147190909},
        {"13", 13},
        {" 13 ", 13},
        {"0x180047765", std::nullopt},
        {"2147483648", std::nullopt},
        {"0x", std::nullopt},
        {"", std::nullopt},
        {"thirteen", std::nullopt},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(ParseErrorNumber(QString::fromLatin1(text)), expected) << text;
}

} // namespace
