/*
 * Keeps the instrument's state as status messages report it: reagent wedges by position, tube ids
 * by area position with the tube details by id, samples, kits, temperatures, PMT counts, the cycle
 * time and the latest result. Apply finds the handler for a message's keyword in Handlers. Each
 * handler changes the state and returns the StatusEvents that say what changed, or throws ComError
 * MessageNotApplied through Refuse. A position holds only a tube id, and clearing it through
 * ClearPosition also drops that tube's details. ApplyStored takes a finished sample from the
 * store, and Announcing rereads the latest result from a NewResult event.
 */
#include "platform/instrument/InstrumentModel.h"

#include "platform/instrument/RunMessage.h"

#include <algorithm>

namespace {

// Used when a message passed the grammar but cannot be applied to the state; this is a different
// error from the parser's MessageNotUnderstood.
[[noreturn]] void Refuse(const QString &sReason)
{
    throw ComError(InstrumentSystemError::MessageNotApplied, QStringLiteral("InstrumentSystem"),
                   sReason);
}

// Luminometer breaks out to the final return, which also covers any value outside the enum.
qint32 AreaEvent(TubeArea area)
{
    switch (area) {
    case TubeArea::LoadChain:
        return ResultDataEvent::LoadChain;
    case TubeArea::MainCarousel:
        return ResultDataEvent::MainCarousel;
    case TubeArea::Luminometer:
        break;
    }
    return ResultDataEvent::Luminometer;
}

// Carries no data: listeners reread the whole area.
StatusEvent AreaChanged(TubeArea area)
{
    return {AreaEvent(area), QVariant()};
}

} // namespace

// Only the status keywords listed here are applied. TESTSTATUS and FINISHED are status messages in
// the grammar but have no entry, so Apply refuses them.
const InstrumentModel::HandlerEntry InstrumentModel::Handlers[] = {
    {"STATE", &InstrumentModel::OnState},       {"CYCLE", &InstrumentModel::OnCycle},
    {"TEMP", &InstrumentModel::OnTemperatures}, {"PMT", &InstrumentModel::OnPmtCounts},
    {"REAGENT", &InstrumentModel::OnReagent},   {"UNLOAD", &InstrumentModel::OnUnload},
    {"KIT", &InstrumentModel::OnKit},           {"SAMPLE", &InstrumentModel::OnSample},
    {"TUBE", &InstrumentModel::OnTube},         {"PLACE", &InstrumentModel::OnPlace},
    {"REMOVE", &InstrumentModel::OnRemove},     {"ADVANCE", &InstrumentModel::OnAdvance},
    {"RESULT", &InstrumentModel::OnResult},     {"REFRESH", &InstrumentModel::OnRefresh},
};

// Every wedge and every position exists from the start, so handlers assign by index; an empty id
// marks an empty position.
InstrumentModel::InstrumentModel()
{
    for (int i = 0; i < ReagentPositions; ++i)
        m_wedges.append(EmptyWedge());
    for (int area = 0; area < TubeAreaCount; ++area)
        m_positions[area] = QList<QString>(TubeAreaSize(static_cast<TubeArea>(area)));
}

// A service message, or a status keyword without a handler, falls through to Refuse, which throws;
// the function never ends without a result.
QList<StatusEvent> InstrumentModel::Apply(const InstrumentMessage &message)
{
    if (message.MessageRoute() == InstrumentMessage::Route::Status) {
        for (const HandlerEntry &entry : Handlers) {
            if (message.Keyword() == QLatin1String(entry.keyword))
                return (this->*entry.handler)(message);
        }
    }
    Refuse(QStringLiteral("%1 is not a status message.").arg(message.Keyword()));
}

ItemCollection<ReagentWedgeItem> InstrumentModel::ReagentWedges() const
{
    return ItemCollection<ReagentWedgeItem>(m_wedges);
}

// One item per position, in order, with a default TubeItem for an empty position.
ItemCollection<TubeItem> InstrumentModel::Tubes(TubeArea area) const
{
    QList<TubeItem> tubes;
    for (const QString &tubeID : m_positions[static_cast<int>(area)])
        tubes.append(tubeID.isEmpty() ? TubeItem() : m_tubes.value(tubeID));
    return ItemCollection<TubeItem>(tubes);
}

