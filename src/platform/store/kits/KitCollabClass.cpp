/*
 * Steps through the registered kit lots, sorted by test name then lot number. They are held as a
 * cached list of keys with a current index, where -1 stands before the first and the list's size
 * past the end; CurrentKit reads the full details of the current one fresh by key. Registration is
 * built up by barcode scans: the adjustor barcode starts a pending kit, and each kit code is
 * checked against its lot and the codes already held. Save or SaveOverwrite write the pending kit
 * once it is complete and unexpired, possibly replacing a registered lot, and then stand the
 * navigator on it.
 */
#include "platform/store/kits/KitCollabClass.h"

#include "components/KitClock.h"
#include "platform/store/Database.h"
#include "platform/store/ReviewRows.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/StoreError.h"
#include "platform/store/StoredTime.h"
#include "platform/store/Transaction.h"
#include "platform/store/catalogue/CatalogueTables.h"
#include "platform/store/catalogue/KitRegistrySchema.h"
#include "platform/store/run/RunJudgementTables.h"
#include "rules/AdjustmentCurve.h"
#include "rules/KitStanding.h"

#include <QDateTime>

namespace {

QString CurrentKitStatement()
{
    namespace S = KitLotStateColumns;
    namespace R = KitRegistryColumns;
    namespace A = AdjustorsTable;
    // The newest adjustor row of the kit, of its low (level up to 1) or high level.
    const QString adjustor =
        QStringLiteral("(SELECT %1 FROM %2 WHERE %3 = %4 AND %5 ORDER BY %6 DESC LIMIT 1)");
    // The key is qualified with its table so that the correlated subqueries below match each
    // adjustor to the outer query's kit lot.
    const QString kitKey = QStringLiteral("%1.%2").arg(KitLotsTable::Name, KitLotsTable::Id);
    const QString low = QStringLiteral("%1 < 2").arg(A::Level);
    const QString high = QStringLiteral("%1 = 2").arg(A::Level);
    const QString any = QStringLiteral("1");
    // The three pieces are filled separately and then joined, so each piece's placeholders start
    // at %1 and text filled into one piece is never read as a placeholder of another. CurrentKit
    // reads the 21 columns by position: 0 to 8 here, 9 to 16 next, and 17 to 20 from the
    // adjustors, where a kit lot with no adjustor row reads 0. A change of order here must be
    // matched there.
    return QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8, %9, ")
               .arg(TestsTable::TestName, KitLotsTable::LotNumber, R::TestLot, R::ReagentLot,
                    S::Expiration, R::AssayType, S::LastAdjustment, S::AdjustmentDue,
                    S::StatusMode) +
           QStringLiteral("%1, %2, %3, %4, %5, %6, %7, %8, ")
               .arg(S::Slope, S::SlopeLimitLow, S::SlopeLimitHigh, S::Intercept, S::InterceptLimit,
                    S::CVLimit, S::MinReplicates, S::AdjustmentDays) +
           QStringLiteral("COALESCE(%1, 0), COALESCE(%2, 0), COALESCE(%3, 0), COALESCE(%4, 0)")
               .arg(adjustor.arg(A::Lot, A::Name, A::KitLotsId, kitKey, any, A::Id),
                    adjustor.arg(AdjustorTargetColumns::TargetCPS, A::Name, A::KitLotsId, kitKey,
                                 low, A::Id),
                    adjustor.arg(AdjustorTargetColumns::TargetCPS, A::Name, A::KitLotsId, kitKey,
                                 high, A::Id),
                    adjustor.arg(AdjustorTargetColumns::TargetValue, A::Name, A::KitLotsId, kitKey,
                                 low, A::Id)) +
           QStringLiteral(" FROM %1 JOIN %2 ON %3 = %4 WHERE %5 = :id")
               .arg(KitLotsTable::Name, TestsTable::Name, TestsTable::Id, KitLotsTable::TestsId,
                    kitKey);
}

qint32 AdjustmentState(qint32 statusMode, const QDateTime &due)
{
    // Any mode other than these two falls through to NeedsAdjustment. So does Adjusted with a due
    // time now or past: a due time equal to now is not later, so the kit needs adjustment. A due
    // time that does not read as valid counts as never due.
    if (statusMode == KitStatusMode::NeverAdjusted)
        return KitAdjustmentState::NeverAdjusted;
    if (statusMode == KitStatusMode::Adjusted && (!due.isValid() || due > KitClock::Now()))
        return KitAdjustmentState::Adjusted;
    return KitAdjustmentState::NeedsAdjustment;
}

} // namespace

