#pragma once

#include "components/EventChannel.h"
#include "components/InstrumentRun.h"
#include "components/InstrumentSystem.h"
#include "platform/instrument/InstrumentModel.h"
#include "platform/instrument/StoredSystemSettings.h"

#include <QStringList>
#include <QTimer>

// The system object: applies the instrument's status messages from the link channel to its
// model and publishes the changes once it has a result-data channel. A run's test statuses and
// finished samples go to the SampleStore; a message it refuses is reported like one that
// cannot be applied, and publishes nothing. A finished sample the store cannot take for a
// passing cause (a lock, a full disk) is kept and stored once the store takes writes again.
class InstrumentSystemObject final : public InstrumentSystem, private ISubscriber
{
public:
    // readDisplayFormats, when given, refreshes the settings' display formats at every read, so
    // that a format the operator changed shows at the next display.
    explicit InstrumentSystemObject(std::shared_ptr<SystemSettings> settings,
                                    DisplayFormatsReader readDisplayFormats = {});
    ~InstrumentSystemObject() override;

    std::shared_ptr<SystemSettings> Settings() const override;
    qint32 SessionMode() const override { return m_sessionMode; }
    void SetSessionMode(qint32 nMode) override { m_sessionMode = nMode; }
    QString UserID() const override { return m_userID; }
    void SetUserID(const QString &sUserID) override { m_userID = sUserID; }
    bool RecoveryMode() const override { return m_recoveryMode; }
    void SetRecoveryMode(bool bRecovery) override { m_recoveryMode = bRecovery; }

    void SetErrorChannel(std::shared_ptr<EventChannel> objChannel) override;
    void SetLinkChannel(std::shared_ptr<EventChannel> objChannel) override;
    void SetFileTransfer(std::shared_ptr<FileTransfer> objFileTransfer) override;
    void SetResultDataChannel(std::shared_ptr<EventChannel> objChannel) override;
    void Stop() override;

    double ReagentTemperature() const override;
    double MainCarouselTemperature() const override;
    double LuminometerTemperature() const override;
    double AmbientSystemTemperature() const override;
    double AmbientElectricalTemperature() const override;
    double AverageReagentTemperature() const override;
    double AverageMainCarouselTemperature() const override;
    double AverageLuminometerTemperature() const override;
    double AverageAmbientSystemTemperature() const override;
    double AverageAmbientElectricalTemperature() const override;
    qint32 AverageCounts() const override { return m_model.AverageCounts(); }
    qint32 DecisionCounts() const override { return m_model.DecisionCounts(); }
    qint32 DarkCounts() const override { return m_model.DarkCounts(); }
    qint16 CycleTime() const override { return m_model.CycleTime(); }

    ItemCollection<ReagentWedgeItem> ReagentWedges() const override;
    ItemCollection<TubeItem> LoadChainTubes() const override;
    ItemCollection<TubeItem> MainCarouselTubes() const override;
    ItemCollection<TubeItem> LuminometerTubes() const override;

    void GetSampleSummary(qint32 lSampleID, SampleSummaryRecord &record) const override;
    void GetLatestResult(ResultSummaryRecord &record) const override;
    void GetKitStatus(qint32 lKitID, bool bRequired, KitStatusRecord &record) const override;

private:
    bool OnPublisherEvent(qint32 lEventID, const QVariant &vData) override;
    void LeaveLinkChannel();
    void Publish(const QList<StatusEvent> &events);
    // The store of finished samples, made at its first use.
    SampleStore &Store();
    void KeepTestStatus(const InstrumentMessage &message, const QString &sLine);
    void WritePendingTestStatuses();
    void ReportNotApplied(const ComError &error, const QString &sLine) const;
    void StoreFinishedSample(const InstrumentMessage &message, const QString &sLine);
    // Stores the waiting samples in the order they finished, waiting for another program's lock
    // only when bWait. A passing refusal leaves that sample and those behind it waiting, and
    // tells the operator once; any other refusal is reported and the sample dropped.
    void StoreWaitingSamples(bool bWait);
    // The session ends: one more try, waiting for a lock as any write does; the samples that
    // still cannot be stored are reported, since they live in memory only.
    void StoreWaitingSamplesAtEnd();
    QStringList ShownResults(const FinishedSample &sample, const StoredSample &stored);

    std::shared_ptr<SystemSettings> m_settings;
    DisplayFormatsReader m_readDisplayFormats;
    qint32 m_sessionMode = 0;
    QString m_userID;
    bool m_recoveryMode = false;
    std::shared_ptr<EventChannel> m_errorChannel;
    std::shared_ptr<EventChannel> m_linkChannel;
    qint32 m_linkCookie = 0;
    std::shared_ptr<FileTransfer> m_fileTransfer;
    std::shared_ptr<EventChannel> m_resultChannel;
    std::shared_ptr<SampleStore> m_store;
    // Test statuses not yet written, with the lines that reported them.
    QList<TestStatusChange> m_pendingStatuses;
    QStringList m_pendingStatusLines;
    QTimer m_statusWrite;
    struct WaitingSample
    {
        FinishedSample sample;
        QString line;
    };
    // Finished samples not yet stored, in the order they finished.
    QList<WaitingSample> m_waitingSamples;
    // While samples wait for a store that takes no writes: tries them again, without waiting
    // for a lock, so that the screens are never held up by it.
    QTimer m_storeRetry;
    InstrumentModel m_model;
};
