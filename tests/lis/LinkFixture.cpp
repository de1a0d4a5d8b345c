/*
 * Helpers for the link tests: a channel that records every published event, a setup that points
 * the LIS settings at a pseudo-terminal with a peer process on its far end, and queries that read
 * back sent state, received results and stored orders. SetUp creates the device path and the peer
 * that SetLISSettings and StartLink rely on. TearDown destroys the link first, then the peer, then
 * the store.
 */
#include "LinkFixture.h"
#include "support/MissingTool.h"

#include "support/LISLineSettings.h"
#include "support/RunSamples.h"

#include "components/ComponentRegistry.h"
#include "components/ErrorMonitor.h"
#include "components/WorklistData.h"
#include "platform/store/SqlQuery.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using namespace RunSamples;

// Collects the data of every recorded event with that ID, in publish order.
QList<QVariant> RecordingChannel::Of(qint32 lEventID) const
{
    QList<QVariant> data;
    for (const auto &[id, value] : events)
        if (id == lEventID)
            data.append(value);
    return data;
}

QStringList RecordingChannel::Notices() const
{
    QStringList notices;
    // Each notice's data is a map that ErrorRecord rebuilds; the number is printed in hex so tests
    // can match on a prefix.
    for (const QVariant &notice : Of(LISEvent::Notice)) {
        const ErrorRecord record = ErrorRecord::FromVariant(notice.toMap());
        notices.append(QStringLiteral("%1: %2").arg(QString::number(quint32(record.Number), 16),
                                                    record.AdditionalString));
    }
    return notices;
}

void LinkFixture::SetUp()
{
    StoreFixture::SetUp();
    // Without the external tools, the support macro skips or fails the test.
    if (!LinePeer::Available())
        SKIP_OR_FAIL_WITHOUT_TOOL("socat, python3 or the independent ASTM host is missing");
    // A path in the test's temporary directory; the peer is given it and a file for what the host
    // receives.
    m_device = tempPath(QStringLiteral("lis-line"));
    m_peer = std::make_unique<LinePeer>(m_device, tempPath(QStringLiteral("host.jsonl")));
    // The default settings at 9600 baud with the default password s3cret; a test may call
    // SetLISSettings again before StartLink.
    SetLISSettings(9600);
}

void LinkFixture::TearDown()
{
    // The link goes before the peer and the store.
    m_link.reset();
    m_peer.reset();
    StoreFixture::TearDown();
}

void LinkFixture::SetLISSettings(qint32 baudRate, const QString &password)
{
    PointLISSettingsAt(m_device, baudRate, password);
}

QList<qint32> LinkFixture::StoreResults(const QStringList &accessions, const QStringList &tests)
{
    QList<qint32> keys;
    const auto store = New<SampleStore>();
    for (const QString &accession : accessions) {
        QList<FinishedResult> results;
        // The values start at 2.25 and rise by 1 for each test within a sample, which Expected in
        // the peer tests mirrors.
        double value = 1.25;
        for (const QString &test : tests)
            results.append(Result(database(), test, value += 1));
        FinishedSample sample = Sample(WorklistKind::Patient, AddPatient(0, accession), results);
        // The accession and a non-ASCII last name are set after Sample builds the sample, so the
        // patient record sent carries Müller.
        sample.Accession = accession;
        sample.LastName = QStringLiteral("Müller");
        sample.FirstName = QStringLiteral("Ann");
        // Keys of all samples, in accession order and then test order.
        keys += store->StoreFinishedSample(sample).ResultKeys;
    }
    return keys;
}

void LinkFixture::StartLink(AstmTimings timings)
{
    // A fresh link on each call; IsOpen is checked after the channel is registered, and on failure
    // its notices say why.
    m_link = std::make_unique<LISLinkClass>(timings);
    m_link->RegisterChannel(m_channel);
    ASSERT_TRUE(m_link->IsOpen()) << m_channel->Notices().join(u'\n').toStdString();
}

QList<std::tuple<qint32, qint32, qint32>>
LinkFixture::SentState(const QList<qint32> &resultIDs) const
{
    QList<std::tuple<qint32, qint32, qint32>> state;
    // One query is rebound for each ID; finish releases its result before the next exec.
    SqlQuery query(database(), QStringLiteral("SELECT Res_SentStatus, Res_LISQueued FROM Results"
                                              " WHERE Res_ID = :id"));
    for (const qint32 id : resultIDs) {
        query.bind(QStringLiteral(":id"), id).exec();
        // An ID with no row is left out, so a missing result makes the list differ from the
        // expected one.
        if (query.next())
            state.append({id, query.value<qint32>(0), query.value<qint32>(1)});
        query.finish();
    }
    return state;
}

QList<QStringList> LinkFixture::ReceivedResults(const QJsonArray &messages)
{
    QList<QStringList> results;
    for (const QJsonValue &message : messages) {
        QString accession;
        for (const QJsonValue &recordValue : message.toArray()) {
            const QJsonArray record = recordValue.toArray();
            // Each message is an array of records and each record an array of fields with the type
            // letter at index 0, so at(2) is field 3.
            const QString type = record.at(0).toString();
            // A field with components is an array; the test code is the fourth component.
            if (type == QLatin1String("O"))
                accession = record.at(2).toString();
            if (type == QLatin1String("R"))
                results.append(
                    {accession, record.at(2).toArray().at(3).toString(), record.at(3).toString()});
        }
    }
    return results;
}

qint32 LinkFixture::CountOrders(const QString &accession) const
{
    SqlQuery query(database(), QStringLiteral("SELECT COUNT(*) FROM LISOrders"
                                              " WHERE LISOrders_AccNum = :acc"));
    query.bind(QStringLiteral(":acc"), accession).exec();
    // COUNT(*) yields one row even when no order matches.
    query.next();
    return query.value<qint32>(0);
}
