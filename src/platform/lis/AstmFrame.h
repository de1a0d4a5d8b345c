#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <variant>

// The low-level framing of the laboratory line (ASTM E1381): control characters, frames with
// their numbers and checksums, and the splitting of records into frames.
namespace AstmFrame {

inline constexpr char STX = 0x02;
inline constexpr char ETX = 0x03;
inline constexpr char EOT = 0x04;
inline constexpr char ENQ = 0x05;
inline constexpr char ACK = 0x06;
inline constexpr char NAK = 0x15;
inline constexpr char ETB = 0x17;
inline constexpr char CR = 0x0D;
inline constexpr char LF = 0x0A;

// The characters the low level keeps for itself, which no frame's text may hold: its framing
// and replies (SOH, STX, ETX, EOT, ENQ, ACK, LF, DLE, NAK, SYN, ETB) and the device controls
// DC1 to DC4 that flow control on a line acts on. Any other character, control characters
// included, passes the frame and is the records' business.
bool IsRestricted(char c);

// A whole frame, STX to LF, is at most this long; its text at most MaxText.
inline constexpr int MaxFrame = 247;
inline constexpr int MaxText = MaxFrame - 7;

// Two upper-case hex digits: the sum modulo 256 of the bytes after STX up to and including
// ETB or ETX.
QByteArray Checksum(QByteArrayView body);

QByteArray Build(int nNumber, QByteArrayView text, bool bLast);

// The frames of one message: each record (without its CR) begins a frame of its own and ends
// with CR ETX, a longer record continuing over ETB frames. Numbers run on modulo 8 from
// nFirstNumber.
QList<QByteArray> Split(const QList<QByteArray> &records, int nFirstNumber = 1);

struct Parsed
{
    int number = 0;
    QByteArray text;
    bool last = false;
};

// A frame as received, STX to LF; a malformed one gives the reason it is refused.
std::variant<Parsed, QString> Parse(QByteArrayView frame);

} // namespace AstmFrame
