/*
 * Drives the sample collab of each stored kind over the fixture's database. The fixture's store
 * writes sample rows, and kind.collab builds a collab over them. RefreshByDateTime or FetchByKey
 * then picks the selection that every step and field read works on. The step tests check that a
 * selection is ordered by time read, that it stays fixed until it is read again, and how Bof, Eof
 * and field reads behave at both ends, on an empty kind and after Close. The range tests write
 * three samples an hour apart and check which of them each pair of bounds keeps.
 */
#include "ReviewFixture.h"

#include "platform/store/SqlQuery.h"

namespace {

// A kind other than the given one.
const StoredKind &OtherKind(const StoredKind &kind)
{
    // Needs at least two entries in StoredKinds. It returns the second entry whenever the given
    // kind matches the first by its kind field, and the first entry otherwise.
    return StoredKinds[kind.kind == StoredKinds[0].kind ? 1 : 0];
}

// Each TEST_P of this class runs once for every entry of StoredKinds, named by the instantiation
// that follows the step tests.
class SampleStepTest : public ReviewFixture, public testing::WithParamInterface<StoredKind>
{};

// Stored out of time order, with a sample of another kind in between: the kind's samples come
// in the order they were read, and samples read at the same moment in key order.
TEST_P(SampleStepTest, StepsThroughTheKindInTheOrderTheSamplesWereRead)
{
    const StoredKind &kind = GetParam();
    const StoredKind &other = OtherKind(kind);
    // The cups are stored in the order 3, 1, 9 (other kind), 2, 4, so the storing order differs
    // from time order. Cups 3 and 4 share 12:00 and are expected as 3 then 4.
    store(kind, 3, At(12));
    store(kind, 1, At(10));
    store(other, 9, At(11));
    store(kind, 2, At(11));
    // This is cup 4's key, which the first step back from past the end must land on.
    const qint32 sameTime = store(kind, 4, At(12));
    const std::shared_ptr<SampleCollab> samples = kind.collab(factory());

    // Empty bounds on both sides select every sample of the kind, as the NoDatesIsEveryDate range
    // case also shows.
    ASSERT_TRUE(samples->RefreshByDateTime({}, {}));

    EXPECT_FALSE(samples->Bof());
    // CupsFromHere walks forward to the end, so the collab is past the end afterwards. The checks
    // that follow start from there.
    EXPECT_EQ(CupsFromHere(*samples), QStringLiteral("1,2,3,4"));
    // Past the end: no sample, and the way back starts at the last.
    EXPECT_TRUE(samples->Eof());
    EXPECT_FALSE(samples->Bof());
    EXPECT_FALSE(samples->MoveNext());
    // Reading a field with no current sample raises this error number, here and in the tests
    // below.
    EXPECT_EQ(ErrorNumberOf([&] { samples->PrimaryKey(); }), qint32(0x800A0BCDu));
    // One step back from past the end lands on the last sample, cup 4.
    ASSERT_TRUE(samples->MovePrevious());
    EXPECT_EQ(samples->PrimaryKey(), sameTime);
    EXPECT_TRUE(samples->MovePrevious());
    EXPECT_TRUE(samples->MovePrevious());
    EXPECT_TRUE(samples->MovePrevious());
    EXPECT_EQ(samples->SampleCupNum(), 1);
    // A step back from the first sample fails and leaves the collab before the start. Further
    // steps back keep failing there, while Eof stays false.
    EXPECT_FALSE(samples->MovePrevious());
    EXPECT_TRUE(samples->Bof());
    EXPECT_FALSE(samples->Eof());
    EXPECT_FALSE(samples->MovePrevious());
    // MoveLast and MoveFirst work from before the start as they do from anywhere else.
    EXPECT_TRUE(samples->MoveLast());
    EXPECT_EQ(samples->SampleCupNum(), 4);
    EXPECT_TRUE(samples->MoveFirst());
    EXPECT_EQ(samples->SampleCupNum(), 1);
}

// A range is stepped through as the store holds it: a sample removed since it was read is passed
// over, and one stored since is not in it until the range is read again.
TEST_P(SampleStepTest, ARangePassesOverASampleRemovedSinceAndLeavesOutOneStoredSince)
{
    const StoredKind &kind = GetParam();
    store(kind, 1, At(10));
    const qint32 removed = store(kind, 2, At(11));
    store(kind, 3, At(12));
    const std::shared_ptr<SampleCollab> samples = kind.collab(factory());
    // The selection now holds cups 1 to 3, with cup 1 current.
    ASSERT_TRUE(samples->RefreshByDateTime({}, {}));
    ASSERT_EQ(samples->SampleCupNum(), 1);

    // Removes cup 2 straight from the database after the selection was read, without going through
    // the collab.
    SqlQuery(database(), QStringLiteral("DELETE FROM Samples WHERE Samples_ID = :id"))
        .bind(QStringLiteral(":id"), removed)
        .exec();
    // Cup 4 is stored after the read, so the selection does not hold it yet.
    store(kind, 4, At(13));

    // The step from cup 1 passes over the removed cup 2 and lands on cup 3. The walk then ends
    // without cup 4.
    ASSERT_TRUE(samples->MoveNext());
    EXPECT_EQ(CupsFromHere(*samples), QStringLiteral("3"));
    // The removed key cannot be reached, even though it was in the selection when the selection
    // was read.
    EXPECT_FALSE(samples->GoToRec(removed));
    // Reading the range again brings in cup 4 and leaves out cup 2.
    ASSERT_TRUE(samples->RefreshByDateTime({}, {}));
    EXPECT_EQ(CupsFromHere(*samples), QStringLiteral("1,3,4"));
}

TEST_P(SampleStepTest, GoesToAKeyOfItsSelectionOnly)
{
    const StoredKind &kind = GetParam();
    const StoredKind &other = OtherKind(kind);
    store(kind, 1, At(10));
    const qint32 wanted = store(kind, 2, At(11));
    const qint32 ofOtherKind = store(other, 3, At(11));
    const qint32 outOfRange = store(kind, 4, At(15));
    const std::shared_ptr<SampleCollab> samples = kind.collab(factory());
    // Bounds of 9:00 to 12:00 keep cups 1 and 2 of this kind. Cup 4 at 15:00 is outside, and cup 3
    // at 11:00 is of the other kind. The return value is not checked.
    samples->RefreshByDateTime(At(9), At(12));

    // GoToRec moves within the current selection to the sample with this key and makes its fields
    // readable.
    ASSERT_TRUE(samples->GoToRec(wanted));
    EXPECT_EQ(samples->PrimaryKey(), wanted);
    EXPECT_EQ(samples->SampleCupNum(), 2);
    EXPECT_EQ(samples->TimeRead(), At(11));
    EXPECT_EQ(samples->SampleStatus(), RunStatus::Finished);
    // The stored sample's number is the instrument's, not the key.
    SqlQuery number(database(), QStringLiteral("SELECT Samples_SampleID FROM Samples"
                                               " WHERE Samples_ID = :id"));
    number.bind(QStringLiteral(":id"), wanted).exec();
    ASSERT_TRUE(number.next());
    // SampleID is compared with the row's Samples_SampleID column, not with its Samples_ID key.
    EXPECT_EQ(samples->SampleID(), number.value<qint32>(0));
    number.finish();

    // A key of the other kind, a key outside the bounds and 0 each fail, and each failure leaves
    // no current sample.
    for (const qint32 missing : {ofOtherKind, outOfRange, 0}) {
        EXPECT_FALSE(samples->GoToRec(missing)) << missing;
        EXPECT_EQ(ErrorNumberOf([&] { samples->PrimaryKey(); }), qint32(0x800A0BCDu));
    }
    // A failed GoToRec keeps the selection, so MoveFirst still finds a first sample.
    EXPECT_TRUE(samples->MoveFirst());
}

// A report reads its one sample by key, whatever the selection before and however many samples
// the kind holds.
TEST_P(SampleStepTest, FetchesOneSampleOfItsKindByKey)
{
    const StoredKind &kind = GetParam();
    const StoredKind &other = OtherKind(kind);
    store(kind, 1, At(10));
    const qint32 wanted = store(kind, 2, At(11));
    store(kind, 3, At(12));
    const qint32 ofOtherKind = store(other, 4, At(11));
    const std::shared_ptr<SampleCollab> samples = kind.collab(factory());
    // This selection holds only cup 3. Finding cup 2 afterwards shows that FetchByKey does not
    // depend on it.
    samples->RefreshByDateTime(At(12), At(13));

    // FetchByKey replaces the selection with the one sample of this kind that has the key, and
    // makes that sample current.
    ASSERT_TRUE(samples->FetchByKey(wanted));
    EXPECT_EQ(samples->PrimaryKey(), wanted);
    EXPECT_EQ(samples->SampleCupNum(), 2);
    EXPECT_EQ(samples->TimeRead(), At(11));
    EXPECT_FALSE(samples->MoveNext()) << "the sample alone";
    EXPECT_TRUE(samples->MoveFirst());
    EXPECT_EQ(samples->PrimaryKey(), wanted);
    const std::shared_ptr<const SampleListing> listed = samples->Listing();
    // The listing follows the fetch, not the range that was read before it.
    ASSERT_EQ(listed->Count(), 1) << "the listing of the sample alone, not of the range before";
    EXPECT_EQ(listed->PrimaryKey(0), wanted);
    EXPECT_EQ(listed->SampleCupNum(0), 2);

    // A failed fetch leaves an empty selection: past the end, with no current sample and an empty
    // listing.
    for (const qint32 missing : {ofOtherKind, 0}) {
        EXPECT_FALSE(samples->FetchByKey(missing)) << missing;
        EXPECT_TRUE(samples->Eof());
        EXPECT_EQ(ErrorNumberOf([&] { samples->PrimaryKey(); }), qint32(0x800A0BCDu));
        EXPECT_EQ(samples->Listing()->Count(), 0) << missing;
    }
    samples->Close();
    // After Close, a fetch raises an error rather than returning false.
    EXPECT_NE(ErrorNumberOf([&] { samples->FetchByKey(wanted); }), 0);
}

TEST_P(SampleStepTest, AnEmptyKindIsAtBothEnds)
{
    const StoredKind &kind = GetParam();
    // Only a sample of the other kind exists, so this kind's selection is empty.
    store(OtherKind(kind), 1, At(10));
    const std::shared_ptr<SampleCollab> samples = kind.collab(factory());

    ASSERT_TRUE(samples->RefreshByDateTime({}, {}));

    // An empty selection is before the start and past the end at once, and every move fails.
    EXPECT_TRUE(samples->Eof());
    EXPECT_TRUE(samples->Bof());
    EXPECT_FALSE(samples->MoveFirst());
    EXPECT_FALSE(samples->MoveLast());
    EXPECT_FALSE(samples->MoveNext());
    EXPECT_FALSE(samples->MovePrevious());
    EXPECT_EQ(ErrorNumberOf([&] { samples->SampleCupNum(); }), qint32(0x800A0BCDu));
}

TEST_P(SampleStepTest, RaisesOnceClosed)
{
    const StoredKind &kind = GetParam();
    store(kind, 1, At(10));
    const std::shared_ptr<SampleCollab> samples = kind.collab(factory());
    samples->RefreshByDateTime({}, {});

    samples->Close();

    // Once the collab is closed, moves, range reads and field reads each raise a nonzero error
    // number.
    EXPECT_NE(ErrorNumberOf([&] { samples->MoveFirst(); }), 0);
    EXPECT_NE(ErrorNumberOf([&] { samples->RefreshByDateTime({}, {}); }), 0);
    EXPECT_NE(ErrorNumberOf([&] { samples->PrimaryKey(); }), 0);
}

// Each generated test is named by its kind's name field.
INSTANTIATE_TEST_SUITE_P(Review, SampleStepTest, testing::ValuesIn(StoredKinds),
                         [](const testing::TestParamInfo<StoredKind> &info) {
                             return std::string(info.param.name);
                         });

// Samples read at 10:00, 11:00 and 12:00 (cups 1 to 3); the range keeps both its ends.
struct RangeCase
{
    const char *name;
    QDateTime from;
    QDateTime to;
    // The cups expected from the first sample on, separated by commas. It is empty when the range
    // keeps none.
    const char *cups;
    // The range handed over in local time (the tests run in a zone east of UTC).
    bool asLocalTime = false;
};

// Lets googletest print a case by its name in failure messages.
void PrintTo(const RangeCase &c, std::ostream *out)
{
    *out << c.name;
}

// AMillisecondLaterLeavesTheFirstOut starts at 10:00:00.001, one millisecond after cup 1 was read,
// so only cups 2 and 3 remain; the bounds are compared to the millisecond. Reversed, whose start
// lies after its end, keeps nothing rather than being swapped.
const RangeCase RangeCases[] = {
    {"NoDatesIsEveryDate", {}, {}, "1,2,3"},
    {"BothEndsIncluded", At(10), At(11), "1,2"},
    {"AMillisecondLaterLeavesTheFirstOut", At(10, 0, 0, 1), At(12), "2,3"},
    {"AMillisecondEarlierLeavesTheLastOut", At(10), At(11, 59, 59, 999), "1,2"},
    {"OpenStart", {}, At(11), "1,2"},
    {"OpenEnd", At(11), {}, "2,3"},
    {"OneInstant", At(11), At(11), "2"},
    {"NothingInRange", At(13), At(14), ""},
    {"Reversed", At(12), At(10), ""},
    // A range given in local time selects the same instants.
    {"LocalTime", At(10), At(11), "1,2", true},
};

class SampleRangeTest : public ReviewFixture, public testing::WithParamInterface<RangeCase>
{};

TEST_P(SampleRangeTest, KeepsTheSamplesReadInTheRange)
{
    const RangeCase &range = GetParam();
    for (int cup = 1; cup <= 3; ++cup)
        store(StoredKinds[0], qint16(cup), At(9 + cup));
    const std::shared_ptr<PatSampleCollab> samples = factory().GetPatSampleCollab();

    // Only the LocalTime case converts its bounds. The others pass them as At gives them, with an
    // empty value for an open end.
    ASSERT_TRUE(range.asLocalTime
                    ? samples->RefreshByDateTime(range.from.toLocalTime(), range.to.toLocalTime())
                    : samples->RefreshByDateTime(range.from, range.to));

    EXPECT_EQ(CupsFromHere(*samples), QString::fromLatin1(range.cups));
}

INSTANTIATE_TEST_SUITE_P(Review, SampleRangeTest, testing::ValuesIn(RangeCases),
                         [](const testing::TestParamInfo<RangeCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
