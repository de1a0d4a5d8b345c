/*
 * Tests the KrovelCalendar and KrovelTime picker controls directly on a small form, without
 * frmDateRange. PickerForm holds a text box and both pickers, and appends a line to events for
 * each Accept or Cancel they raise, so the order of these signals can be read from a single list.
 * The fixture shows a new form before each test and finds the inner QCalendarWidget and QTimeEdit
 * by searching the controls' widgets. Press clicks a picker's button-box button with a real mouse
 * click and drains events before returning.
 */
#include "DialogsFixture.h"

#include "platform/controls/KrovelCalendar.h"
#include "platform/controls/KrovelTime.h"
#include "platform/controls/TextBox.h"
#include "session/ScreenHelpers.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTableView>
#include <QTimeEdit>

using namespace ControlsTest;

namespace {

class PickerForm : public Form
{
public:
    PickerForm()
        : Form(QStringLiteral("frmPickers")), txtBirth(this, QStringLiteral("txtBirth")),
          calDate(this, QStringLiteral("calDate")), tmTime(this, QStringLiteral("tmTime"))
    {
        Move(0, 0, 9000, 7000);
        calDate.Move(0, 500, 5000, 4000);
        tmTime.Move(5000, 500, 3000, 2000);
        // Each handler appends a fixed text, so one list records the signals of both pickers in
        // the order they were raised.
        connect(&calDate, &KrovelCalendar::Accept, this, [this] { events << "date accept"; });
        connect(&calDate, &KrovelCalendar::Cancel, this, [this] { events << "date cancel"; });
        connect(&tmTime, &KrovelTime::Accept, this, [this] { events << "time accept"; });
        connect(&tmTime, &KrovelTime::Cancel, this, [this] { events << "time cancel"; });
    }

    TextBox txtBirth;
    KrovelCalendar calDate;
    KrovelTime tmTime;
    QStringList events;
};

class KrovelPickersTest : public DialogsFixture
{
protected:
    void SetUp() override
    {
        DialogsFixture::SetUp();
        form = new PickerForm;
        ShowActive(*form);
    }

    QCalendarWidget &Calendar() { return *CalendarWidget(); }
    QCalendarWidget *CalendarWidget() const
    {
        return WidgetOf(form->calDate)->findChild<QCalendarWidget *>();
    }
    QTimeEdit &TimeEdit() { return *WidgetOf(form->tmTime)->findChild<QTimeEdit *>(); }

    void Press(Control &picker, QDialogButtonBox::StandardButton which)
    {
        auto *buttons = WidgetOf(picker)->findChild<QDialogButtonBox *>();
        ASSERT_NE(buttons, nullptr);
        // The mouse click goes through QTest event delivery, unlike the direct click() in the
        // dialog tests.
        QTest::mouseClick(buttons->button(which), Qt::LeftButton);
        DrainEvents();
    }

    QPointer<PickerForm> form;
};

TEST_F(KrovelPickersTest, OkAndCancelRaiseAcceptAndCancel)
{
    Press(form->calDate, QDialogButtonBox::Ok);
    Press(form->calDate, QDialogButtonBox::Cancel);
    Press(form->tmTime, QDialogButtonBox::Ok);
    Press(form->tmTime, QDialogButtonBox::Cancel);
    EXPECT_EQ(form->events,
              QStringList({"date accept", "date cancel", "time accept", "time cancel"}));
}

TEST_F(KrovelPickersTest, EnterOnADayAcceptsIt)
{
    auto *days = Calendar().findChild<QTableView *>();
    ASSERT_NE(days, nullptr);
    days->setFocus();
    // Pressing Return on the focused day table accepts the date without using any button.
    QTest::keyClick(days, Qt::Key_Return);
    DrainEvents();
    EXPECT_EQ(form->events, QStringList{"date accept"});
}

TEST_F(KrovelPickersTest, TheSelectedDateFollowsTheDateOrder)
{
    struct Case
    {
        qint32 order;
        const char *text;
    };
    // The start date is read year first, and single-digit months and days are accepted. StartDate
    // returns the text exactly as it was given.
    form->calDate.setStartDate(QStringLiteral("2024/3/5"));
    EXPECT_EQ(Calendar().selectedDate(), QDate(2024, 3, 5));
    EXPECT_EQ(form->calDate.StartDate(), QStringLiteral("2024/3/5"));
    // Order 0 gives month/day/year, order 1 gives day/month/year and order 2 gives year/month/day,
    // always with two-digit day and month.
    for (const Case &c : {Case{0, "03/05/2024"}, Case{1, "05/03/2024"}, Case{2, "2024/03/05"}}) {
        form->calDate.setDateOrder(c.order);
        EXPECT_EQ(form->calDate.SelectedDate(), QString::fromLatin1(c.text)) << c.order;
    }
}

TEST_F(KrovelPickersTest, WrongValuesAreRefusedAndChangeNothing)
{
    form->calDate.setStartDate(QStringLiteral("2024/01/31"));
    form->calDate.setDateOrder(1);
    form->tmTime.setStartTime(QStringLiteral("10:20:30"));
    form->tmTime.setClockFormat(1);

    struct Case
    {
        const char *what;
        std::function<void()> call;
    };
    // Each call must throw ComError 380. A call that returns normally fails its case.
    const Case cases[] = {
        {"date in another order",
         [&] {
             form->calDate.setStartDate(QStringLiteral("31/01/2024"));
         }},
        {"no date",
         [&] {
             form->calDate.setStartDate(QStringLiteral("soon"));
         }},
        {"date order 3",
         [&] {
             form->calDate.setDateOrder(3);
         }},
        {"date order -1",
         [&] {
             form->calDate.setDateOrder(-1);
         }},
        {"hour 25",
         [&] {
             form->tmTime.setStartTime(QStringLiteral("25:00:00"));
         }},
        {"clock format 2",
         [&] {
             form->tmTime.setClockFormat(2);
         }},
    };
    for (const Case &c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.what << " accepted";
        } catch (const ComError &error) {
            EXPECT_EQ(error.number(), 380) << c.what;
        }
    }
    // After all the refusals, the values set at the start still hold: date order 1 still shows
    // 31/01/2024, and clock format 1 shows 10:20:30 AM.
    EXPECT_EQ(form->calDate.StartDate(), QStringLiteral("2024/01/31"));
    EXPECT_EQ(form->calDate.SelectedDate(), QStringLiteral("31/01/2024"));
    EXPECT_EQ(form->tmTime.StartTime(), QStringLiteral("10:20:30"));
    EXPECT_EQ(form->tmTime.SelectedTime(), QStringLiteral("10:20:30 AM"));
}

