/*
 * Tracks the reagent positions and kits as the lines sent to the instrument describe them, and
 * draws tests from them. Sent updates the numbered slots from REAGENT and UNLOAD lines and records
 * kits from KIT lines. Keep and Restored carry test counts over from lines kept earlier. Use takes
 * a test from the first usable position and counts it down in that position's line. KitReports and
 * AsRegistryMakesIt build KIT lines from the registry's standing of each pack's lot.
 */
#include "platform/instrument/ReagentUse.h"

#include "components/ComError.h"
#include "components/InstrumentRun.h"
#include "platform/instrument/InstrumentMessage.h"
#include "platform/instrument/MessageLine.h"
#include "rules/KitStanding.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

const QRegularExpression &CountField()
{
    // Matches a TESTS field with its leading blank. Example: "REAGENT 3 NAME=TSH TESTS=40 COLOR=2"
    // without its count is "REAGENT 3 NAME=TSH COLOR=2", so two lines that differ only in their
    // count compare equal.
    static const QRegularExpression field(QStringLiteral("\\sTESTS=-?\\d+"));
    return field;
}

QString WithoutCount(QString sLine)
{
    return sLine.remove(CountField()).simplified();
}

QString WithCount(QString sLine, qint32 nTestsLeft)
{
    // A line without a TESTS field comes back unchanged, so it never gains a count.
    return sLine.replace(CountField(), QStringLiteral(" TESTS=%1").arg(nTestsLeft));
}

} // namespace

void ReagentUse::Sent(const QString &sLine)
{
    const QString keyword = InstrumentMessage::KeywordOf(sLine);
    // Other keywords return before parsing, so only these three can be refused here.
    if (keyword != QLatin1String("REAGENT") && keyword != QLatin1String("UNLOAD") &&
        keyword != QLatin1String("KIT"))
        return;
    try {
        const InstrumentMessage message = InstrumentMessage::Parse(sLine);
        if (keyword == QLatin1String("KIT")) {
            m_kits.insert(message.IntArg(0), KitOf(message));
            return;
        }
        const qint32 position = message.IntArg(0);
        // Positions count from 1; a number outside 1 to Positions changes nothing.
        if (position < 1 || position > Positions)
            return;
        Position &slot = m_positions[position - 1];
        if (keyword == QLatin1String("UNLOAD")) {
            slot = Position{};
            return;
        }
        // A line without TESTS gives -1, which Use treats as a position that does not count its
        // tests; a line without COLOR gives color 0.
        slot = Position{sLine,
                        message.Text(QStringLiteral("NAME")),
                        message.Int(QStringLiteral("TESTS"), -1),
                        message.Int(QStringLiteral("COLOR"), 0),
                        {},
                        message.Lot(QStringLiteral("LOT1")).KitLot};
        // Only lots with a nonzero kit ID join the position's kits, so Expired and KitReports skip
        // the rest.
        for (const QString &name : {QStringLiteral("LOT1"), QStringLiteral("LOT2")}) {
            if (const ReagentLotItem lot = message.Lot(name); lot.KitID != 0)
                slot.kits.append(lot);
        }
    } catch (const ComError &) {
        // The workstation refuses such a line too; the positions stay as they were.
    }
}

void ReagentUse::Keep(const QStringList &keptLines)
{
    // Each call replaces the kept set, keyed by position; lines that are not REAGENT are ignored.
    m_kept.clear();
    for (const QString &line : keptLines) {
        try {
            const InstrumentMessage message = InstrumentMessage::Parse(line);
            if (message.Keyword() == QLatin1String("REAGENT"))
                m_kept.insert(message.IntArg(0), line);
        } catch (const ComError &) {
            // A line that is no message keeps nothing.
        }
    }
}