std::optional<SampleSummaryRecord> InstrumentModel::Sample(qint32 lSampleID) const
{
    const auto it = m_samples.constFind(lSampleID);
    if (it == m_samples.cend())
        return std::nullopt;
    return it->summary;
}

std::optional<KitStatusRecord> InstrumentModel::Kit(qint32 lKitID) const
{
    const auto it = m_kits.constFind(lKitID);
    if (it == m_kits.cend())
        return std::nullopt;
    return *it;
}

// One entry per distinct non-zero kit id across all wedges and both lots. Each entry keeps the
// test name and kit lot of the first lot that names it, so a kit id found in two wedges is listed
// once.
QList<InstrumentModel::PackKit> InstrumentModel::PackKits() const
{
    QList<PackKit> kits;
    for (const ReagentWedgeItem &wedge : m_wedges) {
        for (qint32 item = 1; item <= wedge.LotInfo.Count(); ++item) {
            const ReagentLotItem &lot = wedge.LotInfo.Item(item);
            const bool known = std::any_of(kits.cbegin(), kits.cend(), [&](const PackKit &kit) {
                return kit.kitID == lot.KitID;
            });
            if (lot.KitID != 0 && !known)
                kits.append({lot.KitID, wedge.TestName, lot.KitLot});
        }
    }
    return kits;
}

// Only a change is announced; the same state again gives no event.
QList<StatusEvent> InstrumentModel::OnState(const InstrumentMessage &message)
{
    if (message.Arg(0) == m_state)
        return {};
    m_state = message.Arg(0);
    return {{ResultDataEvent::InstrumentState, QVariantMap{{QStringLiteral("State"), m_state}}}};
}

// The grammar takes any short number here, so zero and negatives reach this check. The cast cannot
// overflow because the Short form held the value to the qint16 range.
QList<StatusEvent> InstrumentModel::OnCycle(const InstrumentMessage &message)
{
    const qint32 seconds = message.IntArg(0);
    if (seconds < 1)
        Refuse(QStringLiteral("A cycle lasts at least one second, not %1.").arg(seconds));
    m_cycleTime = static_cast<qint16>(seconds);
    return {};
}

QList<StatusEvent> InstrumentModel::OnTemperatures(const InstrumentMessage &message)
{
    // The order of the names is the zone index. All five fields are required, so Decimal's default
    // is never read.
    static const char *const Fields[ZoneCount] = {"REAGENT", "MAIN", "LUM", "AMBSYS", "AMBELEC"};
    for (int zone = 0; zone < ZoneCount; ++zone)
        m_zones[zone].Add(message.Decimal(Fields[zone]));
    return {{ResultDataEvent::Temperatures, QVariant()}};
}

QList<StatusEvent> InstrumentModel::OnPmtCounts(const InstrumentMessage &message)
{
    m_averageCounts = message.Int("AVG", 0);
    m_decisionCounts = message.Int("DEC", 0);
    m_darkCounts = message.Int("DARK", 0);
    // A PMT message is announced with the same Temperatures event as TEMP.
    return {{ResultDataEvent::Temperatures, QVariant()}};
}

QList<StatusEvent> InstrumentModel::OnReagent(const InstrumentMessage &message)
{
    // The wedge is replaced whole, so a field the message leaves out takes its default rather than
    // the old value. An absent TESTS gives -1, PART and SEV give 0, and an absent LOT2 gives an
    // empty lot; LotInfo always holds two lots.
    const int index = PositionIndex(message, 0, ReagentPositions);
    ReagentWedgeItem wedge;
    wedge.KitColor = message.Int("COLOR", 0);
    wedge.TestID = message.Int("TEST", 0);
    wedge.TestName = message.Text("NAME");
    wedge.ReagentPart = static_cast<qint16>(message.Int("PART", 0));
    wedge.NumTestsRemain = message.Int("TESTS", -1);
    wedge.ReagentSeverity = message.Int("SEV", 0);
    wedge.LotInfo = ItemCollection<ReagentLotItem>({message.Lot("LOT1"), message.Lot("LOT2")});
    m_wedges[index] = wedge;
    return {{ResultDataEvent::Reagents, QVariant()}};
}

