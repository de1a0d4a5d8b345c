/*
 * Checks the temperature status form. It covers how readings and normal ranges are formatted under
 * the decimal point and decimal comma settings, how a refused ambient limit is reported, and when
 * the form reads the fake instrument. Readings and counts are set on the fake system and the limit
 * in settings before the form loads. A clock set by the test fixes the time of reading, and moving
 * that clock shows whether the form read again.
 */
#include "StatusFixture.h"
#include "components/ComponentRegistry.h"
#include "components/Registry.h"
#include "controls/ControlsTestHelpers.h"
#include "platform/controls/DefaultInstance.h"
#include "status/frmTemperature.h"

using namespace ControlsTest;

namespace {

struct TemperatureCase
{
    const char *what;
    qint32 numberFormat;
    const char *limit;
    const char *systemRange;
    const char *reagentRange;
    const char *latest;
    const char *average;
    bool reported;
};

void PrintTo(const TemperatureCase &c, std::ostream *out)
{
    *out << c.what;
}

class TemperatureScreen : public StatusFixture,
                          public ::testing::WithParamInterface<TemperatureCase>
{};

TEST_P(TemperatureScreen, ShowsReadingsRangesAndTheTimeOfReading)
{
    const TemperatureCase &c = GetParam();
    // In these rows, NumberFormat 1 gives a decimal point and 2 a decimal comma.
    m_system->settings->NumberFormat = c.numberFormat;
    New<Registry>()->Save(Settings::AmbientSystemHigh, QString::fromLatin1(c.limit));
    // Readings carry two decimals and the form shows one: latest 8.04 and average 7.96 both show
    // as 8.0.
    const double latest[] = {8.04, 37.25, 36.9, 23.5, 31.1};
    const double average[] = {7.96, 37.0, 37.0, 23.45, 30.9};
    std::copy(std::begin(latest), std::end(latest), m_system->latest);
    std::copy(std::begin(average), std::end(average), m_system->average);
    m_system->counts[0] = 19900;
    m_system->counts[1] = 1234567;
    m_system->counts[2] = 12;

    frmTemperature &screen = DefaultInstance<frmTemperature>();
    // The clock is set before Load so that every reading the form takes uses it.
    screen.setClock([] { return QDateTime(QDate(2027, 3, 1), QTime(14, 5, 9)); });
    screen.Load();
    // Only the refused limit reports an error; taking it here keeps TearDown from failing the
    // case.
    EXPECT_EQ(TakeErrors().size(), c.reported ? 1 : 0) << c.what;
    EXPECT_EQ(screen.lblNormalSystemTemps.Caption(), QString::fromLatin1(c.systemRange)) << c.what;
    EXPECT_EQ(screen.lblNormalReagentTemps.Caption(), QString::fromLatin1(c.reagentRange))
        << c.what;

    EXPECT_TRUE(screen.OnPublisherEvent(ResultDataEvent::Temperatures, {}));
    EXPECT_EQ(screen.lblReagentTempsValue[0].Caption(), QString::fromLatin1(c.latest)) << c.what;
    EXPECT_EQ(screen.lblReagentTempsValue[1].Caption(), QString::fromLatin1(c.average)) << c.what;
    EXPECT_EQ(screen.lblDecisionCountsValue.Caption(), QStringLiteral("1234567"));
    EXPECT_EQ(screen.lblDarkCountsValue.Caption(), QStringLiteral("12"));
    EXPECT_FALSE(screen.lblTimeReadValue.Caption().isEmpty());
}

// The limit becomes the upper end of the system range, formatted with the row's separator, and the
// lower end shows as N/A.
INSTANTIATE_TEST_SUITE_P(
    Formats, TemperatureScreen,
    ::testing::Values(
        TemperatureCase{"decimal point", 1, "34", "N/A  -  34.0", "4.0  -  10.0", "8.0", "8.0",
                        false},
        TemperatureCase{"decimal comma", 2, "34", "N/A  -  34,0", "4,0  -  10,0", "8,0", "8,0",
                        false},
        // A limit the formatter refuses keeps the design text; the comma still applies.
        TemperatureCase{"refused limit", 2, "hot", "N/A  -  32,0", "4,0  -  10,0", "8,0", "8,0",
                        true}));

TEST_F(StatusFixture, TemperatureScreenReadsAgainAtActivationAndIgnoresOtherEvents)
{
    frmTemperature &screen = DefaultInstance<frmTemperature>();
    QTime time(9, 0, 0);
    screen.setClock([&time] { return QDateTime(QDate(2027, 3, 1), time); });
    ISubscriber *subscriber = screen.ReturnMe();
    m_system->latest[1] = 37.0;
    // Before the form is loaded, it ignores Reagents events while still returning true.
    EXPECT_TRUE(subscriber->OnPublisherEvent(ResultDataEvent::Reagents, {}));
    EXPECT_FALSE(screen.IsLoaded());
    EXPECT_TRUE(subscriber->OnPublisherEvent(ResultDataEvent::Temperatures, {}));
    EXPECT_TRUE(screen.IsLoaded()) << "the first reading loads the screen";
    EXPECT_FALSE(screen.Visible());

    // Showing the form reads again, and lblMainTempsValue[0] carries latest[1].
    ShowActive(screen);
    EXPECT_EQ(screen.lblMainTempsValue[0].Caption(), QStringLiteral("37.0"));
    const QString firstTime = screen.lblTimeReadValue.Caption();
    // Moving the clock half an hour makes the next time caption differ from the first.
    time = QTime(9, 30, 0);
    m_system->latest[1] = 45.5;
    EXPECT_TRUE(screen.OnPublisherEvent(ResultDataEvent::Temperatures, {}));
    EXPECT_EQ(screen.lblMainTempsValue[0].Caption(), QStringLiteral("45.5"))
        << "out of range looks like any other value";
    EXPECT_NE(screen.lblTimeReadValue.Caption(), firstTime);

    // Closing hides the form but keeps it loaded for later events.
    ClickOn(screen.SScmdClose);
    EXPECT_FALSE(screen.Visible());
    EXPECT_TRUE(screen.IsLoaded());
}

} // namespace
