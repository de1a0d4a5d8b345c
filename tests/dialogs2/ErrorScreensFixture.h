#pragma once

#include "controls/ControlsTestHelpers.h"
#include "support/FakeSoundPlayerFactory.h"

#include <QString>
#include <QVariantMap>
#include <memory>

class EventChannel;
class frmLevel1Error;
class frmLevel2Error;

// Both error screens as the session sets them up: made into g_frmLevel1Error and
// g_frmLevel2Error and subscribed to a real error display channel (event 10 the list, 11 and 12
// the alarm), with the real settings store and string table, a sound player that only records,
// and printouts that become PDF files in the test's folder.
class ErrorScreensFixture : public FormsFixture
{
protected:
    static constexpr qint32 Level1Event = 10;
    static constexpr qint32 Level2Event = 11;
    static constexpr qint32 Level2FatalEvent = 12;

    void SetUp() override;
    void TearDown() override;

    // A whole record as the error monitor publishes it.
    static QVariantMap Record(qint32 lNumber, qint32 lSeverity,
                              const QString &sMessage = QStringLiteral("Message"),
                              const QString &sDateTime = QStringLiteral("2026-12-14 10:00:00"),
                              const QString &sAddition = QStringLiteral("Addition"));

    // Publishes on the error display channel; true when every subscriber handled the record.
    bool Publish(qint32 lEventID, const QVariant &vData);

    frmLevel1Error &level1() const;
    frmLevel2Error &level2() const;

    QString printoutDir() const { return tempPath(QStringLiteral("printouts")); }
    QString helpFile(const char *language) const;

    std::shared_ptr<FakeSoundPlayerFactory> m_sounds;
    std::shared_ptr<EventChannel> m_channel;

private:
    qint32 m_level1Cookie = 0;
    qint32 m_level2Cookie = 0;
    qint32 m_level2FatalCookie = 0;
};
