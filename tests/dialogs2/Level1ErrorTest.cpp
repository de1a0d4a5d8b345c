/*
 * Tests the list screen frmLevel1Error: each published record becomes a line on top of
 * lstErrorMessages, with a colour, a tally per severity and an icon, and the Close, Print and Help
 * buttons act on that list. Helpers read the list lines, the tally captions and the shown icon.
 * publishLevel1 wraps a code with AppErrorNumber and expects the channel to report the record
 * handled. Help tests write a small HTML file whose topic anchors the help dialog is expected to
 * open.
 */
#include "ErrorScreensFixture.h"
#include "components/ComError.h"
#include "components/StringTable.h"
#include "core/modMain.h"
#include "dialogs/frmLevel1Error.h"
#include "dialogs/frmMessage.h"
#include "support/MessageAnswerer.h"
#include "support/MissingTool.h"
#include "support/PdfFile.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QListView>
#include <QScrollBar>
#include <functional>

namespace {

class Level1ErrorTest : public ErrorScreensFixture
{
protected:
    // A help file that holds the topics with these numbers.
    static void WriteHelpFile(const QString &sPath, std::initializer_list<qint32> topics)
    {
        QFile file(sPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The contents heading gives the page an anchor of its own; each topic is an h2 with id
        // topic-<number>, the fragment later compared with the shown page.
        file.write("<html><body><h1 id=\"contents\">Help</h1>\n");
        for (const qint32 lTopic : topics)
            file.write(QStringLiteral("<h2 id=\"topic-%1\">Topic</h2>\n").arg(lTopic).toUtf8());
        file.write("</body></html>\n");
    }

    MList2Box &list() const { return level1().lstErrorMessages; }

    QStringList lines() const
    {
        QStringList texts;
        for (qint32 i = 0; i < list().ListCount(); ++i)
            texts.append(list().List(i));
        return texts;
    }

    // Tallies are indexed by severity 1 to 3, and a severity with no count leaves its caption
    // empty.
    QString tally(qint16 nSeverity) const { return level1().lblErrorTally[nSeverity].Caption(); }

    // The count with its word, singular for one: " 1 error", " 2 errors".
    static QString TallyCaption(qint32 count, const char *word)
    {
        // For example TallyCaption(2, "error") gives " 2 errors"; the leading space is part of the
        // expected caption.
        return QStringLiteral(" %1 %2%3")
            .arg(count)
            .arg(QString::fromLatin1(word), count == 1 ? QString() : QStringLiteral("s"));
    }

    // Whether imgError shows picture `position` of the screen's image list.
    bool showsIcon(qint16 position) const
    {
        const StdPicture shown = level1().imgError.Picture();
        // Compares pixmap cache keys, so only the image list's own picture matches; an empty
        // picture never does.
        return !shown.IsNull() && shown.pixmap().cacheKey() ==
                                      level1().imglstIcons.Picture(position).pixmap().cacheKey();
    }

    void publishLevel1(qint32 lCode, qint32 lSeverity, const QString &sMessage = "Message")
    {
        EXPECT_TRUE(Publish(Level1Event, Record(AppErrorNumber(lCode), lSeverity, sMessage)));
    }
};

TEST_F(Level1ErrorTest, EachRecordGoesOnTopColouredAndCountedBySeverity)
{
    struct Case
    {
        qint32 lSeverity;
        OleColor lineColor;
        const char *word;
    };
    // Each of severities 1, 2 and 3 has a line colour, given as the OleColor the list is expected
    // to set, and a tally word.
    const Case cases[] = {
        {1, 0x000000, "warning"}, {2, 0xFF0000, "error"}, {3, 0x0000C0, "severe error"}};
    qint32 lCode = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lSeverity);
        // The code passed to AppErrorNumber comes back as the line's item data, and the newest
        // line is selected at row 0.
        publishLevel1(++lCode, c.lSeverity);
        EXPECT_EQ(list().ItemData(0), lCode);
        EXPECT_EQ(list().ListIndex(), 0);
        EXPECT_EQ(list().ItemForeColor(0), c.lineColor);
        EXPECT_EQ(tally(static_cast<qint16>(c.lSeverity)), TallyCaption(1, c.word));
    }
    EXPECT_EQ(list().ListCount(), 3);
    // After three records the first, code 101, has moved down to row 2 and is still black.
    EXPECT_EQ(list().ItemData(2), 101);
    EXPECT_EQ(list().ItemForeColor(2), OleColor(0x000000));
    publishLevel1(200, 2);
    // A second error adds to the same tally.
    EXPECT_EQ(tally(2), TallyCaption(2, "error"));
    EXPECT_TRUE(level1().Visible());
}

