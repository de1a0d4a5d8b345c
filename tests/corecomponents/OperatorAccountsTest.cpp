/*
 * Tests operator accounts against the fixture's database. It covers which user IDs and passwords
 * AddOperator refuses and with what ComError number, and how Verify matches IDs regardless of case
 * but passwords exactly. It also checks that only a salted, iterated hash reaches the Operators
 * table, and what a refused log-in writes to the event log. The helpers refusalOf and storedTexts
 * turn a thrown error into a number and read back the raw rows. Two plain tests check
 * PasswordHash's PBKDF2 output against known HMAC-SHA256 vectors and its byte comparison.
 */
#include "CoreComponentsFixture.h"

#include "components/ComponentRegistry.h"
#include "components/OperatorAccounts.h"
#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"
#include "rules/PasswordHash.h"
#include "support/ControlCharacterCases.h"

namespace {

class OperatorAccountsTest : public CoreComponentsFixture
{
protected:
    // The fixture's own SetUp runs before New, so each test gets a fresh accounts object made on a
    // prepared fixture.
    void SetUp() override
    {
        CoreComponentsFixture::SetUp();
        m_accounts = New<OperatorAccounts>();
    }

    // Returns the ComError number AddOperator throws, or 0 when the operator is added; any other
    // exception type passes through and fails the test.
    qint32 refusalOf(const QString &userID, const QString &password)
    {
        try {
            m_accounts->AddOperator(userID, password);
        } catch (const ComError &error) {
            return error.number();
        }
        return 0;
    }

    // Every stored value of every operator, as text.
    QStringList storedTexts() const
    {
        // Reads all five columns of every row as text, so a check can scan everything stored and
        // not only the hash.
        QStringList texts;
        SqlQuery query(database(), QStringLiteral("SELECT Op_UserID, Op_Salt, Op_Hash, "
                                                  "Op_Iterations, Op_Created FROM Operators"));
        query.exec();
        while (query.next()) {
            // The count 5 must match the number of columns in the SELECT above.
            for (int column = 0; column < 5; ++column)
                texts << query.value<QString>(column);
        }
        return texts;
    }