KitCollabClass::KitCollabClass(std::shared_ptr<Database> database) : m_database(std::move(database))
{}

void KitCollabClass::ensureLoaded()
{
    // The list is loaded once; Eof and Bof go by the cached list until some call reloads it.
    if (!m_loaded)
        reload();
}

void KitCollabClass::reload(qint32 standOn)
{
    // Only registered kit lots are listed, by test name and then lot number; the list holds keys
    // and names only.
    SqlQuery query(*m_database,
                   QStringLiteral("SELECT %1, %2, %3 FROM %4 JOIN %5 ON %6 = %7 WHERE %8 = 1"
                                  " ORDER BY %2, %3")
                       .arg(KitLotsTable::Id, TestsTable::TestName, KitLotsTable::LotNumber,
                            KitLotsTable::Name, TestsTable::Name, TestsTable::Id,
                            KitLotsTable::TestsId, KitRegistryColumns::Registered));
    query.exec();
    QList<Entry> kits;
    while (query.next())
        kits.append({query.value<qint32>(0), query.value<QString>(1), query.value<qint32>(2)});
    m_kits = std::move(kits);
    m_loaded = true;
    // A standOn that is not in the list leaves the index at the list's size, past the end.
    if (standOn != 0) {
        m_index = std::find_if(m_kits.cbegin(), m_kits.cend(),
                               [standOn](const Entry &e) { return e.id == standOn; }) -
                  m_kits.cbegin();
    }
    // This keeps an old index inside a shorter list: index 4 over a list now 3 long becomes 3,
    // past the end.
    m_index = std::clamp<qsizetype>(m_index, -1, m_kits.size());
}

bool KitCollabClass::Eof()
{
    ensureLoaded();
    return m_kits.isEmpty() || m_index >= m_kits.size();
}

bool KitCollabClass::Bof()
{
    ensureLoaded();
    return m_kits.isEmpty() || m_index < 0;
}

bool KitCollabClass::MoveFirst()
{
    // Every first move reloads, so kit lots registered or removed since the last reload show.
    reload();
    m_index = 0;
    return !m_kits.isEmpty();
}

bool KitCollabClass::MoveNext()
{
    // The index steps only while not past the end. From -1 over a non-empty list it lands on 0 and
    // the call returns true; from the last row it goes past the end and returns false.
    if (!Eof())
        ++m_index;
    return !Eof();
}

bool KitCollabClass::MovePrevious()
{
    // From the first row the index steps to -1 and the call returns false.
    if (!Bof())
        --m_index;
    return !Bof();
}

qsizetype KitCollabClass::indexOf(const QString &testName, std::optional<qint32> kitLot) const
{
    // The first match in the list's order wins; with no lot given, that is the test's lowest lot
    // number.
    for (qsizetype i = 0; i < m_kits.size(); ++i)
        if (m_kits.at(i).testName == testName && (!kitLot || m_kits.at(i).kitLot == *kitLot))
            return i;
    return -1;
}

bool KitCollabClass::FindKit(const QString &sTestName, qint32 nKitLot)
{
    reload();
    // Lot 0 asks for any lot of the test. A failed search leaves the index where the reload left
    // it.
    const qsizetype index =
        indexOf(sTestName, nKitLot == 0 ? std::nullopt : std::optional<qint32>(nKitLot));
    if (index < 0)
        return false;
    m_index = index;
    return true;
}

