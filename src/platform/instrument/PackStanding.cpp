/*
 * Decides what the screens show for each kit of the loaded reagent packs by joining the
 * instrument's KIT record with the registry's standing of the pack's lot. Kit judges on request
 * through ReadRegistry, which absorbs a ComError and sets m_shownWithoutRegistry. Rejudge judges
 * every pack twice, once against the registry and time of the last judgement and once against now,
 * and reports whether any result differs. Watch drives Rejudge from a QTimer. Judge is static and
 * depends only on its arguments, so equal inputs give equal results.
 */
#include "platform/instrument/PackStanding.h"

#include "components/ComponentRegistry.h"
#include "components/KitClock.h"
#include "rules/KitStanding.h"

#include <utility>

namespace {

// The registry of the store registered; none without a store.
PackStanding::RegistryReader RegisteredRegistry()
{
    // The RunPlan lives in the mutable capture: it is made on the first call and kept. While the
    // class is not registered, the plan stays null, so every call tries again and gives nothing.
    // Any other ComError reaches the caller.
    return [plan = std::shared_ptr<RunPlan>()]() mutable -> std::optional<QList<RegistryKitLot>> {
        if (!plan) {
            try {
                plan = New<RunPlan>();
            } catch (const ComError &error) {
                if (error.number() != ComError::ClassNotRegistered)
                    throw;
                return std::nullopt;
            }
        }
        return plan->KitRegistry();
    };
}

QDateTime EarlierExpiry(const QDateTime &first, const QDateTime &second)
{
    if (!first.isValid())
        return second;
    if (!second.isValid())
        return first;
    // Only the days are compared, so on the same day the first argument wins. An invalid date on
    // either side gives the other date.
    return second.date() < first.date() ? second : first;
}

std::optional<InstrumentModel::PackKit> PackOf(const InstrumentModel &model, qint32 lKitID)
{
    for (const InstrumentModel::PackKit &pack : model.PackKits())
        if (pack.kitID == lKitID)
            return pack;
    return std::nullopt;
}

} // namespace

PackStanding::PackStanding() : PackStanding(RegisteredRegistry()) {}

PackStanding::PackStanding(RegistryReader readRegistry) : m_readRegistry(std::move(readRegistry))
{
    m_watch.setInterval(RejudgeMs);
}

PackStanding::Registry PackStanding::ReadRegistry() const
{
    try {
        return m_readRegistry();
    } catch (const ComError &) {
        // Read again at the next use; meanwhile the instrument's word stands.
        m_shownWithoutRegistry = true;
    }
    return std::nullopt;
}

std::optional<KitStatusRecord> PackStanding::Kit(const InstrumentModel &model, qint32 lKitID) const
{
    const std::optional<InstrumentModel::PackKit> pack = PackOf(model, lKitID);
    // The registry is read only when a loaded pack holds the kit, so a kit no pack holds is never
    // judged against it.
    return Judge(model.Kit(lKitID), pack, pack ? ReadRegistry() : std::nullopt, KitClock::Now());
}

std::optional<KitStatusRecord>
PackStanding::Judge(const std::optional<KitStatusRecord> &reported,
                    const std::optional<InstrumentModel::PackKit> &pack, const Registry &registry,
                    const QDateTime &now)
{
    std::optional<KitStatusRecord> word = reported;
    const QDate reportedExpiry = reported ? reported->KitExpiration.date() : QDate();
    // The reported mode is read against today even when no registry follows, so an expired date
    // counts on its own.
    if (word)
        word->StatusMode = ReportedKitMode(word->StatusMode, reportedExpiry, now.date());
    if (!pack || !registry)
        return word;

    const std::optional<KitLotStanding> standing =
        RegistryStanding(*registry, pack->testName, pack->kitLot);
    // With no instrument word, the registry's mode stands alone on a default record that carries
    // the pack's kit ID.
    const qint32 made = PackKitModeOf(standing, reportedExpiry, now);
    KitStatusRecord shown = word.value_or(KitStatusRecord());
    shown.KitID = pack->kitID;
    shown.StatusMode = word ? WorseKitMode(made, word->StatusMode) : made;
    // The workstation adjusts its lots: the registry's dates are the truth of a lot it holds.
    if (standing) {
        shown.LastAdjustment = standing->LastAdjustment;
        shown.AdjustmentDue = standing->AdjustmentDue;
        // Here shown.KitExpiration is still the reported expiry, or invalid for a default record,
        // in which case the registry's date is taken.
        shown.KitExpiration = EarlierExpiry(standing->Expiration.startOfDay(), shown.KitExpiration);
    }
    return shown;
}

bool PackStanding::Rejudge(const InstrumentModel &model)
{
    Registry registry;
    try {
        registry = m_readRegistry();
    } catch (const ComError &) {
        // Judged again at the next second, against what the last judgement went by.
        return false;
    }
    const QDateTime now = KitClock::Now();
    // True only when an earlier Kit call went without the registry and this read gives one. The
    // flag is cleared here even when no registry comes back. A read that throws returns above and
    // leaves the flag set.
    bool changed = std::exchange(m_shownWithoutRegistry, false) && registry;
    // The first call does not compare. Later calls stop at the first pack whose judgement differs
    // between the old basis and the new one.
    if (m_judged && !changed) {
        for (const InstrumentModel::PackKit &pack : model.PackKits()) {
            const std::optional<KitStatusRecord> reported = model.Kit(pack.kitID);
            if (Judge(reported, pack, m_judgedRegistry, m_judgedAt) !=
                Judge(reported, pack, registry, now)) {
                changed = true;
                break;
            }
        }
    }
    // The basis is stored only after a successful read, so a failed read keeps comparing against
    // the previous one.
    m_judged = true;
    m_judgedRegistry = registry;
    m_judgedAt = now;
    return changed;
}

void PackStanding::Watch(const InstrumentModel &model, std::function<void()> announce)
{
    Rejudge(model);
    // Removing the earlier handler first stops repeated Watch calls from stacking announcements.
    // The lambda holds model by reference, so the model must outlive the watch.
    QObject::disconnect(&m_watch, nullptr, nullptr, nullptr);
    QObject::connect(&m_watch, &QTimer::timeout, &m_watch,
                     [this, &model, announce = std::move(announce)] {
                         if (Rejudge(model))
                             announce();
                     });
    m_watch.start();
}

void PackStanding::StopWatching()
{
    m_watch.stop();
}
