#include "support/LockHolder.h"
#include "support/RecordingLISLink.h"
#include "support/RunSamples.h"
#include "support/StoreFixture.h"

#include "components/ComponentRegistry.h"
#include "components/ConfigData.h"
#include "components/InstrumentSystem.h"
#include "components/LISLink.h"
#include "components/WorklistData.h"
#include "lis/LISScreenAutoSend.h"
#include "platform/store/SqlQuery.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace RunSamples;

namespace {

class AutoSendTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        ComponentRegistry::instance().registerFactory<LISLinkFactory>(
            [link = m_link] { return std::make_shared<FixedLISLinkFactory>(link); });
    }

    void SetAutoSend(bool bPatients, bool bControls)
    {
        const auto wrapper = New<ConfigDAWrapper>();
        wrapper->Open(ConfigRecordsetNumber);
        const auto settings = New<ConfigLISSettings>();
        settings->Attach(wrapper->Recordsets());
        settings->SetAutoSendPatients(bPatients);
        settings->SetAutoSendControls(bControls);
        wrapper->Update(ConfigRecordsetNumber);
        settings->Close();
    }

    QList<qint32> StorePatient(const QString &accession, double value,
                               qint32 status = RunStatus::Finished)
    {
        FinishedSample sample = Sample(WorklistKind::Patient, AddPatient(0, accession),
                                       {Result(database(), QStringLiteral("TSH"), value, status)});
        sample.Accession = accession;
        return New<SampleStore>()->StoreFinishedSample(sample).ResultKeys;
    }

    QList<qint32> StoreControl()
    {
        const qint32 controls = ControlsId(database(), QStringLiteral("THYROID"));
        FinishedSample sample = Sample(WorklistKind::Control, AddControl(0, controls, 2),
                                       {Result(database(), QStringLiteral("TSH"), 2.0)});
        sample.ControlsID = controls;
        sample.ControlLevel = 2;
        return New<SampleStore>()->StoreFinishedSample(sample).ResultKeys;
    }

    std::shared_ptr<RecordingLISLink> m_link = std::make_shared<RecordingLISLink>();
    LISScreenAutoSend m_autoSend;
};

TEST_F(AutoSendTest, NewResultsOfTheKindsSetGoOnceAndOnlyWhileActive)
{
    const QList<qint32> before = StorePatient(QStringLiteral("OLD"), 1.0);
    SetAutoSend(true, false);
    m_autoSend.Init();
    const QList<qint32> patient = StorePatient(QStringLiteral("NEW"), 2.0);
    StoreControl();

    m_autoSend.OnPublisherEvent(ResultDataEvent::NewResult, {});
    EXPECT_EQ(m_link->handed, QList<QList<qint32>>{patient});
    // Marked once: a further event hands over nothing new.
    m_autoSend.OnPublisherEvent(ResultDataEvent::NewResult, {});
    EXPECT_EQ(m_link->handed.size(), 1);

    // Paused, nothing goes; made active, what finished meanwhile goes at once, oldest first,
    // without waiting for a further result, and only once.
    m_autoSend.SetActive(false);
    const QList<qint32> first = StorePatient(QStringLiteral("PAUSED1"), 3.0);
    m_autoSend.OnPublisherEvent(ResultDataEvent::NewResult, {});
    const QList<qint32> second = StorePatient(QStringLiteral("PAUSED2"), 4.0);
    m_autoSend.OnPublisherEvent(ResultDataEvent::NewResult, {});
    EXPECT_EQ(m_link->handed.size(), 1);
    m_autoSend.SetActive(true);
    ASSERT_EQ(m_link->handed.size(), 2);
    EXPECT_EQ(m_link->handed[1], first + second);
    m_autoSend.SetActive(true);
    m_autoSend.OnPublisherEvent(ResultDataEvent::SampleReported, {});
    m_autoSend.OnPublisherEvent(ResultDataEvent::NewResult, {});
    EXPECT_EQ(m_link->handed.size(), 2);
    EXPECT_FALSE(m_link->handed[1].contains(before.first()));
}

