#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <variant>

#include "components/InstrumentSystem.h"

class InstrumentMessage;
struct PlannedTest;
struct RegistryKitLot;

// The simulated instrument's reagent positions and kits as its REAGENT, UNLOAD and KIT messages
// left them, and what a test tube takes of them: one test of the first position, by number,
// that holds the tube's test, still has tests counted, whose kits have not expired and whose
// pack is of a kit lot the test may run from: registered for it and adjusted (an adjustor's own
// lot, adjusted or not). The kits of the loaded packs are reported as the kit registry makes
// them: the registry is the truth, the message file's KIT lines only a first word.
class ReagentUse
{
public:
    // A test taken: the REAGENT message of its position with one test fewer, the colour of the
    // position's test, which the tube takes, and the kit lot of the pack (of its LOT1).
    struct Taken
    {
        QString reagentLine;
        qint32 color = 0;
        qint32 kitLot = 0;
    };
    // No position could give the test: the test's status (RunStatus) and why, for the result.
    struct Lacking
    {
        qint32 status = 0;
        QString remark;
    };

    static constexpr qint32 Positions = 12;

    // Notes a message the instrument sent; only REAGENT, UNLOAD and KIT change anything.
    void Sent(const QString &sLine);
    // The test counts an earlier run left: REAGENT messages, one for each position.
    void Keep(const QStringList &keptLines);
    // A REAGENT message about to be sent: with the count kept for its position when the kept
    // message loads the same pack there (it differs in nothing but its count). A kept count is
    // taken once, by the first message for its position.
    QString Restored(const QString &sLine);
    // One test of the test, or why there is none; today decides which kits have expired. An
    // adjustor (bAdjusting) runs from a pack of its own kit lot, adjusted or not.
    std::variant<Taken, Lacking> Use(const PlannedTest &test, bool bAdjusting, const QDate &today);
    // What Keep takes back at a later start, by position number: the REAGENT message of every
    // loaded position, and the kept message of a position no message has loaded yet.
    QStringList KeptLines() const;
    // The KIT messages that make the kits of the loaded packs what the registry makes of them at
    // now: one for each kit whose last message says otherwise. A kit no loaded pack holds is
    // left as its messages gave it, since the test and kit lot it is of are not known.
    QStringList KitReports(const QList<RegistryKitLot> &registry, const QDateTime &now) const;
    // A message about to be sent: a KIT message of a kit a loaded pack holds as the registry
    // makes it; any other as it is.
    QString AsRegistryMakesIt(const QString &sLine, const QList<RegistryKitLot> &registry,
                              const QDateTime &now) const;

private:
    struct Position
    {
        QString line; // the REAGENT message that loaded it, with its current count; "" empty
        QString testName;
        qint32 testsLeft = -1;
        qint32 color = 0;
        QList<ReagentLotItem> kits; // of LOT1 and LOT2, those that name a kit
        qint32 kitLot = 0;          // of LOT1: the pack's
    };
    // A kit as its last KIT message told it.
    struct Kit
    {
        qint32 mode = 0;
        QDate expiry;
        QDateTime lastAdjustment;
        QDateTime adjustmentDue;

        bool operator==(const Kit &) const = default;
    };
    // The test and kit lot a kit of a loaded pack is of.
    struct PackKit
    {
        QString testName;
        qint32 kitLot = 0;
    };

    static Kit KitOf(const InstrumentMessage &kitMessage);
    bool Expired(const Position &position, const QDate &today) const;
    std::optional<PackKit> PackKitOf(qint32 kitID) const;
    QString KitLine(qint32 kitID, const PackKit &pack, const QList<RegistryKitLot> &registry,
                    const QDateTime &now) const;
    // Why the pack of the position cannot give the test, or nothing when it can.
    static std::optional<Lacking> LotRefusal(const Position &position, const PlannedTest &test,
                                             bool bAdjusting);

    std::array<Position, Positions> m_positions;
    QHash<qint32, Kit> m_kits;
    QHash<qint32, QString> m_kept; // by position number
};