QList<StatusEvent> InstrumentModel::OnUnload(const InstrumentMessage &message)
{
    // Back to two empty lots, as in the constructor.
    m_wedges[PositionIndex(message, 0, ReagentPositions)] = EmptyWedge();
    return {{ResultDataEvent::Reagents, QVariant()}};
}

QList<StatusEvent> InstrumentModel::OnKit(const InstrumentMessage &message)
{
    KitStatusRecord kit;
    kit.KitID = message.IntArg(0);
    // The KIT id has no range in the grammar, so 0 is caught here.
    if (kit.KitID == 0)
        Refuse(QStringLiteral("Kit id 0 stands for no kit."));
    kit.StatusMode = message.Int("MODE", 0);
    kit.KitExpiration = message.Date("EXP");
    kit.LastAdjustment = message.Date("LASTADJ");
    kit.AdjustmentDue = message.Date("DUE");
    // Replaces any earlier record of the same kit; absent dates read as null.
    m_kits.insert(kit.KitID, kit);
    return {{ResultDataEvent::Reagents, QVariant()}};
}

QList<StatusEvent> InstrumentModel::OnSample(const InstrumentMessage &message)
{
    SampleEntry entry;
    entry.cup = static_cast<qint16>(message.Int("CUP", 0));
    entry.summary.Accession = message.Text("ACC");
    entry.summary.LastName = message.Text("LAST");
    entry.summary.FirstName = message.Text("FIRST");
    entry.summary.Status = message.Int("STATUS", 0);
    if (const std::optional<StatusEvent> event = UpdateSample(message.IntArg(0), entry))
        return {*event};
    return {};
}

std::optional<StatusEvent> InstrumentModel::UpdateSample(qint32 lSampleID, const SampleEntry &entry)
{
    // Looked up before insert, since insert replaces the old entry. Example: SAMPLE 7 STATUS=2
    // gives SampleReported, the same line again gives nothing, and STATUS=3 then gives
    // SampleStatusChanged. A change of name or cup alone is stored without an event.
    const auto known = m_samples.constFind(lSampleID);
    const bool isNew = known == m_samples.cend();
    const bool statusChanged = !isNew && known->summary.Status != entry.summary.Status;
    m_samples.insert(lSampleID, entry);
    if (isNew)
        return StatusEvent{ResultDataEvent::SampleReported, SampleData(lSampleID, entry)};
    if (statusChanged)
        return StatusEvent{ResultDataEvent::SampleStatusChanged, SampleData(lSampleID, entry)};
    return std::nullopt;
}

QList<StatusEvent> InstrumentModel::ApplyStored(const FinishedSample &sample,
                                                const StoredSample &stored,
                                                const QStringList &shownResults)
{
    QList<StatusEvent> events;
    SampleEntry entry;
    entry.cup = stored.Cup;
    entry.summary.Accession = stored.Accession;
    entry.summary.LastName = stored.LastName;
    entry.summary.FirstName = stored.FirstName;
    entry.summary.Status = RunMessage::SampleStatusOf(sample);
    if (const std::optional<StatusEvent> event = UpdateSample(sample.SampleID, entry))
        events.append(*event);
    // One NewResult per result, with its text taken from shownResults at the same index; a missing
    // index gives the empty text. Each NewResult replaces m_latestResult, so the last result is
    // left as the latest.
    for (qsizetype index = 0; index < sample.Results.size(); ++index) {
        ResultSummaryRecord result;
        result.Cup = QString::number(stored.Cup);
        result.Accession = stored.Accession;
        result.Test = sample.Results[index].TestName;
        result.Result = shownResults.value(index);
        events.append(NewResult(result, sample.SampleID));
    }
    // Kit changes are applied only when the store holds kit status, and are announced as a
    // Reagents event.
    if (stored.KitStatus) {
        AdjustedByStore(stored);
        events.append({ResultDataEvent::Reagents, QVariant()});
    }
    return events;
}