TEST_F(Level1ErrorTest, TheLineShowsCodeDateMessageAndAddition)
{
    ASSERT_TRUE(
        Publish(Level1Event, Record(static_cast<qint32>(0x80047765u), 1, QStringLiteral("M"),
                                    QStringLiteral("D"), QStringLiteral("A"))));
    // 0x80047765 read as signed is -2147221504 + 30565; adding 2147221504 and taking away 512
    // leaves 30053, the listed code.
    EXPECT_EQ(list().List(0), QStringLiteral("(30053) - D M A"));
    EXPECT_EQ(list().ItemData(0), 30053);

    ASSERT_TRUE(
        Publish(Level1Event, Record(static_cast<qint32>(0x80040232u), 1, QStringLiteral("M"),
                                    QStringLiteral("D"), QStringLiteral("A"))));
    // Likewise 0x232 is 562, and 562 - 512 gives 50.
    EXPECT_EQ(list().List(0), QStringLiteral("(50) - D M A"));
}

TEST_F(Level1ErrorTest, ANonNegativeNumberIsListedWithItsCodeAboveTwoThousandMillion)
{
    // 0x80040000 read as a signed number is -2147221504.
    ASSERT_TRUE(Publish(
        Level1Event, Record(13, 1, QStringLiteral("M"), QStringLiteral("D"), QStringLiteral("A"))));
    // 13 + 2147221504 - 512 = 2147221005, which still fits in a signed 32-bit value.
    EXPECT_EQ(list().List(0), QStringLiteral("(%1) - D M A").arg(13LL + 2147221504LL - 512));
    EXPECT_EQ(list().ItemData(0), 13 + 2147221504 - 512);

    // A code beyond 32 bits is still listed; it has no help topic.
    ASSERT_TRUE(Publish(Level1Event, Record(1000000, 1, QStringLiteral("M"), QStringLiteral("D"),
                                            QStringLiteral("A"))));
    EXPECT_EQ(list().List(0), QStringLiteral("(%1) - D M A").arg(1000000LL + 2147221504LL - 512));
    // 1000000 + 2147221504 - 512 = 2148220992, above 2147483647, so the item data is 0 while the
    // text keeps the whole number.
    EXPECT_EQ(list().ItemData(0), 0);
    // Both records in this test are severity 1.
    EXPECT_EQ(tally(1), TallyCaption(2, "warning"));
}

TEST_F(Level1ErrorTest, AnUnknownSeverityIsListedInTheDefaultColourAndCountsNothing)
{
    publishLevel1(101, 2);
    publishLevel1(102, 5);
    EXPECT_EQ(list().ListCount(), 2);
    // Severity 5 has no colour of its own, and the tallies and icon stay as the earlier error set
    // them.
    EXPECT_EQ(list().ItemForeColor(0), list().ForeColor());
    EXPECT_EQ(tally(1), QString());
    EXPECT_EQ(tally(2), TallyCaption(1, "error"));
    EXPECT_EQ(tally(3), QString());
    EXPECT_TRUE(showsIcon(2));
}

