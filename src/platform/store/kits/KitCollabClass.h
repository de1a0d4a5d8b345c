#pragma once

#include "components/KitData.h"
#include "platform/store/kits/KitRegistration.h"

#include <QList>
#include <memory>
#include <optional>

class Database;

// The kit library on the store (the rules are documented on KitCollab). The navigator keeps the
// keys of the registered kit lots and reads the current one afresh at each CurrentKit.
class KitCollabClass final : public KitCollab
{
public:
    explicit KitCollabClass(std::shared_ptr<Database> database);

    bool Eof() override;
    bool Bof() override;
    bool MoveFirst() override;
    bool MoveNext() override;
    bool MovePrevious() override;
    bool FindKit(const QString &sTestName, qint32 nKitLot) override;
    KitInfo CurrentKit() override;

    qint32 CheckBarcode(const QString &sBarcode, qint16 nPosition) override;
    KitConflictInfo ConflictInfo() override;
    bool Save() override;
    bool SaveOverwrite() override;
    bool DeleteKitLot(const QString &sTestName, qint32 nKitLot) override;

private:
    struct Entry
    {
        qint32 id = 0;
        QString testName;
        qint32 kitLot = 0;
    };

    // Reads the registered kit lots again, standing on the kit lot with key standOn when there
    // is one, else keeping the position.
    void reload(qint32 standOn = 0);
    void ensureLoaded();
    // The kit lot of the test, or with no lot the test's first; -1 when there is none.
    qsizetype indexOf(const QString &testName, std::optional<qint32> kitLot) const;
    qint32 checkAdjustor(const KitBarcode &code);
    qint32 checkKitCode(const KitBarcode &code);
    // All four codes are in and the kit has not expired.
    bool registrable() const;
    // Writes the pending kit in one transaction, after unregistering `replaced` (0: none).
    void writePending(qint32 replaced);

    std::shared_ptr<Database> m_database;
    QList<Entry> m_kits;
    bool m_loaded = false;
    // -1 before the first, m_kits.size() past the last.
    qsizetype m_index = 0;
    PendingKit m_pending;
};