// The store's kit key is not the instrument's kit id: the adjustment reaches the kits of the packs
// of the lot it adjusted. What the instrument said of their adjustment is out of date now; what it
// said of their expiry or registration still stands. The registry judges them from here on
// (PackStanding).
void InstrumentModel::AdjustedByStore(const StoredSample &stored)
{
    // Packs are matched by test name and kit lot. m_kits[] inserts a default record for a kit not
    // yet reported, which is why KitID is set on it.
    for (const PackKit &pack : PackKits()) {
        if (pack.testName != stored.AdjustedTest || pack.kitLot != stored.AdjustedKitLot)
            continue;
        KitStatusRecord &kit = m_kits[pack.kitID];
        kit.KitID = pack.kitID;
        if (kit.StatusMode != PackKitMode::Expired && kit.StatusMode != PackKitMode::NotRegistered)
            kit.StatusMode = PackKitMode::Adjusted;
        kit.LastAdjustment = stored.KitStatus->LastAdjustment;
        kit.AdjustmentDue = stored.KitStatus->AdjustmentDue;
    }
}

QList<StatusEvent> InstrumentModel::OnTube(const InstrumentMessage &message)
{
    const QString tubeID = message.Arg(0);
    // Merges into the known tube: a field the message leaves out keeps its earlier value, or the
    // TubeItem default for a new tube. TEST is checked with Has so that an absent TEST does not
    // blank the old name.
    TubeItem tube = m_tubes.value(tubeID);
    tube.SampleID = message.Int("SAMPLE", tube.SampleID);
    tube.SampleCup = static_cast<qint16>(message.Int("CUP", tube.SampleCup));
    if (message.Has("TEST"))
        tube.TestName = message.Text("TEST");
    tube.TestColor = message.Int("COLOR", tube.TestColor);
    tube.CyclesToGo = message.Int("CYCLES", tube.CyclesToGo);
    tube.IsCup = message.Int("ISCUP", tube.IsCup ? 1 : 0) != 0;
    tube.KitLot = message.Int("KIT", tube.KitLot);
    tube.TestUnitLot = message.Int("UNIT", tube.TestUnitLot);
    tube.ReagentLot = message.Int("RLOT", tube.ReagentLot);
    m_tubes.insert(tubeID, tube);
    // Only a tube that already stands in a position is announced, by its area.
    if (const std::optional<Location> where = Locate(tubeID))
        return {AreaChanged(where->area)};
    return {};
}

QList<StatusEvent> InstrumentModel::OnPlace(const InstrumentMessage &message)
{
    const TubeArea area = message.AreaArg(0);
    const int index = PositionIndex(message, 1, TubeAreaSize(area));
    const QString tubeID = message.Arg(2);
    // The tube must have been described by a TUBE message first.
    if (!m_tubes.contains(tubeID))
        Refuse(
            QStringLiteral("There is no tube %1; a TUBE message must name it first.").arg(tubeID));

    QList<StatusEvent> events;
    const std::optional<Location> from = Locate(tubeID);
    if (from) {
        // Placing a tube where it already stands changes nothing but still announces the area.
        if (from->area == area && from->index == index)
            return {AreaChanged(area)};
        // The old slot is cleared directly, not through ClearPosition, so the moving tube keeps
        // its details.
        m_positions[static_cast<int>(from->area)][from->index].clear();
        if (from->area != area)
            events.append(AreaChanged(from->area));
    }
    // Whatever tube stood at the target is forgotten, details included. Example: a move from
    // MainCarousel position 3 to Luminometer position 1 gives MainCarousel, then Luminometer; a
    // move within one area gives one event.
    ClearPosition(area, index);
    m_positions[static_cast<int>(area)][index] = tubeID;
    events.append(AreaChanged(area));
    return events;
}

QList<StatusEvent> InstrumentModel::OnRemove(const InstrumentMessage &message)
{
    const TubeArea area = message.AreaArg(0);
    // The tube's details are dropped too; an empty position still gives the event.
    ClearPosition(area, PositionIndex(message, 1, TubeAreaSize(area)));
    return {AreaChanged(area)};
}

QList<StatusEvent> InstrumentModel::OnAdvance(const InstrumentMessage &message)
{
    const TubeArea area = message.AreaArg(0);
    QList<QString> &positions = m_positions[static_cast<int>(area)];
    // Shifts the area one step: the tube in the last position is forgotten, every other tube moves
    // up one index, and an empty position enters at the front. Example with four positions: a, b,
    // c, d become empty, a, b, c, and d's details are dropped.
    ClearPosition(area, static_cast<int>(positions.size()) - 1);
    positions.removeLast();
    positions.prepend(QString());
    return {AreaChanged(area)};
}

