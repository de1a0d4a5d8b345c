#include "support/KitCodes.h"
#include "support/RunSamples.h"
#include "support/StoreFixture.h"

#include "components/ComponentRegistry.h"
#include "components/InstrumentRun.h"
#include "components/KitClock.h"
#include "components/KitData.h"
#include "platform/store/RegisterStore.h"
#include "platform/store/SqlQuery.h"

namespace {

// The kit library on a fresh database with the seeded catalogue: TSH, FT4 ... each with one
// kit lot of five digits.
class KitLibraryTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        m_kits = New<KitCollab>();
    }

    // The four codes scanned in order; the answer to each.
    QList<qint32> scan(const KitCodeSet &codes)
    {
        QList<qint32> answers{m_kits->CheckBarcode(codes.adjustor, 0)};
        for (qint16 position = 1; position <= 3; ++position)
            answers.append(m_kits->CheckBarcode(codes.kit[position - 1], position));
        return answers;
    }

    // The kit lot the instrument would run the test with for a control now.
    qint32 lotRunFor(const QString &test)
    {
        RunSamples::AddControl(9, RunSamples::ControlsId(database(), QStringLiteral("THYROID")), 1);
        for (const PlannedSample &sample : New<RunPlan>()->EntriesToRun(10))
            for (const PlannedTest &planned : sample.Tests)
                if (planned.TestName == test)
                    return planned.KitLot;
        return 0;
    }

    std::shared_ptr<KitCollab> m_kits;
};

const QList<qint32> AllAccepted{0, 0, 0, 0};

TEST_F(KitLibraryTest, ANewLotIsRunAtOnceAndNoLongerOnceDeleted)
{
    EXPECT_EQ(lotRunFor(QStringLiteral("TSH")), 241);
    KitValues values;
    values.kitLot = 207;
    ASSERT_EQ(scan(CodesFor(values)), AllAccepted);
    const KitConflictInfo conflict = m_kits->ConflictInfo();
    EXPECT_EQ(conflict.TestName, "TSH");
    EXPECT_EQ(conflict.KitLot1, 241);
    EXPECT_EQ(conflict.KitLot2, 0);
    // Beside one registered lot a second may be saved.
    ASSERT_TRUE(m_kits->Save());
    EXPECT_EQ(m_kits->CurrentKit().KitLot, 207);
    EXPECT_EQ(lotRunFor(QStringLiteral("TSH")), 207);

    ASSERT_TRUE(m_kits->DeleteKitLot(QStringLiteral("TSH"), 207));
    EXPECT_EQ(lotRunFor(QStringLiteral("TSH")), 241);
    ASSERT_TRUE(m_kits->DeleteKitLot(QStringLiteral("TSH"), 241));
    EXPECT_EQ(lotRunFor(QStringLiteral("TSH")), 0) << "a test without a kit lot is not run";
    EXPECT_FALSE(m_kits->DeleteKitLot(QStringLiteral("TSH"), 241)) << "already gone";
}

TEST_F(KitLibraryTest, TheRegisteredKitShowsWhatItsCodesSay)
{
    KitValues values;
    values.kitLot = 12;
    values.expiration = QDate(2048, 1, 31);
    values.lowCPS = 6000;
    values.highCPS = 401000; // the seeded TSH adjustors stand for 0.5 and 40
    values.slopeWindow = 10;
    values.testLot = 77;
    values.reagentLot = 88;
    values.replicates = 2;
    ASSERT_EQ(scan(CodesFor(values)), AllAccepted);
    ASSERT_TRUE(m_kits->Save());
    const KitInfo kit = m_kits->CurrentKit();
    EXPECT_EQ(kit.TestName, "TSH");
    EXPECT_EQ(kit.TestLot, 77);
    EXPECT_EQ(kit.ReagentLot, 88);
    EXPECT_EQ(kit.AdjustorLot, 312);
    EXPECT_EQ(kit.KitExpiration, QDate(2048, 1, 31));
    EXPECT_EQ(kit.LowAdjustorCPS, 6000);
    EXPECT_EQ(kit.HighAdjustorCPS, 401000);
    EXPECT_DOUBLE_EQ(kit.Slope, 10000);
    EXPECT_DOUBLE_EQ(kit.Intercept, 1000);
    EXPECT_DOUBLE_EQ(kit.SlopeLimitLow, 9000);
    EXPECT_DOUBLE_EQ(kit.SlopeLimitHigh, 11000);
    EXPECT_DOUBLE_EQ(kit.InterceptLimit, 2500);
    EXPECT_DOUBLE_EQ(kit.Parameter1, 0.5);
    EXPECT_DOUBLE_EQ(kit.Parameter3, 2);
    EXPECT_EQ(kit.AdjustmentStatus, KitAdjustmentState::NeverAdjusted);
    EXPECT_EQ(kit.AssayType, 1);
}

