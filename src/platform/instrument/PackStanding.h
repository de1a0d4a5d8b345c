#pragma once

#include "components/InstrumentRun.h"
#include "components/InstrumentSystem.h"
#include "platform/instrument/InstrumentModel.h"

#include <QDateTime>
#include <QList>
#include <QTimer>
#include <functional>
#include <optional>

// What the screens show of the kits of the instrument's reagent packs. The instrument's word on a
// kit (its KIT message) is a copy; the kit registry is the one truth for a lot. So the word is read
// against the registry whenever it is used, at the kits' clock (components/KitClock.h): the
// registry makes of a pack's lot what it makes of it for the simulated instrument
// (rules/KitStanding), an expiry before today counts whoever gives it, and the worse of the two
// stands. The dates shown of a lot the registry holds are its adjustment dates and the earlier
// expiry of the two.
//
// The registry and the day change while nothing comes from the instrument: a lot registered,
// replaced or deleted on the kits screen, an adjustment stored, midnight, an adjustment falling
// due. While it watches, the packs' kits are judged again every second, and what one of them now
// shows otherwise is announced.
class PackStanding
{
public:
    // The kit registry as it stands now; nothing when there is none to read (no store). Raises a
    // ComError when it cannot be read now.
    using RegistryReader = std::function<std::optional<QList<RegistryKitLot>>()>;

    // Reads the registry of the store registered (RunPlan), when there is one.
    PackStanding();
    explicit PackStanding(RegistryReader readRegistry);

    // The kit as the screens show it: nothing when the instrument never told it and no loaded
    // pack holds it. A registry that cannot be read leaves the instrument's word, its expiry read
    // against today.
    std::optional<KitStatusRecord> Kit(const InstrumentModel &model, qint32 lKitID) const;

    // Judges the loaded packs' kits again: true when the registry or the clock changed what one of
    // them shows since the last time. The first time it only takes note.
    bool Rejudge(const InstrumentModel &model);

    // Judges again every second while it watches, calling announce when a kit shows otherwise;
    // takes note of how they stand now first.
    void Watch(const InstrumentModel &model, std::function<void()> announce);
    void StopWatching();

    static constexpr int RejudgeMs = 1000;

private:
    using Registry = std::optional<QList<RegistryKitLot>>;

    // Nothing when there is no registry or it cannot be read now.
    Registry ReadRegistry() const;
    static std::optional<KitStatusRecord> Judge(const std::optional<KitStatusRecord> &reported,
                                                const std::optional<InstrumentModel::PackKit> &pack,
                                                const Registry &registry, const QDateTime &now);

    RegistryReader m_readRegistry;
    // A kit was shown by the instrument's word alone, the registry unreadable at that moment:
    // the next judgement that reads it tells the screens to look again.
    mutable bool m_shownWithoutRegistry = false;
    // What the last judgement went by.
    bool m_judged = false;
    Registry m_judgedRegistry;
    QDateTime m_judgedAt;
    QTimer m_watch;
};