KitInfo KitCollabClass::CurrentKit()
{
    // An empty list, a place before the first and a place past the end all raise NoCurrentRow.
    if (Eof() || Bof())
        StoreError::Raise(StoreError::NoCurrentRow,
                          QStringLiteral("KitCollab.CurrentKit: no kit lot is current."));
    SqlQuery query(*m_database, CurrentKitStatement());
    // The kit lot is looked up by key alone on each call; if its row is gone since the list was
    // read, the call raises instead.
    query.bind(QStringLiteral(":id"), m_kits.at(m_index).id).exec();
    if (!query.next())
        StoreError::Raise(StoreError::NoCurrentRow,
                          QStringLiteral("KitCollab.CurrentKit: the kit lot is gone."));
    KitInfo kit;
    kit.TestName = query.value<QString>(0);
    kit.KitLot = query.value<qint32>(1);
    kit.TestLot = qint16(query.value<qint32>(2));
    kit.ReagentLot = qint16(query.value<qint32>(3));
    kit.KitExpiration = QDate::fromString(query.value<QString>(4), Qt::ISODate);
    kit.AssayType = qint16(query.value<qint32>(5));
    kit.LastAdjustment = ReadStoredTime(query.value<QString>(6));
    kit.AdjustmentStatus =
        AdjustmentState(query.value<qint32>(8), ReadStoredTime(query.value<QString>(7)));
    kit.Slope = query.value<double>(9);
    kit.SlopeLimitLow = query.value<double>(10);
    kit.SlopeLimitHigh = query.value<double>(11);
    kit.Intercept = query.value<double>(12);
    kit.InterceptLimit = query.value<double>(13);
    kit.Parameter2 = query.value<double>(14);
    kit.Parameter3 = query.value<double>(15);
    kit.Parameter4 = query.value<double>(16);
    kit.AdjustorLot = qint16(query.value<qint32>(17));
    // The counts are cut toward zero to whole numbers: 1234.9 reads as 1234.
    kit.LowAdjustorCPS = qint32(query.value<double>(18));
    kit.HighAdjustorCPS = qint32(query.value<double>(19));
    kit.Parameter1 = query.value<double>(20);
    return kit;
}

qint32 KitCollabClass::CheckBarcode(const QString &sBarcode, qint16 nPosition)
{
    const std::optional<KitBarcode> code = KitBarcodes::Read(sBarcode, nPosition);
    if (!code)
        return KitBarcodes::WhyRefused(sBarcode, nPosition);
    // Position 0 is the adjustor's barcode and every other position is a kit code. A barcode that
    // cannot be read gets its reason from WhyRefused.
    return nPosition == 0 ? checkAdjustor(*code) : checkKitCode(*code);
}

qint32 KitCollabClass::checkAdjustor(const KitBarcode &code)
{
    const std::optional<KitRegistration::TestAdjustors> test =
        KitRegistration::AdjustorsOfTest(*m_database, code.testName);
    if (!test)
        return KitBarcodeResult::Refused;
    // This starts a new pending kit with no kit codes, so scanning an adjustor again drops the
    // codes scanned before.
    m_pending = PendingKit{code, {}, test->testId, test->lowValue, test->highValue};
    return KitBarcodeResult::Accepted;
}

qint32 KitCollabClass::checkKitCode(const KitBarcode &code)
{
    const bool first = code.position == 1;
    if (first && !m_pending.adjustor)
        return KitBarcodeResult::StartAgain;
    // A lot mismatch at position 1 restarts the scan, while at a later position it names another
    // kit. Example: with adjustor lot 123, a position 2 code of lot 124 gives OtherKit, and a
    // position 1 code of lot 124 gives StartAgain.
    const qint32 mismatch = first ? KitBarcodeResult::StartAgain : KitBarcodeResult::OtherKit;
    if (m_pending.adjustor && m_pending.adjustor->kitLot != code.kitLot)
        return mismatch;
    // A code already held at the same position is not compared, so scanning that position again
    // replaces it.
    for (const std::optional<KitBarcode> &other : m_pending.codes)
        if (other && other->position != code.position && other->kitLot != code.kitLot)
            return mismatch;
    // A two-adjustor kit needs a test with a high adjustor.
    if (first && KitBarcodes::TwoAdjustors(code.model) && m_pending.highValue <= 0)
        return KitBarcodeResult::Refused;
    // An expired kit would take the place of a lot still good, and run nothing.
    if (first && KitExpired(code.expiration, KitClock::Today()))
        return KitBarcodeResult::Expired;
    // Position 1 is stored as codes[0], whose expiry ConflictInfo reports.
    m_pending.codes[code.position - 1] = code;
    return KitBarcodeResult::Accepted;
}