TEST_F(KitLibraryTest, CodesOfAnotherKitOrOutOfOrderAreRefused)
{
    KitValues values;
    const KitCodeSet codes = CodesFor(values);
    values.kitLot = 208;
    const KitCodeSet other = CodesFor(values);
    EXPECT_EQ(m_kits->CheckBarcode(codes.kit[0], 1), KitBarcodeResult::StartAgain)
        << "kit code 1 before any adjustor code";
    ASSERT_EQ(m_kits->CheckBarcode(codes.adjustor, 0), KitBarcodeResult::Accepted);
    EXPECT_EQ(m_kits->CheckBarcode(other.kit[0], 1), KitBarcodeResult::StartAgain);
    EXPECT_EQ(m_kits->CheckBarcode(other.kit[1], 2), KitBarcodeResult::OtherKit);
    EXPECT_EQ(m_kits->CheckBarcode(codes.kit[0], 2), KitBarcodeResult::CodeOfBox(1));
    values.test = QStringLiteral("XYZ");
    EXPECT_EQ(m_kits->CheckBarcode(CodesFor(values).adjustor, 0), KitBarcodeResult::Refused)
        << "a test the catalogue does not hold";
    EXPECT_FALSE(m_kits->Save()) << "the kit is not complete";
}

// A kit whose expiry day has passed is refused at its kit code 1 and can be neither saved nor
// saved over the registered lot, which stays; one that expires today is still good.
TEST_F(KitLibraryTest, AnExpiredKitIsRefusedAndReplacesNothing)
{
    KitValues values;
    values.kitLot = 207;
    values.expiration = QDate::currentDate().addDays(-1);
    EXPECT_EQ(scan(CodesFor(values)), (QList<qint32>{0, KitBarcodeResult::Expired, 0, 0}));
    EXPECT_FALSE(m_kits->Save());
    EXPECT_FALSE(m_kits->SaveOverwrite());
    EXPECT_TRUE(m_kits->ConflictInfo().TestName.isEmpty()) << "no question is asked";
    EXPECT_TRUE(m_kits->FindKit(QStringLiteral("TSH"), 241));
    EXPECT_FALSE(m_kits->FindKit(QStringLiteral("TSH"), 207));

    values.expiration = QDate::currentDate();
    ASSERT_EQ(scan(CodesFor(values)), AllAccepted);
    const KitConflictInfo conflict = m_kits->ConflictInfo();
    EXPECT_EQ(conflict.PendingExpiration, values.expiration);
    EXPECT_FALSE(conflict.PendingExpired);
    ASSERT_TRUE(m_kits->SaveOverwrite());
    EXPECT_FALSE(m_kits->FindKit(QStringLiteral("TSH"), 241));
    EXPECT_TRUE(m_kits->FindKit(QStringLiteral("TSH"), 207));
}

// Expiry is judged by the kits' clock at every step: a kit whose codes were all taken on its
// expiry day is neither saved nor saved over the registered lot once the day has turned, and is
// again if the clock goes back (the pending kit is kept).
TEST_F(KitLibraryTest, AKitWhoseExpiryDayPassedSinceItsScanIsNotSaved)
{
    KitValues values;
    values.kitLot = 207;
    values.expiration = QDate(2026, 6, 1);
    const QDateTime lastMinute(values.expiration, QTime(23, 59));
    KitClock::Set([lastMinute] { return lastMinute; });
    ASSERT_EQ(scan(CodesFor(values)), AllAccepted);
    EXPECT_FALSE(m_kits->ConflictInfo().PendingExpired);

    KitClock::Set([lastMinute] { return lastMinute.addSecs(60); });
    const KitConflictInfo conflict = m_kits->ConflictInfo();
    EXPECT_TRUE(conflict.PendingExpired);
    EXPECT_EQ(conflict.PendingExpiration, values.expiration);
    EXPECT_FALSE(m_kits->SaveOverwrite());
    EXPECT_FALSE(m_kits->Save());
    EXPECT_FALSE(m_kits->FindKit(QStringLiteral("TSH"), 207));
    EXPECT_TRUE(m_kits->FindKit(QStringLiteral("TSH"), 241));

    KitClock::Set([lastMinute] { return lastMinute; });
    EXPECT_TRUE(m_kits->Save());
    EXPECT_TRUE(m_kits->FindKit(QStringLiteral("TSH"), 207));
}

