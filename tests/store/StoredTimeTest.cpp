// Stored times read as the store writes them, and in any other form the date parser takes, come
// to the moment the date parser makes of them; read one after the other, too.
#include "platform/store/StoredTime.h"
#include "platform/store/LocalTimes.h"

#include <gtest/gtest.h>

namespace {

const char *const Texts[] = {
    "2026-12-14T08:30:00.000Z", "2026-12-14T08:30:00.999Z", "2026-12-14T23:59:59.999Z",
    "2024-02-29T12:00:00.000Z", "2000-01-01T00:00:00.000Z", "1970-01-01T00:00:00.000Z",
    "1969-12-31T23:59:59.999Z", "0001-01-01T00:00:00.000Z", "9999-12-31T23:59:59.999Z",
    "2100-03-01T01:02:03.004Z",
    // Not the written form: the date parser decides.
    "2023-02-29T12:00:00.000Z", "2026-13-01T00:00:00.000Z", "2026-12-14T24:00:00.000Z",
    "2026-12-14T08:60:00.000Z", "2026-12-14T08:30:60.000Z", "2026-12-14T08:30:00Z",
    "2026-12-14T08:30:00.000+02:00", "2026-12-14 08:30:00.000Z", "2026-12-14T08:30:00.0a0Z",
    "x026-12-14T08:30:00.000Z", "", "not a time"};

std::optional<qint64> Parsed(const char *text)
{
    if (!*text)
        return std::nullopt;
    const QDateTime time = QDateTime::fromString(QLatin1String(text), Qt::ISODateWithMs);
    return time.isValid() ? std::optional(time.toMSecsSinceEpoch()) : std::nullopt;
}

TEST(StoredTimeTest, TimesReadStraightComeToWhatTheDateParserMakesOfThem)
{
    StoredTimeReader reader;
    for (const char *text : Texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(StoredMsecs(QByteArrayView(text)), Parsed(text));
        EXPECT_EQ(reader(QByteArrayView(text)), Parsed(text)) << "one after the other";
    }
    for (const char *text : {"2026-12-14T08:30:00.000Z", "2026-12-14T09:30:00.000Z",
                             "2026-12-15T00:00:00.000Z", "2026-12-14T10:00:00.500Z"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(reader(QByteArrayView(text)), Parsed(text)) << "on a day read before";
    }
}

// The test programs run in a zone with summer time: the moments around both changes.
TEST(StoredTimeTest, LocalTimesAreTheSystemsLocalTimesAroundEveryChangeOfOffset)
{
    LocalTimes times;
    const QDateTime start(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    for (qint64 minutes = 0; minutes < 366 * 24 * 60; minutes += 7 * 60 + 13) {
        const QDateTime utc = start.addSecs(minutes * 60);
        SCOPED_TRACE(utc.toString(Qt::ISODate).toStdString());
        const QDateTime local = times.of(utc.toMSecsSinceEpoch());
        EXPECT_EQ(local, utc);
        EXPECT_EQ(local.offsetFromUtc(), utc.toLocalTime().offsetFromUtc());
        EXPECT_EQ(local.toString(Qt::ISODate), utc.toLocalTime().toString(Qt::ISODate));
    }
}

} // namespace
