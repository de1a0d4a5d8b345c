/*
 * Tests how the worklist store's collaboration settings read the Config table and the patient
 * label captions. A fixture test writes straight into the database with raw SQL and then asks the
 * settings object again. It checks three things: the object shows such writes at once, it refuses
 * every call after Close, and the store rejects a format code outside its range. The labels test
 * deletes every caption row and expects the labels to come back as no value at all, not as an
 * empty map.
 */
#include "WorklistFixture.h"

#include "platform/store/SqlQuery.h"
#include "platform/store/StoreError.h"

namespace {

class CollabSettingsTest : public WorklistFixture
{
protected:
    void setConfig(const QString &column, qint32 value)
    {
        // The column name is pasted into the SQL text, while the value is bound. With no WHERE
        // clause, every Config row is updated.
        SqlQuery(database(), QStringLiteral("UPDATE Config SET %1 = :value").arg(column))
            .bind(QStringLiteral(":value"), value)
            .exec();
    }

    QString describe(CollabSettings &settings)
    {
        // The eight settings are joined by single spaces in a fixed order, so each expected string
        // below can be read by position. For example, the fourth number is ExtendedView.
        return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
            .arg(settings.DateFormat())
            .arg(settings.TimeFormat())
            .arg(settings.NumberFormat())
            .arg(settings.ExtendedView())
            .arg(settings.AutoIncrement())
            .arg(settings.SkipName())
            .arg(settings.SkipDemographics())
            .arg(settings.LISMode());
    }
};

TEST_F(CollabSettingsTest, ANewDatabaseHasTheDefaultsAndAChangeShowsAtOnce)
{
    const auto settings = factory()->GetCollabSettings();
    EXPECT_EQ(describe(*settings), QStringLiteral("1 1 1 0 1 0 0 0"));

    const struct
    {
        const char *column;
        qint32 value;
    } changes[] = {{"Config_DateFormat", 3},       {"Config_TimeFormat", 2},
                   {"Config_NumberFormat", 2},     {"Config_ExtendedView", 1},
                   {"Config_AutoIncrement", 0},    {"Config_SkipName", 1},
                   {"Config_SkipDemographics", 1}, {"Config_LISMode", 3}};
    for (const auto &change : changes)
        setConfig(QString::fromLatin1(change.column), change.value);
    // The same settings object made before the updates now shows them. So each getter reads the
    // current row rather than a copy taken when the object was made.
    EXPECT_EQ(describe(*settings), QStringLiteral("3 2 2 1 0 1 1 3"));

    settings->Close();
    EXPECT_EQ(ErrorNumberOf([&] { settings->DateFormat(); }), StoreError::NotOpen);
}

TEST_F(CollabSettingsTest, AFormatOutsideItsCodesIsNotStored)
{
    // A date format of 4 is rejected by the store when the UPDATE runs, so the row keeps its
    // default of 1.
    EXPECT_EQ(ErrorNumberOf([&] { setConfig(QStringLiteral("Config_DateFormat"), 4); }),
              StoreError::Refused);
    EXPECT_EQ(factory()->GetCollabSettings()->DateFormat(), 1);
}

TEST_F(CollabSettingsTest, PatientLabelsAreTheNineStoredCaptionsOrNone)
{
    const auto patients = factory()->GetPatWLCollab();
    const std::optional<QMap<QString, QString>> labels = patients->PatientLabels();
    ASSERT_TRUE(labels.has_value());
    EXPECT_EQ(labels->keys(), QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(labels->value(QStringLiteral("3")), QStringLiteral("Last Name"));

    SqlQuery(database(), QStringLiteral("DELETE FROM ConfigEntryLabel")).exec();
    EXPECT_FALSE(patients->PatientLabels().has_value());
}

} // namespace