TEST_F(KitLibraryTest, AThirdLotNeedsOneReplacedAndOverwriteReplacesTheOnlyOne)
{
    KitValues values;
    values.kitLot = 207;
    ASSERT_EQ(scan(CodesFor(values)), AllAccepted);
    ASSERT_TRUE(m_kits->Save());
    values.kitLot = 208;
    ASSERT_EQ(scan(CodesFor(values)), AllAccepted);
    const KitConflictInfo two = m_kits->ConflictInfo();
    EXPECT_EQ(two.KitLot1, 207);
    EXPECT_EQ(two.KitLot2, 241);
    EXPECT_FALSE(m_kits->Save()) << "a test holds two lots at most";
    EXPECT_FALSE(m_kits->SaveOverwrite()) << "there is no single lot to overwrite";
    ASSERT_TRUE(m_kits->DeleteKitLot(QStringLiteral("TSH"), 241));
    ASSERT_TRUE(m_kits->Save());

    // FT4 has one lot: overwriting replaces it in one step.
    values.test = QStringLiteral("FT4");
    values.kitLot = 311;
    values.lowCPS = 43400;
    values.highCPS = 510900;
    ASSERT_EQ(scan(CodesFor(values)), AllAccepted);
    ASSERT_TRUE(m_kits->SaveOverwrite());
    ASSERT_TRUE(m_kits->FindKit(QStringLiteral("FT4"), 311));
    EXPECT_FALSE(m_kits->FindKit(QStringLiteral("FT4"), 242));
    EXPECT_EQ(m_kits->CurrentKit().KitLot, 311) << "a failed find keeps the position";
}

TEST_F(KitLibraryTest, TheNavigatorStepsThroughTheKitsInTestOrder)
{
    QStringList seen;
    for (bool moved = m_kits->MoveFirst(); moved; moved = m_kits->MoveNext())
        seen.append(m_kits->CurrentKit().TestName);
    EXPECT_EQ(seen, (QStringList{"AFP", "B12", "CEA", "FER", "FT3", "FT4", "PSA", "TSH"}));
    EXPECT_TRUE(m_kits->Eof());
    EXPECT_FALSE(m_kits->Bof());
    EXPECT_TRUE(m_kits->MovePrevious());
    EXPECT_EQ(m_kits->CurrentKit().TestName, "TSH");

    // Deleting the kit on view leaves the navigator just before its place.
    ASSERT_TRUE(m_kits->FindKit(QStringLiteral("CEA"), 245));
    ASSERT_TRUE(m_kits->DeleteKitLot(QStringLiteral("CEA"), 245));
    ASSERT_TRUE(m_kits->MoveNext());
    EXPECT_EQ(m_kits->CurrentKit().TestName, "FER");
}

// Every set of codes shipped for typing by hand registers a kit of the seeded catalogue.
TEST_F(KitLibraryTest, TheShippedBarcodeTableIsAccepted)
{
    QFile file(QStringLiteral(TESSARYN_RESOURCE_DIR "/kits/barcodes.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    qint32 sets = 0;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QStringList fields = line.simplified().split(QLatin1Char(' '));
        if (line.startsWith(QLatin1Char('#')) || fields.size() != 5)
            continue;
        const KitCodeSet codes{fields.at(1), {fields.at(2), fields.at(3), fields.at(4)}};
        EXPECT_EQ(scan(codes), AllAccepted) << qPrintable(line);
        ++sets;
    }
    EXPECT_GE(sets, 8);
}

} // namespace
