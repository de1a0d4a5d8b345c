/*
 * Checks that SyslogEventLog passes each error to the injected sender as an error-priority,
 * user-facility entry whose text is UTF-8.
 */
#include <QList>
#include <gtest/gtest.h>
#include <syslog.h>

#include "platform/services/SyslogEventLog.h"

namespace {

TEST(SyslogEventLogTest, WritesErrorEntriesOfTheUserFacilityAsUtf8)
{
    QList<std::pair<int, QByteArray>> sent;
    SyslogEventLog log([&](int priority, const QByteArray &message) {
        sent.append({priority, message});
    });
    log.WriteError(QStringLiteral("-2147190909 TESSARYN"));
    // Percent signs and %s reach the sender as plain text.
    log.WriteError(QStringLiteral("100% sure: Ünïcode %s"));

    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(LOG_PRI(sent[0].first), LOG_ERR);
    EXPECT_EQ(sent[0].first & LOG_FACMASK, LOG_USER);
    EXPECT_EQ(sent[0].second, "-2147190909 TESSARYN");
    EXPECT_EQ(QString::fromUtf8(sent[1].second), QStringLiteral("100% sure: Ünïcode %s"));
}

} // namespace