// A sample's new status hands over what is due as a new result does; a sample reported anew,
// before its results, has nothing to hand over.
TEST_F(AutoSendTest, ASamplesNewStatusHandsOverWhatIsDue)
{
    SetAutoSend(true, false);
    m_autoSend.Init();
    QCoreApplication::processEvents();
    const QList<qint32> patient = StorePatient(QStringLiteral("DUE"), 2.0);
    m_autoSend.OnPublisherEvent(ResultDataEvent::SampleReported, {});
    EXPECT_TRUE(m_link->handed.isEmpty());
    m_autoSend.OnPublisherEvent(ResultDataEvent::SampleStatusChanged, {});
    EXPECT_EQ(m_link->handed, QList<QList<qint32>>{patient});
}

// While another program holds the database the due results stay due: the hand-over neither waits
// for the lock (it follows each stored result, where the screens and the instrument's line are
// handled) nor reports an error; it is tried again, and they go once the lock is let go.
TEST_F(AutoSendTest, DueResultsWaitOutAnotherProgramsLockWithoutHoldingUpTheScreens)
{
    SetAutoSend(true, false);
    m_autoSend.Init();
    const QList<qint32> patient = StorePatient(QStringLiteral("LOCKED"), 2.0);
    QList<qint32> errors;
    QObject::connect(
        &m_autoSend, &LISScreenAutoSend::ErrorEvent,
        [&errors](qint32 lErrNo, const QString &, const QString &) { errors.append(lErrNo); });
    LockHolder another(databasePath());

    EXPECT_TRUE(m_autoSend.OnPublisherEvent(ResultDataEvent::NewResult, {}));
    EXPECT_TRUE(m_link->handed.isEmpty());
    EXPECT_TRUE(errors.isEmpty());

    another.LetGo();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !m_link->handed.isEmpty(); }, 10000));
    EXPECT_EQ(m_link->handed, QList<QList<qint32>>{patient});
    EXPECT_TRUE(errors.isEmpty());
}

// The settings as they are when a result is stored decide whether it goes.
TEST_F(AutoSendTest, NothingGoesWhenNoKindIsSentAutomatically)
{
    SetAutoSend(false, false);
    m_autoSend.Init();
    StorePatient(QStringLiteral("A"), 2.0);
    StoreControl();
    m_autoSend.OnPublisherEvent(ResultDataEvent::NewResult, {});
    EXPECT_TRUE(m_link->handed.isEmpty());
    SetAutoSend(false, true);
    const QList<qint32> control = StoreControl();
    m_autoSend.OnPublisherEvent(ResultDataEvent::NewResult, {});
    EXPECT_EQ(m_link->handed, QList<QList<qint32>>{control});
}

// A result is marked to go in the transaction that stores it: a program stopped at any moment
// after that leaves it to the next session, which sends it once its start is done, oldest
// first, and only when that start left the link active.
TEST_F(AutoSendTest, WhatAStoppedSessionLeftGoesWhenTheNextHasStarted)
{
    SetAutoSend(true, true);
    const QList<qint32> first = StorePatient(QStringLiteral("LEFT1"), 1.0);
    const QList<qint32> control = StoreControl();
    const QList<qint32> second = StorePatient(QStringLiteral("LEFT2"), 2.0);
    // Invalid, cleared or sent meanwhile: not sent automatically.
    StorePatient(QStringLiteral("INVALID"), 3.0, 45);
    const QList<qint32> cleared = StorePatient(QStringLiteral("CLEARED"), 4.0);
    const QList<qint32> sent = StorePatient(QStringLiteral("SENT"), 5.0);
    SqlQuery(database(), QStringLiteral("UPDATE Results SET Res_ClearedFromLIS = 1"
                                        " WHERE Res_ID = %1")
                             .arg(cleared.first()))
        .exec();
    SqlQuery(
        database(),
        QStringLiteral("UPDATE Results SET Res_SentStatus = 1 WHERE Res_ID = %1").arg(sent.first()))
        .exec();
    reopenDatabase(); // As the next start.

    // A start that pauses the link holds them back till the operator makes it active.
    m_autoSend.Init();
    m_autoSend.SetActive(false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_link->handed.isEmpty());
    m_autoSend.SetActive(true);
    EXPECT_EQ(m_link->handed, QList<QList<qint32>>{first + control + second});

    // Handed over once: the next start has nothing left to send.
    LISScreenAutoSend next;
    next.Init();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_link->handed.size(), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Results WHERE Res_LISAutoSendDue = 1")),
              QStringLiteral("0"));
}

} // namespace