QString ReagentUse::Restored(const QString &sLine)
{
    if (InstrumentMessage::KeywordOf(sLine) != QLatin1String("REAGENT"))
        return sLine;
    try {
        const InstrumentMessage message = InstrumentMessage::Parse(sLine);
        // take removes the kept line, so one kept line restores at most one sent line.
        const QString kept = m_kept.take(message.IntArg(0));
        // The count is carried over only when the lines match apart from TESTS. Example: sent
        // TESTS=50 against kept TESTS=37 gives the sent line with TESTS=37; any other change, such
        // as a new lot, keeps the sent line as it is.
        if (kept.isEmpty() || WithoutCount(kept) != WithoutCount(sLine))
            return sLine;
        const InstrumentMessage keptMessage = InstrumentMessage::Parse(kept);
        return WithCount(sLine, keptMessage.Int(QStringLiteral("TESTS"), -1));
    } catch (const ComError &) {
        return sLine;
    }
}

std::variant<ReagentUse::Taken, ReagentUse::Lacking>
ReagentUse::Use(const PlannedTest &test, bool bAdjusting, const QDate &today)
{
    bool held = false;
    bool expired = false;
    std::optional<Lacking> refused;
    // Positions are tried in order 1 to Positions, and the first usable one gives the test. The
    // flags record why the others failed.
    for (Position &slot : m_positions) {
        if (slot.line.isEmpty() || slot.testName != test.TestName)
            continue;
        held = true;
        // An empty position still counts as held, so the "No tests left" reason comes before "not
        // loaded".
        if (slot.testsLeft == 0)
            continue;
        if (Expired(slot, today)) {
            expired = true;
            continue;
        }
        if (std::optional<Lacking> refusal = LotRefusal(slot, test, bAdjusting)) {
            if (!refused)
                refused = std::move(refusal);
            continue;
        }
        // A position that does not count its tests gives them without a message.
        if (slot.testsLeft < 0)
            return Taken{QString(), slot.color, slot.kitLot};
        // The new count goes into the stored line, which is also returned as the line to send:
        // TESTS=40 becomes TESTS=39.
        --slot.testsLeft;
        slot.line = WithCount(slot.line, slot.testsLeft);
        return Taken{slot.line, slot.color, slot.kitLot};
    }
    // The reasons rank as follows: the first lot refusal, then expiry, then a held but empty
    // position, then not loaded.
    if (refused)
        return *refused;
    if (expired)
        return Lacking{RunStatus::KitExpired, QStringLiteral("Reagent kit expired")};
    if (held)
        return Lacking{RunStatus::NoReagent,
                       QStringLiteral("No tests left of %1").arg(test.TestName)};
    return Lacking{RunStatus::NoReagent, QStringLiteral("%1 not loaded").arg(test.TestName)};
}

std::optional<ReagentUse::Lacking> ReagentUse::LotRefusal(const Position &position,
                                                          const PlannedTest &test, bool bAdjusting)
{
    // The pack's kit lot is looked up among the lots registered for the planned test.
    const auto lot = std::find_if(test.KitLots.cbegin(), test.KitLots.cend(),
                                  [&position](const PlannedKitLot &registered) {
                                      return registered.KitLot == position.kitLot;
                                  });
    if (lot == test.KitLots.cend()) {
        // When adjusting, any registered lot passes, adjusted or not; otherwise the lot must also
        // have been adjusted.
        if (bAdjusting)
            return Lacking{RunStatus::KitLotNotRegistered,
                           QStringLiteral("Kit lot %1 of %2 loaded, the adjustor is of kit lot %3")
                               .arg(position.kitLot)
                               .arg(test.TestName)
                               .arg(test.KitLot)};
        return Lacking{RunStatus::KitLotNotRegistered,
                       QStringLiteral("Kit lot %1 of %2 not registered")
                           .arg(position.kitLot)
                           .arg(test.TestName)};
    }
    if (!bAdjusting && !lot->Adjusted)
        return Lacking{RunStatus::KitLotNotAdjusted,
                       QStringLiteral("Kit lot %1 of %2 never adjusted")
                           .arg(position.kitLot)
                           .arg(test.TestName)};
    return std::nullopt;
}

