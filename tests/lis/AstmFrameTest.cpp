/*
 * Tests the ASTM frame layer through what it must produce and refuse. It covers a built frame's
 * exact bytes and checksum, and the splitting of records over numbered frames with their
 * reassembly through Parse. It also checks which bytes make Parse refuse a frame and with what
 * reason. Last comes the diagnostic text that names control characters and masks a header's
 * password.
 */
#include "platform/lis/AstmFrame.h"
#include "platform/lis/AstmDiagnostics.h"
#include "support/ControlCharacterCases.h"

#include <gtest/gtest.h>

using namespace AstmFrame;

namespace {

TEST(AstmFrameTest, AFrameCarriesItsNumberTextEndAndChecksum)
{
    // 0x31 + 0x48 + 0x7C + 0x5C + 0x5E + 0x26 + 0x0D + 0x03 = 0x1E5
    EXPECT_EQ(Build(1, "H|\\^&\r", true), QByteArray("\x02"
                                                     "1H|\\^&\r\x03"
                                                     "E5\r\n"));
    // The expected sums keep two hex digits of the total modulo 256: 0x01 + 0xFF is 0x100, giving
    // 00, and a small sum keeps its leading zero.
    EXPECT_EQ(Checksum("\x01\xFF"), QByteArray("00"));
    EXPECT_EQ(Checksum("\x0F"), QByteArray("0F"));
}

TEST(AstmFrameTest, ALongRecordGoesOverEtbFramesOfAtMost247CharactersNumberedModulo8)
{
    // With 247 text characters to a frame, as the test's name says, this record of 2004 characters
    // plus its CR needs nine frames: eight full ones and one of 29.
    const QByteArray longRecord = "R|1|" + QByteArray(2000, 'x');
    const QList<QByteArray> frames = Split({"H|\\^&", longRecord, "L|1|N"}, 1);
    ASSERT_EQ(frames.size(), 1 + 9 + 1);
    QByteArray rebuilt;
    for (int i = 0; i < frames.size(); ++i) {
        EXPECT_LE(frames[i].size(), MaxFrame) << i;
        const auto parsed = Parse(frames[i]);
        ASSERT_TRUE(std::holds_alternative<Parsed>(parsed))
            << std::get<QString>(parsed).toStdString();
        const Parsed &frame = std::get<Parsed>(parsed);
        // Numbering starts at the 1 passed to Split and wraps modulo 8, so the eleven frames run 1
        // to 7, then 0, 1, 2, 3.
        EXPECT_EQ(frame.number, (1 + i) % 8);
        // Only a frame that ends a record is marked last: the header, the tail of the long record
        // and the terminator. The long record's first eight frames are continued ones.
        EXPECT_EQ(frame.last, i == 0 || i == 9 || i == 10) << i;
        if (i >= 1 && i <= 9)
            rebuilt += frame.text;
    }
    // Joining the text of the nine frames gives the record back, followed by the CR that closes
    // each record.
    EXPECT_EQ(rebuilt, longRecord + '\r');
    // Exactly full frames: no empty frame after them.
    EXPECT_EQ(Split({QByteArray(MaxText - 1, 'y')}).size(), 1);
    // A record of MaxText characters plus its CR is one over a full frame, so it takes a second
    // frame; one character less fits exactly.
    EXPECT_EQ(Split({QByteArray(MaxText, 'y')}).size(), 2);
}

// The low level refuses only the characters it keeps for itself; every other control character
// reaches the records, which refuse the one record holding it.
TEST(AstmFrameTest, OnlyTheCharactersOfTheLowLevelRefuseAFrame)
{
    // The bytes Parse must refuse inside a frame. Every other byte value, other control characters
    // included, must come through in the text unchanged.
    const QByteArray restricted("\x01\x02\x03\x04\x05\x06\x0A\x10\x11\x12\x13\x14\x15\x16\x17");
    for (int c = 0; c <= 0xFF; ++c) {
        const QByteArray text = "O|1|A1||^^^TS" + QByteArray(1, char(c)) + "H\r";
        const auto parsed = Parse(Build(1, text, true));
        if (restricted.contains(char(c))) {
            ASSERT_TRUE(std::holds_alternative<QString>(parsed)) << c;
            EXPECT_TRUE(std::get<QString>(parsed).startsWith(
                QStringLiteral("control character %1 inside the frame").arg(c)));
        } else {
            ASSERT_TRUE(std::holds_alternative<Parsed>(parsed)) << c;
            EXPECT_EQ(std::get<Parsed>(parsed).text, text) << c;
        }
    }
}

// A malformed frame, the name that labels its test case, and a piece of text the refusal must
// contain.
struct BadFrame
{
    const char *name;
    QByteArray bytes;
    const char *reason;
};

void PrintTo(const BadFrame &c, std::ostream *out)
{
    *out << c.name;
}

class AstmFrameRefusalTest : public ::testing::TestWithParam<BadFrame>
{};

TEST_P(AstmFrameRefusalTest, IsRefusedWithItsReason)
{
    const auto parsed = Parse(GetParam().bytes);
    ASSERT_TRUE(std::holds_alternative<QString>(parsed));
    EXPECT_TRUE(std::get<QString>(parsed).contains(QLatin1String(GetParam().reason)))
        << std::get<QString>(parsed).toStdString();
}

// Frames a body with a correct checksum, so a case built with it is refused for its content and
// not for its sum. The body holds the frame number and the end character, as in the first test's
// sum.
QByteArray WithChecksum(const QByteArray &body)
{
    return '\x02' + body + Checksum(body) + "\r\n";
}

INSTANTIATE_TEST_SUITE_P(
    Frames, AstmFrameRefusalTest,
    ::testing::Values(BadFrame{"WrongChecksum",
                               QByteArray("\x02"
                                          "1H|\\^&\r\x03"
                                          "E4\r\n"),
                               "checksum E4"},
                      BadFrame{"NoStx",
                               QByteArray("1H|\\^&\r\x03"
                                          "AF\r\n"),
                               "not a frame"},
                      BadFrame{"NoLf",
                               QByteArray("\x02"
                                          "1H|\\^&\r\x03"
                                          "AF\r"),
                               "not a frame"},
                      BadFrame{"NumberEight", WithChecksum("8H|\r\x03"), "frame number"},
                      BadFrame{"NoEnd", WithChecksum("1H|\r"), "no ETX or ETB"},
                      BadFrame{"ControlInside", WithChecksum("1H|\x05|\r\x03"),
                               "control character"},
                      BadFrame{"TooLong", WithChecksum("1" + QByteArray(MaxText + 1, 'z') + "\x03"),
                               "more than 247"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AstmDiagnosticsTest, NamesControlCharactersAndMasksThePasswordOfAHeaderOnly)
{
    // The header's fourth field holds the password. The diagnostic must show four asterisks in its
    // place, while the same text in a result record stays as it is.
    const QByteArray header = Split({"H|\\^&||s3cret|TESSARYN|||||HOST||P|1"}).first();
    const QString text = AstmDiagnosticText(header);
    EXPECT_FALSE(text.contains(QLatin1String("s3cret")));
    EXPECT_TRUE(text.startsWith(QLatin1String("<STX>1H|\\^&||****|TESSARYN|")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QLatin1String("<CR><LF>")));
    const QByteArray result = Split({"R|1|^^^TSH|s3cret"}).first();
    EXPECT_TRUE(AstmDiagnosticText(result).contains(QLatin1String("s3cret")));
    EXPECT_EQ(AstmDiagnosticText("\x05\x06\x15\x04"), QStringLiteral("<ENQ><ACK><NAK><EOT>"));
}

// The log shows the line's framing characters by name and every other control character of the
// rule by its code, DEL and the C1 controls too (NEL would break the log's line); the rest as
// it is.
TEST(AstmDiagnosticsTest, ShowsEveryControlCharacterByNameOrCode)
{
    for (const ControlCharacterCase &row : ControlCharacterCases) {
        // Rows whose character is not Latin-1 are skipped, since a single byte cannot hold them.
        if (!row.latin1())
            continue;
        // The expected text shows CR and LF by name and every other control character of the table
        // as a two-digit lowercase hex code in angle brackets. Anything else appears as its own
        // text.
        const QString shown =
            row.character == u'\r'   ? QStringLiteral("<CR>")
            : row.character == u'\n' ? QStringLiteral("<LF>")
            : row.control ? QStringLiteral("<%1>").arg(uint(row.character), 2, 16, QLatin1Char('0'))
                          : row.text();
        EXPECT_EQ(AstmDiagnosticText(QByteArray(1, char(row.character))), shown) << row.name;
    }
}

} // namespace
