/*
 * Unit tests of the entry screen's rules, called directly with literal inputs and no screen or
 * store. They cover which keys a set of box classes takes, how box texts become numbers and sex
 * and level codes, how stored doubles print, and how a refused save lists its fields. They also
 * cover how duplicate-cup rows are labelled and ordered, and how kept search criteria match.
 */
#include "components/AdjustorLevel.h"
#include "worklist/DupSampleCupRec.h"
#include "worklist/EntryFieldRules.h"
#include "worklist/FoundRecordRules.h"

#include <gtest/gtest.h>

// The plain rules behind the entry panels, the duplicate-cup list and the found list.

namespace {

// The sex letters that the key and code rules compare against, passed in as an argument to each
// rule.
const SexLetters MF{QStringLiteral("M"), QStringLiteral("F")};

// classes is a bit set of EntryKeys flags ORed together. accepted and refused are NUL-terminated
// strings, and each of their characters is fed in as a key code.
struct KeyCase
{
    quint16 classes;
    const char *accepted;
    const char *refused;
};

// Each box's classes accept exactly their characters (Backspace with the digit and letter
// classes) and refuse control characters such as Enter and Escape.
const KeyCase KeyCases[] = {
    {EntryKeys::Numeric, "0123456789\b", "aA %~,.-\r\x1b"},
    {EntryKeys::Numeric | EntryKeys::UCAlpha | EntryKeys::LCAlpha | EntryKeys::Percent |
         EntryKeys::Space,
     "09AZaz% \b", "~'_-,.\r\x1b"},
    {EntryKeys::Numeric | EntryKeys::UCAlpha | EntryKeys::LCAlpha | EntryKeys::Space |
         EntryKeys::Tilde,
     "09AZaz ~\b", "%'_\r"},
    {EntryKeys::Numeric | EntryKeys::UCAlpha | EntryKeys::LCAlpha, "09Az\b", " %~."},
    {EntryKeys::SpecNumeric | EntryKeys::UCAlpha | EntryKeys::LCAlpha, "7Qq\b", " .,"},
    {EntryKeys::Numeric | EntryKeys::SpecReal, "0,.9\b", "-e E+"},
    {EntryKeys::Sex, "MmFf\b", "XxQ1 "},
    {EntryKeys::None, "", "0aA \b\r"},
};

TEST(EntryKeyRules, EveryClassSetAcceptsItsKeysAndNoOthers)
{
    for (const KeyCase &c : KeyCases) {
        // Walks each string up to its terminating NUL, so the empty accepted string of
        // EntryKeys::None checks only refusals.
        for (const char *key = c.accepted; *key; ++key)
            EXPECT_TRUE(EntryKeyAccepted(qint16(*key), c.classes, MF))
                << "classes " << c.classes << " refused code " << int(*key);
        for (const char *key = c.refused; *key; ++key)
            EXPECT_FALSE(EntryKeyAccepted(qint16(*key), c.classes, MF))
                << "classes " << c.classes << " accepted code " << int(*key);
    }
}

TEST(EntryKeyRules, TheSexLettersComeFromTheTextsAsTheyAre)
{
    const SexLetters lowerCase{QStringLiteral("h"), QStringLiteral("f")};
    // The key is compared with the texts as they are, so a lower-case "h" in the texts accepts
    // only 'h'.
    EXPECT_TRUE(IsAsciiSex('h', lowerCase));
    EXPECT_FALSE(IsAsciiSex('H', lowerCase)) << "an upper-case form of a lower-case text";
    const SexLetters words{QStringLiteral("Male"), QStringLiteral("Female")};
    EXPECT_FALSE(IsAsciiSex('M', words)) << "a text of several letters takes no key";
    // Key code 8 is Backspace, which is accepted even when neither sex text is a single letter.
    EXPECT_TRUE(IsAsciiSex(8, words));
}

TEST(EntryValueRules, BoxTextsReadAsNumbersCodesAndTexts)
{
    struct Case
    {
        const char *text;
        qint32 number;
        bool emptyOrZero;
    };
    // The rows show how EntryNumber reads a text. It skips leading spaces, reads digits with an
    // optional minus sign and stops at the first other character, so "12a" is 12 and "a12" is 0.
    // Values beyond qint32 clamp to its maximum. In every row EmptyOrZero is true exactly when
    // that number is 0.
    const Case cases[] = {
        {"", 0, true},      {"0", 0, true},
        {"000", 0, true},   {"7", 7, false},
        {"012", 12, false}, {" 12", 12, false},
        {"12a", 12, false}, {"a12", 0, true},
        {"-3", -3, false},  {"99999999999", std::numeric_limits<qint32>::max(), false}};
    for (const Case &c : cases) {
        EXPECT_EQ(EntryNumber(QString::fromLatin1(c.text)), c.number) << c.text;
        EXPECT_EQ(EmptyOrZero(QString::fromLatin1(c.text)), c.emptyOrZero) << c.text;
    }
    // A cup number of 0 prints as an empty text, the reverse of EmptyOrZero counting an empty text
    // as zero.
    EXPECT_EQ(CupNumberText(0), QString());
    EXPECT_EQ(CupNumberText(7), QStringLiteral("7"));

    // SexCode ignores case: "m" gives 1 and "f" gives 2, the positions of M and F in MF. Any other
    // text, empty included, gives 0, and SexText of a code past 2 is empty.
    EXPECT_EQ(SexCode(QStringLiteral("M"), MF), 1);
    EXPECT_EQ(SexCode(QStringLiteral("m"), MF), 1);
    EXPECT_EQ(SexCode(QStringLiteral("f"), MF), 2);
    EXPECT_EQ(SexCode(QStringLiteral("X"), MF), 0);
    EXPECT_EQ(SexCode(QString(), MF), 0);
    EXPECT_EQ(SexText(2, MF), QStringLiteral("F"));
    EXPECT_EQ(SexText(3, MF), QString());

    // LevelCode is the character code of the letter with its case kept, so "A" is 65 and "a" is
    // 97. LevelText turns the code back into the letter and maps 0 to an empty text.
    EXPECT_EQ(LevelCode(QStringLiteral("A")), 65);
    EXPECT_EQ(LevelCode(QStringLiteral("a")), 97);
    EXPECT_EQ(LevelCode(QString()), 0);
    EXPECT_EQ(LevelText(65), QStringLiteral("A"));
    EXPECT_EQ(LevelText(0), QString());

    EXPECT_EQ(AdjustorLevel::TextNumber(0), 512);
    EXPECT_EQ(AdjustorLevel::TextNumber(2), 250);
    EXPECT_EQ(AdjustorLevel::TextNumber(3), 0);
}

TEST(EntryValueRules, StoredNumbersGoToTheFormatterPlainly)
{
    // Negative zero prints as "0" with no sign, and fractions print with no trailing zeros.
    EXPECT_EQ(PlainDecimalText(0), QStringLiteral("0"));
    EXPECT_EQ(PlainDecimalText(-0.0), QStringLiteral("0"));
    EXPECT_EQ(PlainDecimalText(1234.5), QStringLiteral("1234.5"));
    EXPECT_EQ(PlainDecimalText(0.1), QStringLiteral("0.1"));
    EXPECT_EQ(PlainDecimalText(-0.25), QStringLiteral("-0.25"));
    EXPECT_EQ(PlainDecimalText(1e7), QStringLiteral("10000000")) << "no exponent";
}

TEST(EntryValueRules, ARefusedSaveListsEveryFailureInOrder)
{
    // The header given at construction is followed by a space before the first failure and by ", "
    // between the later ones. Failed() turns true with the first AddFailure.
    EntryCheckMessage message(QStringLiteral("Correct:"));
    EXPECT_FALSE(message.Failed());
    message.AddFailure(QStringLiteral("Cup"));
    message.AddFailure(QStringLiteral("Accession"));
    message.AddFailure(QStringLiteral("Lot"));
    EXPECT_TRUE(message.Failed());
    EXPECT_EQ(message.Text(), QStringLiteral("Correct: Cup, Accession, Lot"));
}

TEST(DupCupRules, NameColumnsOfPatientsAndVerifiers)
{
    // Names are trimmed and joined as "last, first". When one side is empty or blank the comma is
    // dropped and the other side stands alone.
    EXPECT_EQ(PatientNameColumn(QStringLiteral(" Smith "), QStringLiteral("Ann")),
              QStringLiteral("Smith, Ann"));
    EXPECT_EQ(PatientNameColumn(QStringLiteral("Smith"), QStringLiteral("  ")),
              QStringLiteral("Smith"));
    EXPECT_EQ(PatientNameColumn(QString(), QStringLiteral("Ann")), QStringLiteral("Ann"));
    // A verifier's column joins its number and the letter of its level code with '-', so 65 gives
    // "1234-A".
    EXPECT_EQ(VerifierNameColumn(QStringLiteral("1234"), 65), QStringLiteral("1234-A"));
}

TEST(DupCupRules, RowsAreOrderedByTimeNotByTheTextOfTheirDates)
{
    // As texts "10/..." sorts before "9/..." and "2:00 PM" before "9:00 AM".
    const auto at = [](const char *iso) {
        return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
    };
    // Keys 2 and 5 share the same time, and key 3 has an invalid QDateTime.
    QList<DupSampleCupRec> rows = {
        {1, 5, at("2024-09-30T09:00:00"), {}, {}, 1},
        {2, 5, at("2024-10-01T08:00:00"), {}, {}, 2},
        {3, 5, QDateTime(), {}, {}, 3},
        {4, 5, at("2024-10-01T14:00:00"), {}, {}, 4},
        {5, 5, at("2024-10-01T08:00:00"), {}, {}, 1},
    };
    SortNewestFirst(rows);
    QList<qint32> keys;
    for (const DupSampleCupRec &row : rows)
        keys.append(row.PrimaryKey);
    // The tie between keys 2 and 5 keeps list order, which needs a stable sort, and the invalid
    // time of key 3 sorts after every valid one.
    EXPECT_EQ(keys, (QList<qint32>{4, 2, 5, 1, 3}))
        << "newest first, equal times in their order, no time last";
}

TEST(FoundRecordRules, KeptCriteriaMatchWholeTextsIgnoringCase)
{
    // An empty criterion matches any text. Otherwise the whole text must be equal apart from case,
    // so a prefix, a trailing space or a "%" does not match.
    EXPECT_TRUE(CriterionMatches(QString(), QStringLiteral("THYROID")));
    EXPECT_TRUE(CriterionMatches(QStringLiteral("thyroid"), QStringLiteral("THYROID")));
    EXPECT_FALSE(CriterionMatches(QStringLiteral("THY"), QStringLiteral("THYROID")));
    EXPECT_FALSE(CriterionMatches(QStringLiteral("THYROID "), QStringLiteral("THYROID")));
    EXPECT_FALSE(CriterionMatches(QStringLiteral("%"), QStringLiteral("THYROID")));

    // Leading zeros are read away, and values clamp to 32767, the largest qint16.
    EXPECT_EQ(CriterionNumber(QString()), 0);
    EXPECT_EQ(CriterionNumber(QStringLiteral("0012")), 12);
    EXPECT_EQ(CriterionNumber(QStringLiteral("99999")), 32767);
}

TEST(FoundRecordRules, TheUsedHeadersOfEveryKindFillTheList)
{
    // Kinds run from 1 to 4, and the header widths of each kind's layout must add up to the same
    // 10350.
    for (qint32 kind = 1; kind <= 4; ++kind) {
        double width = 0;
        for (const FoundHeader &header : FoundLayoutOf(kind).headers)
            width += header.dWidth;
        EXPECT_EQ(width, 10350) << "kind " << kind;
    }
}

} // namespace