TEST_F(KrovelPickersTest, TheStartTimeIsReadInEitherClockAndGivenBackInTheChosenOne)
{
    struct Case
    {
        const char *start;
        qint32 clock;
        const char *selected;
    };
    // Clock format 0 is 24-hour and 1 is 12-hour, and the start time may be written in either
    // clock. "9:30" gains :00 seconds, and 12:00:00 AM reads back as 00:00:00.
    const Case cases[] = {
        {"7:05:09 PM", 0, "19:05:09"},  {"19:05:09", 1, "07:05:09 PM"},
        {"00:00:00", 1, "12:00:00 AM"}, {"23:59:59", 0, "23:59:59"},
        {"9:30", 0, "09:30:00"},        {"12:00:00 AM", 0, "00:00:00"},
    };
    for (const Case &c : cases) {
        form->tmTime.setClockFormat(c.clock);
        form->tmTime.setStartTime(QString::fromLatin1(c.start));
        EXPECT_EQ(form->tmTime.SelectedTime(), QString::fromLatin1(c.selected)) << c.start;
    }
    // SelectedTime follows the edit's current time, not only the start time. 13:01:02 under clock
    // format 1 reads 01:01:02 PM.
    TimeEdit().setTime(QTime(13, 1, 2));
    form->tmTime.setClockFormat(1);
    EXPECT_EQ(form->tmTime.SelectedTime(), QStringLiteral("01:01:02 PM"));
}

TEST_F(KrovelPickersTest, TheLocaleIdNamesTheMonthsAndUnknownIdsAreEnglish)
{
    struct Case
    {
        qint32 id;
        QLocale::Language language;
    };
    // Both pickers' widgets take the language of the ID. 4242 matches no language and falls back
    // to English.
    for (const Case &c :
         {Case{1036, QLocale::French}, Case{1031, QLocale::German}, Case{2052, QLocale::Chinese},
          Case{1049, QLocale::Russian}, Case{4242, QLocale::English}}) {
        form->calDate.setLocaleID(c.id);
        form->tmTime.setLocaleID(c.id);
        EXPECT_EQ(form->calDate.LocaleID(), c.id);
        EXPECT_EQ(Calendar().locale().language(), c.language) << c.id;
        EXPECT_EQ(WidgetOf(form->tmTime)->locale().language(), c.language) << c.id;
    }
}

TEST_F(KrovelPickersTest, PickersHaveNoFontSoTheCharacterSetPassesThemBy)
{
    // Asking a picker for its font throws. SetFontCharset for language 9 passes over the pickers
    // and still sets the text box to charset 204.
    EXPECT_FALSE(form->calDate.HasFont());
    EXPECT_FALSE(form->tmTime.HasFont());
    EXPECT_THROW(form->calDate.Font(), ComError);
    g_nLanguage = 9;
    EXPECT_NO_THROW(SetFontCharset(*form));
    EXPECT_EQ(form->txtBirth.Font().Charset(), 204);
}

} // namespace

namespace {

// A calendar made on an earlier day, or last opened on another date, opens on today unless it
// is told where to open.
TEST_F(KrovelPickersTest, ACalendarShownWithoutAStartDateOpensOnToday)
{
    // The calendar is hidden, given yesterday, and shown again, and it now shows today. Showing
    // the calendar reselects today unless a start date is pending.
    form->calDate.setVisible(false);
    Calendar().setSelectedDate(QDate::currentDate().addDays(-1));
    form->calDate.setVisible(true);
    EXPECT_EQ(Calendar().selectedDate(), QDate::currentDate());

    form->calDate.setVisible(false);
    form->calDate.setStartDate(QStringLiteral("2020/02/29"));
    form->calDate.setVisible(true);
    EXPECT_EQ(Calendar().selectedDate(), QDate(2020, 2, 29)) << "a start date given is kept";

    // A third showing with no new start date is back on today, so a start date serves only the
    // showing that follows it.
    form->calDate.setVisible(false);
    form->calDate.setVisible(true);
    EXPECT_EQ(Calendar().selectedDate(), QDate::currentDate());
}

} // namespace