TEST_F(Level1ErrorTest, TheOldestLineGoesBeyondTwoHundredButStaysCounted)
{
    // Publishes MaxLines + 1 severe records with codes 1 to MaxLines + 1.
    for (qint32 lCode = 1; lCode <= frmLevel1Error::MaxLines + 1; ++lCode)
        publishLevel1(lCode, 3);
    EXPECT_EQ(list().ListCount(), frmLevel1Error::MaxLines);
    EXPECT_EQ(list().ItemData(0), frmLevel1Error::MaxLines + 1);
    // Code 1, the oldest, is gone, so code 2 is now at the bottom.
    EXPECT_EQ(list().ItemData(frmLevel1Error::MaxLines - 1), 2);
    // The tally still counts the line that fell off the list.
    EXPECT_EQ(tally(3), TallyCaption(frmLevel1Error::MaxLines + 1, "severe error"));
    EXPECT_TRUE(showsIcon(3));
}

TEST_F(Level1ErrorTest, TheIconShowsTheHighestSeverityCountedSinceTheLastClear)
{
    publishLevel1(101, 1);
    EXPECT_TRUE(showsIcon(1));
    publishLevel1(102, 2);
    EXPECT_TRUE(showsIcon(2));
    publishLevel1(103, 1);
    // A lower severity does not lower the icon.
    EXPECT_TRUE(showsIcon(2));
    publishLevel1(104, 3);
    EXPECT_TRUE(showsIcon(3));

    level1().cmdButton[4].setValue(true);
    // Close empties the tallies but leaves the icon as it was; only the next record decides it
    // again.
    EXPECT_TRUE(showsIcon(3));
    publishLevel1(105, 1);
    EXPECT_TRUE(showsIcon(1));
}

// Its Close, Esc, and the window manager's close (Alt+F4, a close request) are one answer.
TEST_F(Level1ErrorTest, ClearEmptiesListAndTalliesAndHidesUntilTheNextRecord)
{
    // Each way is tried in turn on the same form. Every pass ends with Close, so the next way
    // starts from a hidden, empty screen.
    const std::pair<const char *, std::function<void()>> ways[] = {
        {"Close",
         [this] {
             level1().cmdButton[4].setValue(true);
         }},
        {"Esc",
         [this] {
             // Esc is pressed on the focused list of the active window.
             ControlsTest::ShowActive(level1());
             ControlsTest::Focus(level1().lstErrorMessages);
             ControlsTest::PressKey(level1().lstErrorMessages, Qt::Key_Escape);
         }},
        {"the window manager's close",
         [this] {
             // close() sends the same close event a window manager would; the form must hide, not
             // unload.
             WindowOf(level1())->close();
         }},
    };
    for (const auto &[what, clear] : ways) {
        SCOPED_TRACE(what);
        publishLevel1(101, 1);
        publishLevel1(102, 2);
        clear();
        // Drains any queued work from the close before the checks.
        ControlsTest::DrainEvents();
        EXPECT_FALSE(level1().Visible());
        EXPECT_TRUE(level1().IsLoaded());
        EXPECT_EQ(list().ListCount(), 0);
        for (qint16 nSeverity = 1; nSeverity <= 3; ++nSeverity) {
            EXPECT_EQ(tally(nSeverity), QString());
            // The Tag holding each count goes back to "0", so the next record counts from one.
            EXPECT_EQ(level1().lblErrorTally[nSeverity].Tag(), QStringLiteral("0"));
        }

        publishLevel1(103, 2);
        EXPECT_TRUE(level1().Visible());
        // Only the new record is listed; the cleared lines do not come back.
        EXPECT_EQ(lines().size(), 1);
        EXPECT_EQ(tally(2), TallyCaption(1, "error"));
        EXPECT_EQ(tally(1), QString());
        level1().cmdButton[4].setValue(true);
    }
}

