/*
 * A fake instrument that the status-screen tests fill through public fields and read back through
 * the InstrumentSystem overrides. It starts with 12 wedges, 19 load-chain, 60 carousel and 24
 * luminometer positions, all default-built. Setters and channel hooks do nothing. Temperatures and
 * counts come from small arrays read by fixed index, and the sample and kit lookups throw for an
 * ID never inserted. The item collections are built from the lists at each call, so a test can
 * change a field between two screen events and the next drawing reads the change.
 */
#pragma once

#include "components/ComError.h"
#include "components/InstrumentSystem.h"

#include <QHash>
#include <QList>

// The instrument as the status screens read it, set by the test: every position empty until a
// test fills it. Reports a sample or kit the test did not set as the real object does.
class FakeInstrumentSystem final : public InstrumentSystem
{
public:
    // These list sizes are the position counts the screen walks; a test that shrinks a list, as
    // removeLast on carousel does (leaving 59), makes the last position missing.
    FakeInstrumentSystem()
        : wedges(12, EmptyWedge()), loadChain(19), carousel(60), luminometer(24),
          settings(std::make_shared<SystemSettings>())
    {}

    // Each empty wedge still carries two default lot entries, so code reading LotInfo of an
    // unloaded position finds two items, not an empty collection.
    static ReagentWedgeItem EmptyWedge()
    {
        ReagentWedgeItem wedge;
        wedge.LotInfo = ItemCollection<ReagentLotItem>({ReagentLotItem{}, ReagentLotItem{}});
        return wedge;
    }

    std::shared_ptr<SystemSettings> Settings() const override { return settings; }
    // SetSessionMode below throws its argument away, so this always reports 1.
    qint32 SessionMode() const override { return 1; }
    void SetSessionMode(qint32) override {}
    QString UserID() const override { return {}; }
    void SetUserID(const QString &) override {}
    bool RecoveryMode() const override { return false; }
    void SetRecoveryMode(bool) override {}
    void SetErrorChannel(std::shared_ptr<EventChannel>) override {}
    void SetLinkChannel(std::shared_ptr<EventChannel>) override {}
    void SetFileTransfer(std::shared_ptr<FileTransfer>) override {}
    void SetResultDataChannel(std::shared_ptr<EventChannel>) override {}
    void Stop() override {}

    // Index order for latest and average is reagent, main carousel, luminometer, ambient system,
    // ambient electrical; counts holds average, decision and dark counts at 0, 1 and 2.
    double ReagentTemperature() const override { return latest[0]; }
    double MainCarouselTemperature() const override { return latest[1]; }
    double LuminometerTemperature() const override { return latest[2]; }
    double AmbientSystemTemperature() const override { return latest[3]; }
    double AmbientElectricalTemperature() const override { return latest[4]; }
    double AverageReagentTemperature() const override { return average[0]; }
    double AverageMainCarouselTemperature() const override { return average[1]; }
    double AverageLuminometerTemperature() const override { return average[2]; }
    double AverageAmbientSystemTemperature() const override { return average[3]; }
    double AverageAmbientElectricalTemperature() const override { return average[4]; }
    qint32 AverageCounts() const override { return counts[0]; }
    qint32 DecisionCounts() const override { return counts[1]; }
    qint32 DarkCounts() const override { return counts[2]; }
    qint16 CycleTime() const override { return cycleTime; }

    ItemCollection<ReagentWedgeItem> ReagentWedges() const override
    {
        return ItemCollection<ReagentWedgeItem>(wedges);
    }
    ItemCollection<TubeItem> LoadChainTubes() const override
    {
        return ItemCollection<TubeItem>(loadChain);
    }
    ItemCollection<TubeItem> MainCarouselTubes() const override
    {
        return ItemCollection<TubeItem>(carousel);
    }
    ItemCollection<TubeItem> LuminometerTubes() const override
    {
        return ItemCollection<TubeItem>(luminometer);
    }

    // An ID the test did not insert throws NotReported and leaves record as it was; a known ID
    // replaces record with the stored one.
    void GetSampleSummary(qint32 lSampleID, SampleSummaryRecord &record) const override
    {
        if (!samples.contains(lSampleID))
            throw ComError(InstrumentSystemError::NotReported, QStringLiteral("Fake"),
                           QStringLiteral("no sample"));
        record = samples.value(lSampleID);
    }
    void GetLatestResult(ResultSummaryRecord &record) const override { record = latestResult; }
    // The bool argument is ignored; only the kit ID decides the lookup.
    void GetKitStatus(qint32 lKitID, bool, KitStatusRecord &record) const override
    {
        if (!kits.contains(lKitID))
            throw ComError(InstrumentSystemError::NotReported, QStringLiteral("Fake"),
                           QStringLiteral("no kit"));
        record = kits.value(lKitID);
    }

    QList<ReagentWedgeItem> wedges;
    QList<TubeItem> loadChain;
    QList<TubeItem> carousel;
    QList<TubeItem> luminometer;
    QHash<qint32, SampleSummaryRecord> samples;
    QHash<qint32, KitStatusRecord> kits;
    ResultSummaryRecord latestResult;
    double latest[5] = {};
    double average[5] = {};
    qint32 counts[3] = {};
    // 30 is the cycle time the standard-mode time tests assume; fast-mode tests set 43 before
    // drawing.
    qint16 cycleTime = 30;
    // Built once per fake, so tests can flip SimulationMode on it directly and Settings() hands
    // out that same object.
    std::shared_ptr<SystemSettings> settings;
};
