/*
 * Drives frmDateRange through clicks, key presses and picker buttons, and checks what it reports.
 * Open builds the dialog, sets the date and time formats, fills the four range labels and shows
 * it. Its handlers record every SelectionCompleted in completed, count each SelectionCancelled,
 * and note whether the dialog was still loaded when the signal fired. A refusal shows an
 * frmMessage, which ShownBox finds by name, while an unreadable label goes to the fixture's error
 * recorder instead. Dialogs are held by QPointer, which turns null once the dialog is deleted, so
 * checks after OK or Cancel accept either null or an unloaded dialog.
 */
#include "DialogsFixture.h"

#include "dialogs/frmDateRange.h"
#include "dialogs/frmMessage.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimeEdit>
#include <array>

using namespace ControlsTest;

namespace {

// One SelectionCompleted answer. all is true only for the All choice, where start and end stay
// null.
struct Completion
{
    QDateTime start;
    QDateTime end;
    bool all = false;
};

// The four labels of a range, From date and time, To date and time.
using RangeTexts = std::array<const char *, 4>;

// Clicks a standard button in the picker's button box, then drains events so that the dialog's
// Accept or Cancel handling has run before the test reads any label.
void PressPickerButton(Control &picker, QDialogButtonBox::StandardButton which)
{
    auto *buttons = WidgetOf(picker)->findChild<QDialogButtonBox *>();
    ASSERT_NE(buttons, nullptr);
    buttons->button(which)->click();
    DrainEvents();
}

QCalendarWidget &CalendarOf(KrovelCalendar &calendar)
{
    return *WidgetOf(calendar)->findChild<QCalendarWidget *>();
}

// The order matches RangeTexts (From date, From time, To date, To time), so range[i] fills
// labels[i].
std::array<Label *, 4> RangeLabels(frmDateRange &dialog)
{
    return {&dialog.lblFromDate, &dialog.lblFromTime, &dialog.lblToDate, &dialog.lblToTime};
}

QTimeEdit &TimeEditOf(KrovelTime &time)
{
    return *WidgetOf(time)->findChild<QTimeEdit *>();
}

class DateRangeDialogTest : public DialogsFixture
{
protected:
    // The handlers are connected before the formats are set and the dialog is shown, so no answer
    // is missed. They use the dialog as context, so they disconnect when it is destroyed. A null
    // entry in range gives an empty caption, and the default {} leaves all four labels empty.
    QPointer<frmDateRange> Open(qint32 dateFormat, qint32 timeFormat, RangeTexts range = {})
    {
        QPointer<frmDateRange> dialog = new frmDateRange;
        QObject::connect(dialog, &frmDateRange::SelectionCompleted, dialog,
                         [this, dialog](QDateTime &start, QDateTime &end, bool &all) {
                             completed.push_back({start, end, all});
                             // Recording IsLoaded inside the handler shows that the answer is sent
                             // before the dialog unloads.
                             loadedAtEvent = dialog->IsLoaded();
                         });
        QObject::connect(dialog, &frmDateRange::SelectionCancelled, dialog, [this, dialog] {
            ++cancelled;
            loadedAtEvent = dialog->IsLoaded();
        });
        dialog->setDateFormat(dateFormat);
        dialog->setTimeFormat(timeFormat);
        const std::array<Label *, 4> labels = RangeLabels(*dialog);
        for (std::size_t i = 0; i < range.size(); ++i)
            labels[i]->setCaption(QString::fromLatin1(range[i] ? range[i] : ""));
        ShowActive(*dialog);
        return dialog;
    }

    // Finds the message box among the loaded forms by name. nullptr means no box is up.
    static frmMessage *ShownBox() { return LoadedForm<frmMessage>(QStringLiteral("frmMessage")); }