// A record longer than the list is wide is read whole, over several rows, never by scrolling
// sideways; a short one keeps to one row.
TEST_F(Level1ErrorTest, ALongRecordWrapsWithinTheListWidth)
{
    QString longMessage;
    // Sixty words, far wider than the list, set against a one-word message.
    for (int word = 0; word < 60; ++word)
        longMessage += QStringLiteral("word%1 ").arg(word);
    publishLevel1(1, 2, QStringLiteral("short"));
    publishLevel1(2, 2, longMessage.trimmed());
    ControlsTest::DrainEvents();

    auto *view = qobject_cast<QListView *>(WidgetOf(list()));
    ASSERT_NE(view, nullptr);
    // Lays the items out now, so visualRect returns the wrapped row heights.
    view->doItemsLayout();
    // Row heights are measured in lines of the list's own font.
    const int lineHeight = QFontMetrics(list().Font().toQFont()).lineSpacing();
    // The long record was published last, so it is row 0 and the short one row 1.
    const QRect longRow = view->visualRect(view->model()->index(0, 0));
    const QRect shortRow = view->visualRect(view->model()->index(1, 0));
    EXPECT_TRUE(list().List(0).contains(longMessage.trimmed()));
    EXPECT_GE(longRow.height(), 3 * lineHeight);
    EXPECT_LT(shortRow.height(), 2 * lineHeight);
    EXPECT_LE(longRow.width(), view->viewport()->width());
    // A maximum of zero means the horizontal scroll bar has nothing to scroll.
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
}

TEST_F(Level1ErrorTest, PrintPutsTheLinesNewestFirstInATableOnALandscapePageAndSaysWhere)
{
    for (qint32 lCode = 1; lCode <= 3; ++lCode)
        publishLevel1(lCode, lCode, QStringLiteral("Printed message %1").arg(lCode));
    // Answers OK to the message that reports where the printout went.
    const MessageAnswerer answerer(MsgAnswer::OK);
    // cmdButton[5] prints the list.
    level1().cmdButton[5].setValue(true);

    // Exactly one file is expected in the printout folder.
    const QStringList printouts = QDir(printoutDir()).entryList(QDir::Files);
    ASSERT_EQ(printouts.size(), 1);
    const QString file = QDir(printoutDir()).filePath(printouts.first());
    EXPECT_TRUE(answerer.Asked());
    EXPECT_TRUE(answerer.Message().contains(QDir::toNativeSeparators(file)))
        << answerer.Message().toStdString();
    const PdfFile pdf(file);
    ASSERT_TRUE(pdf.isPdf());
    const QSizeF page = pdf.firstPageSize();
    // Landscape: the first page is wider than it is tall.
    EXPECT_GT(page.width(), page.height());

    const std::optional<QString> text = pdf.text();
    // Reading the text needs an outside extractor; without it the test skips or fails, as the
    // support macro decides.
    if (!text)
        SKIP_OR_FAIL_WITHOUT_TOOL("pdftotext (poppler-utils) is not installed");
    // One or more spaces may separate the headings, however the extractor spaces the columns.
    const QRegularExpression headings(
        QStringLiteral("Severity Level +Code +Date and Time +Message"));
    EXPECT_TRUE(text->contains(headings)) << text->toStdString();
    const qsizetype third = text->indexOf(QStringLiteral("Printed message 3"));
    const qsizetype second = text->indexOf(QStringLiteral("Printed message 2"));
    const qsizetype first = text->indexOf(QStringLiteral("Printed message 1"));
    EXPECT_GE(third, 0);
    // Newest first: message 3 comes before 2, and 2 before 1.
    EXPECT_LT(third, second);
    EXPECT_LT(second, first);
    EXPECT_TRUE(text->contains(QStringLiteral("Page 1 of 1")));
}

struct HelpCase
{
    qint32 nLanguage;
    const char *helpFile;
};

// Gives gtest a short readable label for each case in its output.
void PrintTo(const HelpCase &c, std::ostream *out)
{
    *out << "language " << c.nLanguage;
}

class Level1ErrorHelpTest : public Level1ErrorTest, public ::testing::WithParamInterface<HelpCase>
{};

