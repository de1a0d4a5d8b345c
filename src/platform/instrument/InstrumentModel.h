#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>

#include "components/InstrumentRun.h"
#include "components/InstrumentSystem.h"
#include "platform/instrument/InstrumentMessage.h"
#include "platform/instrument/ReadingHistory.h"
#include "platform/instrument/TubeArea.h"

// One event the model asks to publish on the result-data channel.
struct StatusEvent
{
    qint32 id;
    QVariant data;
};

// What the instrument has reported, changed only by its status messages. Tubes are known by the
// instrument's tube id; each sits on at most one position.
class InstrumentModel
{
public:
    enum Zone { Reagent, MainCarouselZone, LuminometerZone, AmbientSystem, AmbientElectrical };
    static constexpr int ZoneCount = 5;
    static constexpr int ReagentPositions = 12;

    InstrumentModel();

    // Applies one status message and gives the events it causes, in order. A message that
    // does not fit (an unknown tube, a position out of range) raises
    // InstrumentSystemError::MessageNotApplied and changes nothing.
    QList<StatusEvent> Apply(const InstrumentMessage &message);
    // Learns a sample the store has taken: its summary (with the accession and names the store
    // took from its entry), each result as the latest in turn (its text the one of shownResults
    // at its place) and, after an adjustment, the adjustment dates of the kits of the packs of
    // the lot adjusted. Gives the events in that order.
    QList<StatusEvent> ApplyStored(const FinishedSample &sample, const StoredSample &stored,
                                   const QStringList &shownResults);

    const ReadingHistory &Temperature(Zone zone) const { return m_zones[zone]; }
    qint32 AverageCounts() const { return m_averageCounts; }
    qint32 DecisionCounts() const { return m_decisionCounts; }
    qint32 DarkCounts() const { return m_darkCounts; }
    qint16 CycleTime() const { return m_cycleTime; }

    ItemCollection<ReagentWedgeItem> ReagentWedges() const;
    ItemCollection<TubeItem> Tubes(TubeArea area) const;
    std::optional<SampleSummaryRecord> Sample(qint32 lSampleID) const;
    // The kit as the instrument reported it (its KIT message), or as an adjustment the store made
    // of its lot left it.
    std::optional<KitStatusRecord> Kit(qint32 lKitID) const;
    // A kit of a loaded pack (of its LOT1 or LOT2): its id, and the test and kit lot it is of.
    struct PackKit
    {
        qint32 kitID = 0;
        QString testName;
        qint32 kitLot = 0;
    };
    // The kits of the loaded packs, each once, by position.
    QList<PackKit> PackKits() const;
    const std::optional<ResultSummaryRecord> &LatestResult() const { return m_latestResult; }
    // Called as each event goes out: the result an event 2 announces is the latest from then
    // on, so a sample's results are read one by one as they are announced.
    void Announcing(const StatusEvent &event);

private:
    struct SampleEntry
    {
        SampleSummaryRecord summary;
        qint16 cup = 0;
    };
    struct Location
    {
        TubeArea area;
        int index; // 0-based
    };
    using Handler = QList<StatusEvent> (InstrumentModel::*)(const InstrumentMessage &);
    struct HandlerEntry
    {
        const char *keyword;
        Handler handler;
    };
    static const HandlerEntry Handlers[];

    QList<StatusEvent> OnState(const InstrumentMessage &message);
    QList<StatusEvent> OnCycle(const InstrumentMessage &message);
    QList<StatusEvent> OnTemperatures(const InstrumentMessage &message);
    QList<StatusEvent> OnPmtCounts(const InstrumentMessage &message);
    QList<StatusEvent> OnReagent(const InstrumentMessage &message);
    QList<StatusEvent> OnUnload(const InstrumentMessage &message);
    QList<StatusEvent> OnKit(const InstrumentMessage &message);
    QList<StatusEvent> OnSample(const InstrumentMessage &message);
    QList<StatusEvent> OnTube(const InstrumentMessage &message);
    QList<StatusEvent> OnPlace(const InstrumentMessage &message);
    QList<StatusEvent> OnRemove(const InstrumentMessage &message);
    QList<StatusEvent> OnAdvance(const InstrumentMessage &message);
    QList<StatusEvent> OnResult(const InstrumentMessage &message);
    QList<StatusEvent> OnRefresh(const InstrumentMessage &message);

    // 0-based index of a 1-based position; raises MessageNotApplied when out of range.
    static int PositionIndex(const InstrumentMessage &message, int nArg, int nCount);
    std::optional<Location> Locate(const QString &sTubeID) const;
    // Empties a position and forgets the tube that stood there.
    void ClearPosition(TubeArea area, int nIndex);
    // Keeps the sample; the event 1 or 3 it causes, if any.
    std::optional<StatusEvent> UpdateSample(qint32 lSampleID, const SampleEntry &entry);
    StatusEvent NewResult(const ResultSummaryRecord &result, qint32 lSampleID);
    static QVariantMap SampleData(qint32 lSampleID, const SampleEntry &entry);
    static ReagentWedgeItem EmptyWedge();
    // The kits of the packs of the lot an adjustment the store made took its dates.
    void AdjustedByStore(const StoredSample &stored);

    QString m_state;
    qint16 m_cycleTime = 0;
    std::array<ReadingHistory, ZoneCount> m_zones;
    qint32 m_averageCounts = 0;
    qint32 m_decisionCounts = 0;
    qint32 m_darkCounts = 0;
    QList<ReagentWedgeItem> m_wedges;
    QHash<qint32, KitStatusRecord> m_kits;
    QHash<qint32, SampleEntry> m_samples;
    QHash<QString, TubeItem> m_tubes;
    std::array<QList<QString>, TubeAreaCount> m_positions; // tube id per position, "" empty
    std::optional<ResultSummaryRecord> m_latestResult;
};