    // These are kept on the fixture, so loop-based tests clear them between cases when a count
    // matters.
    std::vector<Completion> completed;
    int cancelled = 0;
    bool loadedAtEvent = false;
};

TEST_F(DateRangeDialogTest, ACustomRangeWithEmptyFieldsIsRefusedWithTheirNames)
{
    struct Case
    {
        RangeTexts range;
        std::vector<qint32> missing;
    };
    // Read from the cases, 241, 243, 574 and 575 are the string numbers for the From date, From
    // time, To date and To time labels. Each case lists only those whose label is left null.
    const Case cases[] = {
        {{nullptr, nullptr, nullptr, nullptr}, {241, 243, 574, 575}},
        {{"01/31/2024", "08:00:00", "02/01/2024", nullptr}, {575}},
        {{nullptr, "08:00:00", "02/01/2024", "09:00:00"}, {241}},
        {{"01/31/2024", nullptr, nullptr, "09:00:00"}, {243, 574}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "first missing " << c.missing.front());
        QPointer<frmDateRange> dialog = Open(1, 1, c.range);
        ClickOn(dialog->SScmdOK);

        // For the second case, expected is Text(405) followed by a newline and Text(575) wrapped
        // in single quotes.
        QString expected = Text(405);
        for (qint32 name : c.missing)
            expected += QStringLiteral("\n'") + Text(name) + QStringLiteral("'");
        frmMessage *box = ShownBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->lblTitle.Caption(), expected);
        // The dialog stays disabled while the refusal box is up. The box's first button closes it
        // and re-enables the dialog, and no selection is answered.
        EXPECT_FALSE(dialog->Enabled()) << "locked while the refusal is up";
        EXPECT_TRUE(dialog->IsLoaded());

        ClickOn(box->SScmdAction[0]);
        EXPECT_EQ(ShownBox(), nullptr);
        EXPECT_TRUE(dialog->Enabled());
        EXPECT_TRUE(dialog->IsLoaded());
        EXPECT_TRUE(completed.empty());
        // Unloading at the end of each pass ensures the next case finds only its own dialog and
        // box.
        dialog->Unload();
    }
}

TEST_F(DateRangeDialogTest, AStartAfterTheEndIsRefusedAndAnEqualOneAccepted)
{
    // An end one second before the start is refused with Text(242). The identical instant that
    // follows is accepted, so only a start strictly after the end is refused.
    const RangeTexts backwards = {"01/31/2024", "10:00:00", "01/31/2024", "09:59:59"};
    QPointer<frmDateRange> later = Open(1, 1, backwards);
    ClickOn(later->SScmdOK);
    frmMessage *box = ShownBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->lblTitle.Caption(), Text(242));
    ClickOn(box->SScmdAction[0]);
    EXPECT_TRUE(completed.empty());
    later->Unload();

    const RangeTexts instant = {"01/31/2024", "10:00:00", "01/31/2024", "10:00:00"};
    QPointer<frmDateRange> equal = Open(1, 1, instant);
    ClickOn(equal->SScmdOK);
    EXPECT_EQ(ShownBox(), nullptr);
    ASSERT_EQ(completed.size(), 1u);
    const QDateTime at(QDate(2024, 1, 31), QTime(10, 0));
    EXPECT_EQ(completed[0].start, at);
    EXPECT_EQ(completed[0].end, at);
}