TEST_P(Level1ErrorHelpTest, HelpShowsTheTopicOfTheSelectedLineFromTheLanguagesFile)
{
    // The language index picks the help file; 6 and 8 are expected to use the English one.
    g_nLanguage = GetParam().nLanguage;
    WriteHelpFile(helpFile(GetParam().helpFile), {30053});
    publishLevel1(30053, 1);
    publishLevel1(30054, 1);
    // Row 1 is the older record, 30053, since the newest sits at row 0, so Help must follow the
    // selection and not the newest line.
    list().setListIndex(1);
    level1().SScmdHelp.setValue(true);

    const CommonDialog &help = level1().cdlHelp;
    EXPECT_EQ(help.HelpFile(), helpFile(GetParam().helpFile));
    EXPECT_EQ(help.HelpContext(), 30053);
    EXPECT_EQ(help.HelpCommand(), cdlHelpContext);
    // The page opens at the topic-30053 anchor that WriteHelpFile wrote.
    EXPECT_EQ(help.ShownPage().fragment(), QStringLiteral("topic-30053"));
}

// Languages 0 to 5 have their own files; 6 and 8 are expected to fall back to English.
INSTANTIATE_TEST_SUITE_P(Languages, Level1ErrorHelpTest,
                         ::testing::Values(HelpCase{0, "english"}, HelpCase{1, "french"},
                                           HelpCase{2, "german"}, HelpCase{3, "italian"},
                                           HelpCase{4, "portuguese"}, HelpCase{5, "spanish"},
                                           HelpCase{6, "english"}, HelpCase{8, "english"}));

// A line whose code the help has no topic for, and Help with no line chosen, show the topic of
// the error list itself rather than the contents.
TEST_F(Level1ErrorTest, HelpWithoutATopicOfTheLineShowsTheListsOwn)
{
    // The list's own topic, written into the help file next to topic 30053.
    constexpr qint32 ListTopic = 152;
    WriteHelpFile(helpFile("english"), {30053, ListTopic});
    publishLevel1(30053, 1);
    publishLevel1(30054, 1);
    const CommonDialog &help = level1().cdlHelp;
    // Row 1 is 30053, which has a topic; row 0 is 30054, which has none; -1 means no line is
    // selected.
    const struct
    {
        qint32 nLine;
        qint32 lTopic;
    } cases[] = {{1, 30053}, {0, ListTopic}, {-1, ListTopic}};
    for (const auto &c : cases) {
        list().setListIndex(c.nLine);
        level1().SScmdHelp.setValue(true);
        EXPECT_EQ(help.ShownPage().fragment(), QStringLiteral("topic-%1").arg(c.lTopic))
            << "line " << c.nLine;
        // The help window must open in every case, not only when the line has a topic.
        EXPECT_TRUE(help.HelpWindowVisible());
    }
}

TEST_F(Level1ErrorTest, ARecordMissingMembersShowsWhatItHas)
{
    QVariantMap noMessage = Record(AppErrorNumber(7), 2);
    noMessage.remove(QStringLiteral("Message"));
    // Publish returns false for an incomplete record, yet the screen still lists what it has.
    EXPECT_FALSE(Publish(Level1Event, noMessage));
    // The missing message leaves two spaces between the date and the addition.
    EXPECT_EQ(list().List(0), QStringLiteral("(7) - 2026-12-14 10:00:00  Addition"));
    EXPECT_EQ(tally(2), TallyCaption(1, "error"));
    EXPECT_TRUE(level1().Visible());

    QVariantMap noNumber = Record(0, 3);
    noNumber.remove(QStringLiteral("Number"));
    EXPECT_FALSE(Publish(Level1Event, noNumber));
    // Without a number there is no "(code) - " prefix, and the item data is 0.
    EXPECT_EQ(list().List(0), QStringLiteral("2026-12-14 10:00:00 Message Addition"));
    EXPECT_EQ(list().ItemData(0), 0);
    EXPECT_EQ(tally(3), TallyCaption(1, "severe error"));

    QVariantMap noSeverity = Record(AppErrorNumber(8), 0);
    noSeverity.remove(QStringLiteral("SeverityLevel"));
    EXPECT_FALSE(Publish(Level1Event, noSeverity));
    // Without a severity the line keeps the list's default colour.
    EXPECT_EQ(list().ItemForeColor(0), list().ForeColor());

    // A value that is not a map adds no line; the count stays at the three records above.
    EXPECT_FALSE(Publish(Level1Event, QStringLiteral("not a record")));
    EXPECT_EQ(list().ListCount(), 3);
}

} // namespace