QStringList ReagentUse::KeptLines() const
{
    QStringList lines;
    for (qint32 position = 1; position <= Positions; ++position) {
        const QString &loaded = m_positions[position - 1].line;
        // A position with no loaded line falls back to its kept line, so there is at most one line
        // per position, in position order.
        const QString line = loaded.isEmpty() ? m_kept.value(position) : loaded;
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines;
}

ReagentUse::Kit ReagentUse::KitOf(const InstrumentMessage &kitMessage)
{
    return {kitMessage.Int(QStringLiteral("MODE"), 0),
            kitMessage.Date(QStringLiteral("EXP")).date(),
            kitMessage.Date(QStringLiteral("LASTADJ")), kitMessage.Date(QStringLiteral("DUE"))};
}

bool ReagentUse::Expired(const Position &position, const QDate &today) const
{
    // Only kits a KIT line has told count: a kit is expired when its mode says so or its expiry is
    // before today.
    for (const ReagentLotItem &lot : position.kits) {
        const auto kit = m_kits.constFind(lot.KitID);
        if (kit != m_kits.cend() &&
            (kit->mode == PackKitMode::Expired || KitExpired(kit->expiry, today)))
            return true;
    }
    return false;
}

QStringList ReagentUse::KitReports(const QList<RegistryKitLot> &registry,
                                   const QDateTime &now) const
{
    QStringList reports;
    QList<qint32> reported;
    for (const Position &position : m_positions) {
        for (const ReagentLotItem &lot : position.kits) {
            // A kit shared by several positions is reported once.
            if (reported.contains(lot.KitID))
                continue;
            reported.append(lot.KitID);
            // PackKitOf scans the same positions, so it finds this kit and the dereference holds.
            const QString line = KitLine(lot.KitID, *PackKitOf(lot.KitID), registry, now);
            const auto told = m_kits.constFind(lot.KitID);
            // Comparing the parsed values, not the text, reports a kit only when what the
            // instrument last told differs in mode or dates, or when no KIT line was told for it
            // yet.
            if (told == m_kits.cend() || *told != KitOf(InstrumentMessage::Parse(line)))
                reports.append(line);
        }
    }
    return reports;
}

QString ReagentUse::AsRegistryMakesIt(const QString &sLine, const QList<RegistryKitLot> &registry,
                                      const QDateTime &now) const
{
    if (InstrumentMessage::KeywordOf(sLine) != QLatin1String("KIT"))
        return sLine;
    try {
        const qint32 kitID = InstrumentMessage::Parse(sLine).IntArg(0);
        // A kit no loaded pack holds, or a line that does not parse, passes unchanged.
        if (const std::optional<PackKit> pack = PackKitOf(kitID))
            return KitLine(kitID, *pack, registry, now);
    } catch (const ComError &) {
        // A line that is no message is refused as it is.
    }
    return sLine;
}

std::optional<ReagentUse::PackKit> ReagentUse::PackKitOf(qint32 kitID) const
{
    for (const Position &position : m_positions) {
        for (const ReagentLotItem &lot : position.kits) {
            if (lot.KitID == kitID)
                return PackKit{position.testName, lot.KitLot};
        }
    }
    return std::nullopt;
}

QString ReagentUse::KitLine(qint32 kitID, const PackKit &pack,
                            const QList<RegistryKitLot> &registry, const QDateTime &now) const
{
    const std::optional<KitLotStanding> standing =
        RegistryStanding(registry, pack.testName, pack.kitLot);
    // A lot the registry does not know keeps the expiry its kit gave.
    const QDate packExpiry = m_kits.value(kitID).expiry;
    // For a kit never told, the default expiry is invalid, so its date text is empty and Field
    // leaves out EXP.
    MessageLine line(QStringLiteral("KIT"));
    line.Arg(kitID).Int(QStringLiteral("MODE"), PackKitModeOf(standing, packExpiry, now));
    line.Date(QStringLiteral("EXP"), standing ? standing->Expiration : packExpiry);
    // Only a lot the registry holds gets LASTADJ and DUE, and an invalid date among them is left
    // out in the same way.
    if (standing) {
        line.Date(QStringLiteral("LASTADJ"), standing->LastAdjustment)
            .Date(QStringLiteral("DUE"), standing->AdjustmentDue);
    }
    return line.Line();
}