TEST_F(DateRangeDialogTest, ACustomRangeIsReadInTheDisplayFormats)
{
    struct Case
    {
        qint32 dateFormat;
        qint32 timeFormat;
        RangeTexts range;
    };
    // Date format 1 reads month/day/year, 2 reads day/month/year and 3 reads year first. Time
    // format 1 is 24-hour and 2 uses AM/PM. All three cases spell the same instants, so the same
    // pair of QDateTimes is expected each time.
    const Case cases[] = {
        {1, 1, {"01/31/2024", "08:30:00", "02/01/2024", "17:45:10"}},
        {2, 2, {"31/01/2024", "08:30:00 AM", "01/02/2024", "05:45:10 PM"}},
        {3, 1, {"2024/01/31", "08:30:00", "2024/02/01", "17:45:10"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.range[0]);
        completed.clear();
        QPointer<frmDateRange> dialog = Open(c.dateFormat, c.timeFormat, c.range);
        ClickOn(dialog->SScmdOK);
        ASSERT_EQ(completed.size(), 1u);
        EXPECT_EQ(completed[0].start, QDateTime(QDate(2024, 1, 31), QTime(8, 30)));
        EXPECT_EQ(completed[0].end, QDateTime(QDate(2024, 2, 1), QTime(17, 45, 10)));
        EXPECT_FALSE(completed[0].all);
        EXPECT_TRUE(loadedAtEvent);
        // After OK the dialog unloads, and the QPointer may already be null.
        EXPECT_TRUE(!dialog || !dialog->IsLoaded());
    }
}

TEST_F(DateRangeDialogTest, TodayAndAllEmptyAndLockTheFieldsAndAnswerWithoutThem)
{
    struct Case
    {
        qint16 kind;
        bool all;
    };
    // Panel 1 is Today: it answers midnight to 23:59:59 of today, with all false. Panel 2 is All:
    // it answers null times, with all true.
    for (const Case &c : {Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE(c.kind);
        completed.clear();
        QPointer<frmDateRange> dialog =
            Open(1, 1, {"01/31/2024", "08:30:00", "02/01/2024", "17:45:10"});
        // Choosing either panel empties and disables every label and picker button, even though
        // the labels were filled.
        ClickOn(dialog->pnlDateRange[c.kind]);
        for (Label *label : RangeLabels(*dialog)) {
            EXPECT_TRUE(label->Caption().isEmpty());
            EXPECT_FALSE(label->Enabled());
        }
        for (Control *control : std::initializer_list<Control *>{
                 &dialog->fraDateFrom, &dialog->fraDateTo, &dialog->SScmdFromDate,
                 &dialog->SScmdFromTime, &dialog->SScmdToDate, &dialog->SScmdToTime})
            EXPECT_FALSE(control->Enabled()) << control->Name().toStdString();
        for (SSPanel &panel : dialog->pnlDateRange) {
            const bool chosen = panel.Index() == c.kind;
            // The chosen panel turns inset with the 0x80FFFF back color. Every other panel is
            // raised with the button-face color.
            EXPECT_EQ(panel.BevelOuter(), chosen ? ssInsetBevel : ssRaisedBevel);
            EXPECT_EQ(panel.BackColor(), chosen ? 0x80FFFFu : vbButtonFace);
        }

        // Today is read before OK is clicked, to serve as the expected date.
        const QDate today = QDate::currentDate();
        ClickOn(dialog->SScmdOK);
        ASSERT_EQ(completed.size(), 1u);
        EXPECT_EQ(completed[0].all, c.all);
        if (c.all) {
            EXPECT_TRUE(completed[0].start.isNull());
            EXPECT_TRUE(completed[0].end.isNull());
        } else {
            EXPECT_EQ(completed[0].start, QDateTime(today, QTime(0, 0)));
            EXPECT_EQ(completed[0].end, QDateTime(today, QTime(23, 59, 59)));
        }
        EXPECT_TRUE(!dialog || !dialog->IsLoaded());
    }
}

TEST_F(DateRangeDialogTest, CustomAfterTodayUnlocksTheFieldsButLeavesThemEmpty)
{
    QPointer<frmDateRange> dialog =
        Open(1, 1, {"01/31/2024", "08:30:00", "02/01/2024", "17:45:10"});
    // Choosing Today and then Custom (panel 0) re-enables the labels but does not restore their
    // old captions.
    ClickOn(dialog->pnlDateRange[1]);
    ClickOn(dialog->pnlDateRange[0]);
    for (Label *label : RangeLabels(*dialog)) {
        EXPECT_TRUE(label->Caption().isEmpty());
        EXPECT_TRUE(label->Enabled());
    }
    EXPECT_TRUE(dialog->SScmdFromDate.Enabled());
    EXPECT_EQ(dialog->pnlDateRange[0].BevelOuter(), ssInsetBevel);
}

TEST_F(DateRangeDialogTest, CancelAnswersOnceAndUnloads)
{
    QPointer<frmDateRange> dialog =
        Open(1, 1, {"01/31/2024", "08:30:00", "02/01/2024", "17:45:10"});
    // Cancel raises SelectionCancelled exactly once while the dialog is still loaded, then unloads
    // it without any completion.
    ClickOn(dialog->SScmdCancel);
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(loadedAtEvent);
    EXPECT_TRUE(completed.empty());
    EXPECT_TRUE(!dialog || !dialog->IsLoaded());
}

TEST_F(DateRangeDialogTest, APickedDateFillsItsLabelAndAnEmptyTimeWithTheEndOfTheDay)
{
    struct Case
    {
        qint32 dateFormat;
        qint32 timeFormat;
        bool from;
        const char *date;
        const char *time;
    };
    // The picked date is written in the dialog's date format. An empty time becomes the start of
    // the day for From and the end of the day for To, so with time format 2, 23:59:59 reads
    // 11:59:59 PM.
    const Case cases[] = {
        {1, 1, true, "03/05/2024", "00:00:00"},
        {1, 1, false, "03/05/2024", "23:59:59"},
        {2, 2, true, "05/03/2024", "12:00:00 AM"},
        {3, 2, false, "2024/03/05", "11:59:59 PM"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.date << " from " << c.from);
        QPointer<frmDateRange> dialog = Open(c.dateFormat, c.timeFormat);
        ClickOn(c.from ? dialog->SScmdFromDate : dialog->SScmdToDate);
        // While the calendar is open, OK, Cancel and the main panel are disabled, but the calendar
        // itself stays enabled.
        EXPECT_TRUE(dialog->calDate.Visible());
        EXPECT_FALSE(dialog->SScmdOK.Enabled());
        EXPECT_FALSE(dialog->SScmdCancel.Enabled());
        EXPECT_FALSE(dialog->SSpnlMain.Enabled());
        EXPECT_TRUE(WidgetOf(dialog->calDate)->isEnabled()) << "the picker stays usable";

        CalendarOf(dialog->calDate).setSelectedDate(QDate(2024, 3, 5));
        PressPickerButton(dialog->calDate, QDialogButtonBox::Ok);
        Label &date = c.from ? dialog->lblFromDate : dialog->lblToDate;
        Label &time = c.from ? dialog->lblFromTime : dialog->lblToTime;
        EXPECT_EQ(date.Caption(), QString::fromLatin1(c.date));
        EXPECT_EQ(time.Caption(), QString::fromLatin1(c.time));
        // Accepting hides the picker and gives the dialog its buttons back.
        EXPECT_FALSE(dialog->calDate.Visible());
        EXPECT_TRUE(dialog->SScmdOK.Enabled());
        EXPECT_TRUE(dialog->SSpnlMain.Enabled());
        dialog->Unload();
    }
}

TEST_F(DateRangeDialogTest, TheCalendarOpensOnTheLabelsDateAndKeepsAChosenTime)
{
    // Date format 2 puts the day first in the label. The calendar is handed the date year first,
    // as 2024/01/31. Picking 29 February 2024 writes 29/02/2024 and keeps the existing 10:00:00
    // instead of filling in the end of the day.
    QPointer<frmDateRange> dialog = Open(2, 1, {nullptr, nullptr, "31/01/2024", "10:00:00"});
    ClickOn(dialog->SScmdToDate);
    EXPECT_EQ(dialog->calDate.StartDate(), QStringLiteral("2024/01/31"));
    EXPECT_EQ(CalendarOf(dialog->calDate).selectedDate(), QDate(2024, 1, 31));
    CalendarOf(dialog->calDate).setSelectedDate(QDate(2024, 2, 29));
    PressPickerButton(dialog->calDate, QDialogButtonBox::Ok);
    EXPECT_EQ(dialog->lblToDate.Caption(), QStringLiteral("29/02/2024"));
    EXPECT_EQ(dialog->lblToTime.Caption(), QStringLiteral("10:00:00"));
}

TEST_F(DateRangeDialogTest, CancellingAPickerLeavesItsLabel)
{
    // Cancel leaves the label unchanged on both pickers: 01/31/2024 stays despite the 2025-06-01
    // selection, 08:30:00 stays despite 04:04:04, and the To date remains empty.
    QPointer<frmDateRange> dialog = Open(1, 1, {"01/31/2024", "08:30:00", nullptr, nullptr});
    ClickOn(dialog->SScmdFromDate);
    CalendarOf(dialog->calDate).setSelectedDate(QDate(2025, 6, 1));
    PressPickerButton(dialog->calDate, QDialogButtonBox::Cancel);
    EXPECT_EQ(dialog->lblFromDate.Caption(), QStringLiteral("01/31/2024"));
    EXPECT_FALSE(dialog->calDate.Visible());
    EXPECT_TRUE(dialog->SScmdOK.Enabled());

    ClickOn(dialog->SScmdFromTime);
    TimeEditOf(dialog->tmTime).setTime(QTime(4, 4, 4));
    PressPickerButton(dialog->tmTime, QDialogButtonBox::Cancel);
    EXPECT_EQ(dialog->lblFromTime.Caption(), QStringLiteral("08:30:00"));
    EXPECT_FALSE(dialog->tmTime.Visible());
    EXPECT_TRUE(dialog->SScmdOK.Enabled());
    EXPECT_TRUE(dialog->lblToDate.Caption().isEmpty());
}

TEST_F(DateRangeDialogTest, TheTimePickerStartsOnTheLabelOrTheEdgeOfTheDay)
{
    struct Case
    {
        qint32 timeFormat;
        bool from;
        const char *label;
        const char *start;
        const char *picked;
    };
    // Empty labels start the time picker at 00:00:00 for From and 23:59:59 for To. A filled label
    // becomes the start, and a 24-hour 20:15:00 reaches the picker as 08:15:00 PM. The picked
    // 14:05:30 is written in the dialog's time format, for example 02:05:30 PM under format 2.
    const Case cases[] = {
        {1, true, nullptr, "00:00:00", "14:05:30"},
        {1, false, nullptr, "23:59:59", "14:05:30"},
        {2, true, "08:15:00 PM", "08:15:00 PM", "02:05:30 PM"},
        {1, false, "20:15:00", "08:15:00 PM", "14:05:30"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "from " << c.from << " label " << (c.label ? c.label : ""));
        RangeTexts range = {};
        // Index 1 is the From time label and index 3 is the To time label.
        range[c.from ? 1 : 3] = c.label;
        QPointer<frmDateRange> dialog = Open(1, c.timeFormat, range);
        ClickOn(c.from ? dialog->SScmdFromTime : dialog->SScmdToTime);
        EXPECT_TRUE(dialog->tmTime.Visible());
        EXPECT_FALSE(dialog->SScmdOK.Enabled());
        EXPECT_EQ(dialog->tmTime.StartTime(), QString::fromLatin1(c.start));

        TimeEditOf(dialog->tmTime).setTime(QTime(14, 5, 30));
        PressPickerButton(dialog->tmTime, QDialogButtonBox::Ok);
        Label &time = c.from ? dialog->lblFromTime : dialog->lblToTime;
        EXPECT_EQ(time.Caption(), QString::fromLatin1(c.picked));
        EXPECT_FALSE(dialog->tmTime.Visible());
        EXPECT_TRUE(dialog->SScmdOK.Enabled());
        dialog->Unload();
    }
}

TEST_F(DateRangeDialogTest, FormatsBelowOneCountAsOneAndSetThePickers)
{
    // Shown without any format set, the dialog reports format 1 for both, with the calendar at
    // date order 0 and the time picker at clock format 0.
    QPointer<frmDateRange> unset = new frmDateRange;
    unset->Show();
    EXPECT_EQ(unset->DateFormat(), 1);
    EXPECT_EQ(unset->TimeFormat(), 1);
    EXPECT_EQ(unset->calDate.DateOrder(), 0);
    EXPECT_EQ(unset->tmTime.ClockFormat(), 0);
    unset->Unload();

    struct Case
    {
        qint32 dateFormat;
        qint32 timeFormat;
        qint32 dateOrder;
        qint32 clockFormat;
    };
    // Values below 1 count as 1, and each picker receives the format minus one. Date formats 0 and
    // -1 give format 1 with order 0, date format 3 gives order 2, and time format 2 gives clock
    // format 1.
    for (const Case &c : {Case{0, -1, 0, 0}, Case{3, 2, 2, 1}, Case{2, 1, 1, 0}}) {
        QPointer<frmDateRange> dialog = new frmDateRange;
        dialog->setDateFormat(c.dateFormat);
        dialog->setTimeFormat(c.timeFormat);
        EXPECT_EQ(dialog->DateFormat(), c.dateOrder + 1) << c.dateFormat;
        EXPECT_EQ(dialog->calDate.DateOrder(), c.dateOrder) << c.dateFormat;
        EXPECT_EQ(dialog->TimeFormat(), c.clockFormat + 1) << c.timeFormat;
        EXPECT_EQ(dialog->tmTime.ClockFormat(), c.clockFormat) << c.timeFormat;
        EXPECT_TRUE(dialog->IsLoaded()) << "a property write loads the dialog";
        dialog->Unload();
    }
}

TEST_F(DateRangeDialogTest, AnUnreadableLabelIsReportedAndTheDialogStaysOpen)
{
    QPointer<frmDateRange> dialog =
        Open(1, 1, {"31/31/2024", "08:30:00", "02/01/2024", "17:45:10"});
    ClickOn(dialog->SScmdOK);
    // Exactly one error is published: InvalidValue, with a source ending in the path from
    // SScmdOK_Click through ValidDataEntry, and non-empty extra text. No box is shown, nothing is
    // answered, and the dialog stays loaded and enabled.
    ASSERT_EQ(errors.records.size(), 1);
    EXPECT_EQ(errors.records[0].Number, ComError::InvalidValue);
    EXPECT_TRUE(errors.records[0].Source.endsWith(
        QStringLiteral("|frmDateRange::ValidDataEntry|frmDateRange::SScmdOK_Click")))
        << errors.records[0].Source.toStdString();
    EXPECT_FALSE(errors.records[0].AdditionalString.isEmpty());
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(ShownBox(), nullptr);
    EXPECT_TRUE(dialog->IsLoaded());
    EXPECT_TRUE(dialog->Enabled());
}

TEST_F(DateRangeDialogTest, ThePickersSpeakTheLanguageOfTheProgram)
{
    struct Case
    {
        qint32 language;
        qint32 localeId;
    };
    // The dialog reads g_nLanguage when it is opened, and both pickers receive the same locale ID.
    // Languages 10 and -1 get the same ID as language 0.
    for (const Case &c : {Case{0, 1033}, Case{4, 2070}, Case{8, 2052}, Case{9, 1049},
                          Case{10, 1033}, Case{-1, 1033}}) {
        g_nLanguage = c.language;
        QPointer<frmDateRange> dialog = Open(1, 1);
        EXPECT_EQ(dialog->calDate.LocaleID(), c.localeId) << c.language;
        EXPECT_EQ(dialog->tmTime.LocaleID(), c.localeId) << c.language;
        dialog->Unload();
    }
}

// Esc and the window manager's close (Alt+F4, a close request) are the dialog's Cancel; while a
// picker is open they are the picker's: the dialog's buttons wait disabled, and it stays.
TEST_F(DateRangeDialogTest, EscAndTheWindowManagersCloseCancelTheOpenPickerElseTheDialog)
{
    // The first pass closes with Esc and the second with a close request to the window.
    for (const bool bEscape : {true, false}) {
        SCOPED_TRACE(bEscape ? "Esc" : "closed");
        cancelled = 0;
        QPointer<frmDateRange> dialog = Open(1, 1, {"01/31/2024", "08:30:00", nullptr, nullptr});
        ClickOn(dialog->SScmdFromDate);
        ASSERT_TRUE(dialog->calDate.Visible());
        QWidget *calendar = &CalendarOf(dialog->calDate);
        calendar->setFocus();
        if (bEscape) {
            QTest::keyClick(calendar, Qt::Key_Escape);
            DrainEvents();
            EXPECT_FALSE(dialog->calDate.Visible()) << "Esc cancelled the calendar";
        } else {
            // close() returns false, meaning the dialog refuses the request while the calendar is
            // up. The picker then stays open until its own Cancel.
            EXPECT_FALSE(WindowOf(*dialog)->close());
            DrainEvents();
            EXPECT_TRUE(dialog->calDate.Visible()) << "the close waits for the picker";
            PressPickerButton(dialog->calDate, QDialogButtonBox::Cancel);
        }
        EXPECT_EQ(cancelled, 0);
        ASSERT_TRUE(dialog && dialog->IsLoaded());
        EXPECT_EQ(dialog->lblFromDate.Caption(), QStringLiteral("01/31/2024"));

        // Where the keyboard went once the picker closed.
        QWidget *keys = QApplication::focusWidget();
        // Once the picker closes, focus must be back in the dialog's window. If no widget has
        // focus, the key goes to the window itself.
        EXPECT_EQ(keys ? keys->window() : nullptr, WindowOf(*dialog));
        if (bEscape)
            QTest::keyClick(keys ? keys : WindowOf(*dialog), Qt::Key_Escape);
        else
            WindowOf(*dialog)->close();
        DrainEvents();
        // The second Esc or close reaches the dialog itself: it cancels exactly once, while still
        // loaded, and then unloads.
        EXPECT_EQ(cancelled, 1);
        EXPECT_TRUE(loadedAtEvent);
        EXPECT_TRUE(completed.empty());
        EXPECT_TRUE(!dialog || !dialog->IsLoaded());
    }
}

} // namespace