QList<StatusEvent> InstrumentModel::OnResult(const InstrumentMessage &message)
{
    ResultSummaryRecord result;
    result.Cup = message.Text("CUP");
    result.Accession = message.Text("ACC");
    result.Test = message.Text("TEST");
    result.Result = message.Text("RESULT");
    // An absent SAMPLE gives 0.
    return {NewResult(result, message.Int("SAMPLE", 0))};
}

StatusEvent InstrumentModel::NewResult(const ResultSummaryRecord &result, qint32 lSampleID)
{
    // The map's keys are the ones Announcing reads back.
    m_latestResult = result;
    const QVariantMap data{{QStringLiteral("Cup"), result.Cup},
                           {QStringLiteral("Accession"), result.Accession},
                           {QStringLiteral("Test"), result.Test},
                           {QStringLiteral("Result"), result.Result},
                           {QStringLiteral("SampleID"), lSampleID}};
    return {ResultDataEvent::NewResult, data};
}

void InstrumentModel::Announcing(const StatusEvent &event)
{
    // Only NewResult events change the latest result; the SampleID in the map is not kept.
    if (event.id != ResultDataEvent::NewResult)
        return;
    const QVariantMap data = event.data.toMap();
    // Aggregate initialisation fills ResultSummaryRecord's members in declaration order with these
    // four values.
    m_latestResult = ResultSummaryRecord{data.value(QStringLiteral("Cup")).toString(),
                                         data.value(QStringLiteral("Accession")).toString(),
                                         data.value(QStringLiteral("Test")).toString(),
                                         data.value(QStringLiteral("Result")).toString()};
}

QList<StatusEvent> InstrumentModel::OnRefresh(const InstrumentMessage &)
{
    // Changes nothing; listeners reread everything.
    return {{ResultDataEvent::FullRefresh, QVariant()}};
}

int InstrumentModel::PositionIndex(const InstrumentMessage &message, int nArg, int nCount)
{
    // Positions are counted from 1 in messages and from 0 here, so position 3 gives index 2. A
    // position of 0 or one past nCount is refused, as is any text that IntArg reads as 0.
    const qint32 position = message.IntArg(nArg);
    if (position < 1 || position > nCount)
        Refuse(QStringLiteral("%1 names position %2; there are positions 1 to %3.")
                   .arg(message.Keyword())
                   .arg(position)
                   .arg(nCount));
    return position - 1;
}

std::optional<InstrumentModel::Location> InstrumentModel::Locate(const QString &sTubeID) const
{
    // Areas are searched in enum order, and the first match is taken.
    for (int area = 0; area < TubeAreaCount; ++area) {
        const qsizetype index = m_positions[area].indexOf(sTubeID);
        if (index >= 0)
            return Location{static_cast<TubeArea>(area), static_cast<int>(index)};
    }
    return std::nullopt;
}

void InstrumentModel::ClearPosition(TubeArea area, int nIndex)
{
    // A reference into the list, so clear() empties the stored slot; an already empty slot is left
    // as it is.
    QString &tubeID = m_positions[static_cast<int>(area)][nIndex];
    if (tubeID.isEmpty())
        return;
    m_tubes.remove(tubeID);
    tubeID.clear();
}

QVariantMap InstrumentModel::SampleData(qint32 lSampleID, const SampleEntry &entry)
{
    return {{QStringLiteral("SampleID"), lSampleID},
            {QStringLiteral("SampleCup"), static_cast<qint32>(entry.cup)},
            {QStringLiteral("Accession"), entry.summary.Accession},
            {QStringLiteral("FirstName"), entry.summary.FirstName},
            {QStringLiteral("LastName"), entry.summary.LastName},
            {QStringLiteral("Status"), entry.summary.Status}};
}

ReagentWedgeItem InstrumentModel::EmptyWedge()
{
    ReagentWedgeItem wedge;
    // Two empty lots, the same count OnReagent always stores.
    wedge.LotInfo = ItemCollection<ReagentLotItem>({ReagentLotItem(), ReagentLotItem()});
    return wedge;
}