    std::shared_ptr<OperatorAccounts> m_accounts;
};

TEST_F(OperatorAccountsTest, RefusedAccountsLeaveNoOperator)
{
    struct Case
    {
        const char *userID;
        QString password;
        qint32 error;
    };
    // An empty ID and an eleven-character ID are refused, while the next test accepts ten
    // characters. A password of five characters or none is too short, while six is accepted. Five
    // emoji are ten UTF-16 units yet still refused, so length is counted in characters.
    const Case cases[] = {
        {"", QStringLiteral("secret1"), OperatorAccountsError::InvalidUserID},
        {"ABCDEFGHIJK", QStringLiteral("secret1"), OperatorAccountsError::InvalidUserID},
        {"ANNA", QStringLiteral("12345"), OperatorAccountsError::PasswordTooShort},
        {"ANNA", QString(), OperatorAccountsError::PasswordTooShort},
        // Five characters, though more than five UTF-16 units.
        {"ANNA", QStringLiteral("😀😀😀😀😀"), OperatorAccountsError::PasswordTooShort},
    };
    for (const Case &row : cases) {
        EXPECT_EQ(refusalOf(QString::fromUtf8(row.userID), row.password), row.error) << row.userID;
        // Checked after every row, so a refused call that still wrote an operator is caught at
        // that row.
        EXPECT_FALSE(m_accounts->HasOperators());
    }
}

TEST_F(OperatorAccountsTest, AnOperatorLogsInWithTheirOwnPasswordOnly)
{
    // A ten-character ID and a six-character password are the accepted edges of the limits refused
    // in the previous test.
    EXPECT_EQ(refusalOf(QStringLiteral("ABCDEFGHIJ"), QStringLiteral("123456")), 0);
    EXPECT_EQ(refusalOf(QStringLiteral("Anna"), QStringLiteral("correct horse")), 0);
    EXPECT_TRUE(m_accounts->HasOperators());

    struct Attempt
    {
        const char *userID;
        const char *password;
        bool accepted;
    };
    // IDs match regardless of case, as with Anna and ANNA. Passwords must match exactly, including
    // case and a trailing space, and each password opens only its own operator. Unknown and empty
    // IDs are refused.
    const Attempt attempts[] = {
        {"Anna", "correct horse", true},   {"ANNA", "correct horse", true},
        {"ABCDEFGHIJ", "123456", true},    {"Anna", "Correct horse", false},
        {"Anna", "correct horse ", false}, {"Anna", "", false},
        {"Anna", "123456", false},         {"ABCDEFGHIJ", "correct horse", false},
        {"Bert", "correct horse", false},  {"", "correct horse", false},
    };
    for (const Attempt &attempt : attempts)
        EXPECT_EQ(m_accounts->Verify(QString::fromUtf8(attempt.userID),
                                     QString::fromUtf8(attempt.password)),
                  attempt.accepted)
            << attempt.userID << " / " << attempt.password;

    // A user ID is taken whatever its case.
    EXPECT_EQ(refusalOf(QStringLiteral("ANNA"), QStringLiteral("another one")),
              OperatorAccountsError::UserIDTaken);
    // The refused duplicate must leave the first operator's password in force.
    EXPECT_TRUE(m_accounts->Verify(QStringLiteral("Anna"), QStringLiteral("correct horse")));
}

TEST_F(OperatorAccountsTest, OnlyASaltedHashOfThePasswordIsKept)
{
    const QString password = QStringLiteral("same password");
    m_accounts->AddOperator(QStringLiteral("ANNA"), password);
    m_accounts->AddOperator(QStringLiteral("BERT"), password);

    QStringList salts;
    QStringList hashes;
    SqlQuery query(database(),
                   QStringLiteral("SELECT Op_Salt, Op_Hash, Op_Iterations FROM Operators"));
    query.exec();
    while (query.next()) {
        salts << query.value<QString>(0);
        hashes << query.value<QString>(1);
        EXPECT_GE(query.value<qint32>(2), 100000);
    }
    // The query is finished before storedTexts runs a second query on the same database.
    query.finish();
    ASSERT_EQ(salts.size(), 2);
    // The same password under two operators must give different salts, and so different hashes;
    // equal hashes would mean the salt never entered the hash.
    EXPECT_NE(salts[0], salts[1]);
    EXPECT_NE(hashes[0], hashes[1]);
    // No stored column may hold the password, either as plain text or as its Base64 encoding.
    for (const QString &text : storedTexts()) {
        EXPECT_FALSE(text.contains(password));
        EXPECT_NE(text.toUtf8(), password.toUtf8().toBase64());
    }
}

TEST_F(OperatorAccountsTest, RefusalsAreLoggedWithoutSayingWhichHalfWasWrong)
{
    m_accounts->AddOperator(QStringLiteral("ANNA"), QStringLiteral("correct horse"));
    // Cleared after the operator is added, so only entries written by the log-in attempts below
    // remain.
    m_eventLog->entries.clear();

    EXPECT_FALSE(m_accounts->Verify(QStringLiteral("ANNA"), QStringLiteral("wrong horse")));
    EXPECT_FALSE(m_accounts->Verify(QStringLiteral("BERT"), QStringLiteral("wrong horse")));
    EXPECT_FALSE(m_accounts->Verify(QStringLiteral("X\nFORGED"), QStringLiteral("wrong horse")));
    EXPECT_TRUE(m_accounts->Verify(QStringLiteral("ANNA"), QStringLiteral("correct horse")));

    // Three refusals give three entries; the successful log-in adds none.
    ASSERT_EQ(m_eventLog->entries.size(), 3);
    QString first = m_eventLog->entries[0];
    QString second = m_eventLog->entries[1];
    // Swapping the ID in the wrong-password entry must give the unknown-ID entry exactly, so the
    // log never tells whether the ID or the password was wrong.
    EXPECT_EQ(first.replace(QLatin1String("ANNA"), QLatin1String("BERT")), second);
    // The ID with a newline must not reach the log intact, or it could start a forged line.
    EXPECT_FALSE(m_eventLog->entries[2].contains(QLatin1Char('\n')));
    for (const QString &entry : m_eventLog->entries)
        EXPECT_FALSE(entry.contains(QLatin1String("horse"))) << entry.toStdString();
}

// No user ID holds a control character of the rule: such an ID is refused, and one tried at the
// log-in is logged with "?" in its place, so that it cannot forge a line of the log. Every other
// character is kept.
TEST_F(OperatorAccountsTest, AUserIDHoldsNoControlCharacter)
{
    // tried collects the text of every case, and logged collects what the log should show for it,
    // with each control character replaced by "?".
    QString tried;
    QString logged;
    for (const ControlCharacterCase &row : ControlCharacterCases) {
        // UserIDProblem returns empty text for an acceptable ID; the leading "A" keeps each case
        // from being judged as an empty ID.
        EXPECT_EQ(OperatorAccounts::UserIDProblem(QStringLiteral("A") + row.text()).isEmpty(),
                  !row.control)
            << row.name;
        tried += row.text();
        logged += row.control ? QStringLiteral("?") : row.text();
    }
    EXPECT_EQ(refusalOf(QStringLiteral("AN\nNA"), QStringLiteral("correct horse")),
              OperatorAccountsError::InvalidUserID);
    EXPECT_FALSE(m_accounts->HasOperators());
    // Tried as user IDs of the longest length a log entry shows.
    for (qsizetype from = 0; from < tried.size(); from += OperatorAccounts::MaxUserIDLength) {
        m_eventLog->entries.clear();
        EXPECT_FALSE(m_accounts->Verify(tried.mid(from, OperatorAccounts::MaxUserIDLength),
                                        QStringLiteral("wrong horse")));
        ASSERT_EQ(m_eventLog->entries.size(), 1);
        // The expected slice is wrapped in double quotes, so the whole substituted ID must appear
        // as one quoted value.
        EXPECT_TRUE(m_eventLog->entries.first().contains(
            QLatin1Char('"') + logged.mid(from, OperatorAccounts::MaxUserIDLength) +
            QLatin1Char('"')))
            << m_eventLog->entries.first().toStdString();
    }
}

TEST(PasswordHashTest, Pbkdf2GivesThePublishedHmacSha256Vectors)
{
    struct Vector
    {
        QByteArray password;
        QByteArray salt;
        int iterations;
        int length;
        const char *derived;
    };
    // Each vector gives the password, the salt, the iteration count and the output length in
    // bytes, followed by the expected output in hex. The fourth asks for 40 bytes, more than one
    // 32-byte SHA-256 block, so it exercises joining output blocks.
    const Vector vectors[] = {
        {"password", "salt", 1, 32,
         "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
        {"password", "salt", 2, 32,
         "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"},
        {"password", "salt", 4096, 32,
         "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
         "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
        // A password longer than the hash's block is hashed first.
        {QByteArray(100, 'k'), "salt", 3, 32,
         "219c68bb88f1010f4a763b7c8fd58639c2280baf6820814c6d404891fcd85c3d"},
    };
    for (const Vector &vector : vectors)
        EXPECT_EQ(
            PasswordHash::Pbkdf2(vector.password, vector.salt, vector.iterations, vector.length)
                .toHex(),
            QByteArray(vector.derived))
            << vector.password.constData() << " " << vector.iterations;
}

TEST(PasswordHashTest, ComparisonNeedsEveryByteAndTheLength)
{
    // Two empty inputs compare equal. A change in the first or last byte, a length one shorter or
    // longer, or an empty other side must each compare unequal.
    EXPECT_TRUE(PasswordHash::EqualInConstantTime("abcdef", "abcdef"));
    EXPECT_TRUE(PasswordHash::EqualInConstantTime("", ""));
    for (const char *other : {"abcdeg", "bbcdef", "abcde", "abcdefg", ""})
        EXPECT_FALSE(PasswordHash::EqualInConstantTime("abcdef", other)) << other;
}

} // namespace
