#include "SampleStoreFixture.h"

#include "components/WorklistData.h"

#include <functional>
#include <limits>

namespace {

using namespace RunSamples;

// A patient sample the store takes: TSH and FT4, both finished.
FinishedSample GoodSample(const Database &database, qint32 entry)
{
    return Sample(WorklistKind::Patient, entry,
                  {Result(database, QStringLiteral("TSH"), 2.1),
                   Result(database, QStringLiteral("FT4"), 1.2)});
}

using Call = std::function<void(SampleStore &, const Database &, qint32 entry)>;

Call StoreWith(std::function<void(FinishedSample &, const Database &)> change)
{
    return [change](SampleStore &store, const Database &database, qint32 entry) {
        FinishedSample sample = GoodSample(database, entry);
        change(sample, database);
        store.StoreFinishedSample(sample);
    };
}

// The good sample and the changed one in one commit: neither is stored.
Call StoreAfterAGoodOne(std::function<void(FinishedSample &, const Database &)> change)
{
    return [change](SampleStore &store, const Database &database, qint32 entry) {
        FinishedSample sample = GoodSample(database, entry);
        change(sample, database);
        store.StoreFinishedSamplesWithoutWaiting({GoodSample(database, entry), sample});
    };
}

Call RecordStatus(const char *test, std::function<qint32(const Database &)> kitLot, qint32 status,
                  qint32 entryOffset = 0)
{
    return [=](SampleStore &store, const Database &database, qint32 entry) {
        const QList<RefusedStatusChange> refused = store.RecordTestStatuses(
            {{entry + entryOffset, QString::fromLatin1(test), kitLot(database), status}});
        if (!refused.isEmpty())
            throw refused.first().Error;
    };
}

qint32 TshLot(const Database &database)
{
    return KitLotOf(database, QStringLiteral("TSH"));
}

struct RefusalCase
{
    const char *name;
    Call call;
    qint32 number;
    const char *named; // what the description names
};

void PrintTo(const RefusalCase &c, std::ostream *out)
{
    *out << c.name;
}

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Infinity = std::numeric_limits<double>::infinity();

const RefusalCase RefusalCases[] = {
    {"UnknownEntry", StoreWith([](FinishedSample &s, const Database &) { s.WorklistID += 1000; }),
     InstrumentRunError::UnknownEntry, "is not on the worklist"},
    {"EntryOfAnotherKind",
     StoreWith([](FinishedSample &s, const Database &) { s.Kind = WorklistKind::Verifier; }),
     InstrumentRunError::UnknownEntry, "not of kind 4"},
    {"UnknownTest",
     StoreWith([](FinishedSample &s, const Database &) { s.Results[1].TestName = "XYZ"; }),
     InstrumentRunError::UnknownTest, "\"XYZ\""},
    {"TestTwice",
     StoreWith([](FinishedSample &s, const Database &) { s.Results[1] = s.Results[0]; }),
     InstrumentRunError::UnknownTest, "\"TSH\" twice"},
    {"UnknownKitLot",
     StoreWith([](FinishedSample &s, const Database &) { s.Results[0].KitLot = 12345; }),
     InstrumentRunError::UnknownKit, "12345"},
    {"KitLotOfAnotherTest", StoreWith([](FinishedSample &s, const Database &db) {
         s.Results[0].KitLot = KitLotOf(db, QStringLiteral("FT4"));
     }),
     InstrumentRunError::UnknownKit, "of test \"TSH\""},
    {"FinishedResultWithoutKitLot",
     StoreWith([](FinishedSample &s, const Database &) { s.Results[0].KitLot = 0; }),
     InstrumentRunError::UnknownKit, "Kit lot 0"},
    {"ValueNotANumber",
     StoreWith([](FinishedSample &s, const Database &) { s.Results[0].Value = NaN; }),
     InstrumentRunError::InvalidValue, "(value)"},
    {"InfiniteCounts",
     StoreWith([](FinishedSample &s, const Database &) { s.Results[1].CPS = Infinity; }),
     InstrumentRunError::InvalidValue, "(CPS)"},
    {"ResultStillRunning", StoreWith([](FinishedSample &s, const Database &) {
         s.Results[1].Status = RunStatus::Measuring;
     }),
     InstrumentRunError::InvalidValue, "status 3"},
    {"StatusBeyondAByte",
     StoreWith([](FinishedSample &s, const Database &) { s.Results[0].Status = 256; }),
     InstrumentRunError::InvalidValue, "status 256"},
    {"NoResults", StoreWith([](FinishedSample &s, const Database &) { s.Results.clear(); }),
     InstrumentRunError::InvalidValue, "no results"},
    {"DilutionZero",
     StoreWith([](FinishedSample &s, const Database &) { s.Results[0].Dilution = 0; }),
     InstrumentRunError::InvalidValue, "(dilution)"},
    {"KindOutsideOneToFour", StoreWith([](FinishedSample &s, const Database &) { s.Kind = 7; }),
     InstrumentRunError::InvalidValue, "(kind)"},
    {"NoTimeRead", StoreWith([](FinishedSample &s, const Database &) { s.TimeRead = {}; }),
     InstrumentRunError::InvalidValue, "(time read)"},
    {"SharingACommitWithAGoodSample",
     StoreAfterAGoodOne([](FinishedSample &s, const Database &) { s.Results[1].CPS = NaN; }),
     InstrumentRunError::InvalidValue, "(CPS)"},
    {"StatusOfAnUnknownEntry", RecordStatus("TSH", TshLot, RunStatus::Sampled, 1000),
     InstrumentRunError::UnknownEntry, "is not on the worklist"},
    {"StatusOfAnUnknownTest", RecordStatus("XYZ", TshLot, RunStatus::Sampled),
     InstrumentRunError::UnknownTest, "\"XYZ\""},
    {"StatusWithAnUnknownKitLot",
     RecordStatus(
         "TSH", [](const Database &) { return 777; }, RunStatus::Sampled),
     InstrumentRunError::UnknownKit, "777"},
    {"SampledWithoutKitLot",
     RecordStatus(
         "TSH", [](const Database &) { return 0; }, RunStatus::Sampled),
     InstrumentRunError::UnknownKit, "Kit lot 0"},
    {"NegativeStatus", RecordStatus("TSH", TshLot, -1), InstrumentRunError::InvalidValue,
     "-1 is not a status code"},
    {"StatusOutsideTheCodes", RecordStatus("TSH", TshLot, 300), InstrumentRunError::InvalidValue,
     "300"},
};

class SampleRefusalTest : public SampleStoreFixture, public testing::WithParamInterface<RefusalCase>
{};

TEST_P(SampleRefusalTest, NamesTheBadValueAndChangesNothing)
{
    const RefusalCase &refusal = GetParam();
    const qint32 entry = AddPatient(9, QStringLiteral("ACC-X"));
    store().RecordTestStatuses(
        {{entry, QStringLiteral("TSH"), TshLot(database()), RunStatus::Sampled}});
    const QString before = snapshot();

    try {
        refusal.call(store(), database(), entry);
        ADD_FAILURE() << "not refused";
    } catch (const ComError &error) {
        EXPECT_EQ(error.number(), refusal.number);
        EXPECT_TRUE(error.description().contains(QString::fromLatin1(refusal.named)))
            << error.description().toStdString();
    }

    EXPECT_EQ(snapshot(), before);
    // Nothing was left half done: the good sample is stored at once.
    EXPECT_TRUE(store().StoreFinishedSample(GoodSample(database(), entry)).EntryLeftWorklist);
}

INSTANTIATE_TEST_SUITE_P(SampleStore, SampleRefusalTest, testing::ValuesIn(RefusalCases),
                         [](const testing::TestParamInfo<RefusalCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