KitConflictInfo KitCollabClass::ConflictInfo()
{
    KitConflictInfo info;
    // An incomplete pending kit gives an empty info.
    if (!KitRegistration::Complete(m_pending))
        return info;
    info.PendingExpiration = m_pending.codes[0]->expiration;
    info.PendingExpired = KitRegistration::Expired(m_pending, KitClock::Today());
    const QList<qint32> lots = KitRegistration::RegisteredLots(*m_database, m_pending.testId);
    // When no lot is registered for the test, only the pending expiry fields are filled.
    if (lots.isEmpty())
        return info;
    info.TestName = m_pending.adjustor->testName;
    info.PendingKitLot = m_pending.adjustor->kitLot;
    info.KitLot1 = lots.at(0);
    // The second lot reads 0 when only one is registered.
    info.KitLot2 = lots.size() > 1 ? lots.at(1) : 0;
    return info;
}

void KitCollabClass::writePending(qint32 replaced)
{
    qint32 kitId = 0;
    {
        // Unregistering the replaced lot and writing the new one share one transaction, which is
        // committed only after both calls return.
        Transaction transaction(*m_database);
        if (replaced != 0)
            KitRegistration::Unregister(*m_database, m_pending.testId, replaced);
        kitId = KitRegistration::Write(*m_database, m_pending);
        transaction.commit();
    }
    // The pending kit is dropped, and the navigator stands on the kit lot just written.
    m_pending = PendingKit{};
    reload(kitId);
}

bool KitCollabClass::registrable() const
{
    return KitRegistration::Complete(m_pending) &&
           !KitRegistration::Expired(m_pending, KitClock::Today());
}

bool KitCollabClass::Save()
{
    if (!registrable())
        return false;
    const QList<qint32> lots = KitRegistration::RegisteredLots(*m_database, m_pending.testId);
    // Save only adds beside what is already registered. With two lots registered, or with the
    // pending lot among them, it writes nothing and returns false. Example: lot 5 registered with
    // 7 pending saves, but lots 5 and 6 registered do not.
    if (lots.size() >= 2 || lots.contains(m_pending.adjustor->kitLot))
        return false;
    writePending(0);
    return true;
}

bool KitCollabClass::SaveOverwrite()
{
    if (!registrable())
        return false;
    const QList<qint32> lots = KitRegistration::RegisteredLots(*m_database, m_pending.testId);
    if (lots.size() != 1)
        return false;
    // The one registered lot is replaced, unless it is the pending lot itself, which is written
    // again without unregistering. Example: lot 5 registered with 7 pending unregisters 5 and
    // writes 7.
    writePending(lots.at(0) == m_pending.adjustor->kitLot ? 0 : lots.at(0));
    return true;
}

bool KitCollabClass::DeleteKitLot(const QString &sTestName, qint32 nKitLot)
{
    ensureLoaded();
    // The place is taken before the reload. Here a lot of 0 is a lot like any other, not any lot
    // of the test as in FindKit.
    const qsizetype deleted = indexOf(sTestName, nKitLot);
    SqlQuery testKey(*m_database, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :name")
                                      .arg(TestsTable::Id, TestsTable::Name, TestsTable::TestName));
    testKey.bind(QStringLiteral(":name"), sTestName).exec();
    // An unknown test name deletes nothing and returns false.
    if (!testKey.next())
        return false;
    const qint32 testId = testKey.value<qint32>(0);
    testKey.finish();
    if (!KitRegistration::Unregister(*m_database, testId, nKitLot))
        return false;
    // The navigator stands just before where the deleted kit lot was, so the next kit lot is
    // one step on.
    if (deleted >= 0 && m_index >= deleted)
        --m_index;
    // Example: over the list A, B, C standing on C at place 2, deleting A moves the index to 1,
    // which after the reload is C again.
    reload();
    return true;
}
