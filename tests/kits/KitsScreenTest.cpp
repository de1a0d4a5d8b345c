#include "KitsFixture.h"
#include "support/KitCodes.h"
#include "support/LabelFits.h"

#include "components/ComponentRegistry.h"
#include "components/InstrumentSystem.h"
#include "components/KitClock.h"
#include "components/KitData.h"
#include "components/StringTable.h"
#include "controls/ControlsTestHelpers.h"
#include "dialogs/frmMessage.h"
#include "dialogs/frmSearch.h"
#include "kits/frmKits.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/instrument/RegisterInstrument.h"
#include "platform/instrument/StoredSystemSettings.h"
#include "platform/store/SqlQuery.h"
#include "session/SessionObjects.h"
#include "support/DisplayFormatCases.h"
#include "support/MessageAnswerer.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

using namespace ControlsTest;

namespace {

// The kits screen as the operator works it: codes typed into the boxes, Enter, clicks, keys.
// A refusal does not wait two seconds here: the test notes what the box said instead.
class KitsScreenTest : public KitsFixture
{
protected:
    void SetUp() override
    {
        KitsFixture::SetUp();
        m_screen = &DefaultInstance<frmKits>();
        m_screen->setToday([] { return QDate(2026, 6, 1); });
        m_screen->setRefusalWait([this](qint16 nSeconds) {
            EXPECT_EQ(nSeconds, 2);
            for (qint16 position = 0; position <= 3; ++position) {
                TextBox &box = boxOf(position);
                if (box.ForeColor() == 0xFF)
                    m_refusals.append(box.Text());
            }
            if (m_duringRefusal)
                m_duringRefusal();
        });
        ShowActive(*m_screen);
    }

    TextBox &boxOf(qint16 position)
    {
        TextBox *boxes[] = {&m_screen->txtKitsAdjustorBarcode, &m_screen->txtKitsBarcode1,
                            &m_screen->txtKitsBarcode2, &m_screen->txtKitsBarcode3};
        return *boxes[position];
    }

    void enter(qint16 position, const QString &code)
    {
        TextBox &box = boxOf(position);
        Focus(box);
        TypeText(box, code);
        PressKey(box, Qt::Key_Return);
        DrainEvents();
    }

    void enterAll(const KitCodeSet &codes)
    {
        enter(0, codes.adjustor);
        for (qint16 position = 1; position <= 3; ++position)
            enter(position, codes.kit[position - 1]);
    }

    QString shown() const
    {
        return m_screen->lblTestNameValue.Caption() + QLatin1Char(' ') +
               m_screen->lblKitLotValue.Caption();
    }

    static QString text(qint32 number) { return g_objStringTable->GetString(number); }

    // Registers the kit through a library of its own, as another workstation would.
    static std::shared_ptr<KitCollab> registerElsewhere(const KitCodeSet &codes)
    {
        const std::shared_ptr<KitCollab> library = New<KitCollab>();
        EXPECT_EQ(library->CheckBarcode(codes.adjustor, 0), 0);
        for (qint16 position = 1; position <= 3; ++position)
            EXPECT_EQ(library->CheckBarcode(codes.kit[position - 1], position), 0);
        EXPECT_TRUE(library->Save());
        return library;
    }

    frmKits *m_screen = nullptr;
    QStringList m_refusals;
    std::function<void()> m_duringRefusal;
};

KitCodeSet Codes(qint16 kitLot, const QString &test = QStringLiteral("TSH"))
{
    KitValues values;
    values.test = test;
    values.kitLot = kitLot;
    return CodesFor(values);
}

// The screen reads the kit lot again whenever it comes to the front, outside any of its own
// handlers: a store failure there is reported as the kits screen's error and the program goes on.
TEST_F(KitsScreenTest, AStoreFailureWhenTheScreenComesToTheFrontIsReportedAsItsError)
{
    enterAll(Codes(101));
    ClickOn(m_screen->SSCmdOVW);
    ASSERT_EQ(shown(), "TSH 101");
    // Another screen in front first, then the kits screen again, as the window system brings it.
    QPointer<Form> other = new Form(QStringLiteral("frmOther"));
    ShowActive(*other);
    SqlQuery(database(), QStringLiteral("ALTER TABLE KitLots RENAME TO KitLotsAway")).exec();

    QWidget *window = WindowOf(*m_screen);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    DrainEvents();

    const QList<ReportedError> errors = takeErrors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].source.endsWith(QStringLiteral("|frmKits::Form_Activate")))
        << errors[0].source.toStdString();
    EXPECT_TRUE(m_screen->IsLoaded());
    EXPECT_EQ(shown(), "TSH 101");
}

TEST_F(KitsScreenTest, ANewLotOfATestWithOneLotReplacesItAfterTheQuestion)
{
    enterAll(Codes(101));
    EXPECT_TRUE(m_refusals.isEmpty()) << qPrintable(m_refusals.join(QLatin1Char('|')));
    ASSERT_TRUE(m_screen->SSPanelOverwrite.Visible());
    EXPECT_EQ(m_screen->lblOverWrite.Caption(),
              QStringLiteral("TSH, %1 241\n%2").arg(text(1182), text(8)));
    EXPECT_FALSE(m_screen->SScmdNext.Enabled()) << "the buttons wait for the answer";
    ClickOn(m_screen->SSCmdOVW);
    EXPECT_FALSE(m_screen->SSPanelOverwrite.Visible());
    EXPECT_EQ(shown(), "TSH 101");
    EXPECT_EQ(m_screen->lblStatusValue.Caption(), text(365));
    EXPECT_EQ(m_screen->lblKitExpirationValue.Caption(), "06/30/2049");
    EXPECT_EQ(m_screen->lblSlopeValue.Caption(), "12000.0000");
    EXPECT_EQ(m_screen->lblInterceptValue.Caption(), "600");
    EXPECT_EQ(m_screen->lblSlopeLimitsValue.Caption(), "9600.0000 - 14400.0000");
    ExpectShowsWhole(m_screen->lblSlopeLimitsValue);
    EXPECT_TRUE(m_screen->txtKitsAdjustorBarcode.Text().isEmpty());
    EXPECT_TRUE(m_screen->SScmdNext.Enabled());
}

TEST_F(KitsScreenTest, TwoRegisteredLotsAskWhichOneTheNewReplaces)
{
    // A second lot beside the seeded one, registered elsewhere.
    registerElsewhere(Codes(102));

    enterAll(Codes(103));
    ASSERT_TRUE(m_screen->SSPanelKitLot.Visible());
    EXPECT_EQ(m_screen->SSCmdKitLot[0].Caption(), text(1182) + " 102");
    EXPECT_EQ(m_screen->SSCmdKitLot[1].Caption(), text(1182) + " 241");
    ClickOn(m_screen->SSCmdKitLot[1]);
    EXPECT_EQ(shown(), "TSH 103");
    EXPECT_FALSE(m_screen->SSPanelKitLot.Visible());
    ClickOn(m_screen->SScmdNext);
    EXPECT_EQ(shown(), "AFP 246") << "the first press shows the first kit";
}

TEST_F(KitsScreenTest, ALotChoiceWhoseDeleteFailsSavesNothing)
{
    const std::shared_ptr<KitCollab> library = registerElsewhere(Codes(102));
    enterAll(Codes(103));
    ASSERT_TRUE(m_screen->SSPanelKitLot.Visible());
    // Meanwhile the chosen lot is deleted elsewhere: the delete of the choice fails.
    ASSERT_TRUE(library->DeleteKitLot(QStringLiteral("TSH"), 241));
    ClickOn(m_screen->SSCmdKitLot[1]);
    EXPECT_FALSE(m_screen->SSPanelKitLot.Visible());
    EXPECT_FALSE(library->FindKit(QStringLiteral("TSH"), 103)) << "nothing was saved";
    EXPECT_TRUE(library->FindKit(QStringLiteral("TSH"), 102));
    EXPECT_TRUE(m_screen->txtKitsAdjustorBarcode.Text().isEmpty());
}

// The lot choice belongs to the kit scanned: once a new adjustor code starts another kit, it is
// gone, so its answer can no longer delete a lot for a kit nobody is registering.
TEST_F(KitsScreenTest, ANewAdjustorCodeEndsTheLotChoiceOfTheKitBefore)
{
    const std::shared_ptr<KitCollab> library = registerElsewhere(Codes(102));
    enterAll(Codes(103));
    ASSERT_TRUE(m_screen->SSPanelKitLot.Visible());

    // Scanned over the code of the kit before, as the operator selects a box's text first.
    const QString sAdjustor = Codes(104, QStringLiteral("AFP")).adjustor;
    TextBox &box = m_screen->txtKitsAdjustorBarcode;
    Focus(box);
    box.setSelStart(0);
    box.setSelLength(static_cast<qint32>(box.Text().size()));
    TypeText(box, sAdjustor);
    PressKey(box, Qt::Key_Return);
    DrainEvents();
    EXPECT_FALSE(m_screen->SSPanelKitLot.Visible());
    EXPECT_TRUE(m_screen->SSCmdAdd.Enabled());
    EXPECT_EQ(m_screen->txtKitsAdjustorBarcode.Text(), sAdjustor);
    EXPECT_TRUE(library->FindKit(QStringLiteral("TSH"), 102));
    EXPECT_TRUE(library->FindKit(QStringLiteral("TSH"), 241));
}

TEST_F(KitsScreenTest, EachRefusalIsExplainedInItsBox)
{
    const KitCodeSet codes = Codes(101);
    // A scan while a button has the focus lands in the empty adjustor box.
    Focus(m_screen->SScmdNext);
    for (const QChar c : codes.adjustor.left(14))
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    DrainEvents();
    EXPECT_EQ(m_screen->txtKitsAdjustorBarcode.Text(), codes.adjustor.left(14));
    ASSERT_TRUE(HasFocus(m_screen->txtKitsAdjustorBarcode));
    PressKey(m_screen->txtKitsAdjustorBarcode, Qt::Key_Return);
    DrainEvents();
    enter(0, codes.adjustor);
    enter(3, codes.kit[2]);
    enter(1, codes.kit[1]);
    enter(1, codes.kit[0]);
    Focus(m_screen->txtKitsBarcode1);
    PressKey(m_screen->txtKitsBarcode1, Qt::Key_Return);
    DrainEvents();
    EXPECT_EQ(m_refusals, (QStringList{text(620), text(437), text(5957).arg(2), text(90)}))
        << qPrintable(m_refusals.join(QLatin1Char('|')));
    EXPECT_EQ(m_screen->txtKitsBarcode1.Text(), codes.kit[0]) << "an accepted code comes back";
}

// The box asked for help about is locked while its help is up and gives the focus away on its
// own: what is typed in it is not checked until the operator leaves it.
TEST_F(KitsScreenTest, HelpOnABarCodeBoxLeavesWhatIsTypedInItUnchecked)
{
    const QString partial = Codes(101).adjustor.left(6);
    Focus(m_screen->txtKitsAdjustorBarcode);
    TypeText(m_screen->txtKitsAdjustorBarcode, partial);
    ClickOn(m_screen->txtKitsAdjustorBarcode, Qt::RightButton);
    EXPECT_TRUE(m_refusals.isEmpty()) << qPrintable(m_refusals.join(QLatin1Char('|')));
    EXPECT_EQ(m_screen->txtKitsAdjustorBarcode.Text(), partial);
}

TEST_F(KitsScreenTest, AMisreadCodeIsToldToBeScannedAgain)
{
    const KitCodeSet codes = Codes(101);
    QString misread = codes.kit[1];
    misread.back() = misread.back() == u'0' ? u'1' : u'0';
    enter(0, codes.adjustor);
    enter(2, misread);
    EXPECT_EQ(m_refusals, QStringList{text(5956)});
    EXPECT_TRUE(m_screen->txtKitsBarcode2.Text().isEmpty());
}

// A scan ends without Enter when the scanner sends none: leaving box 2 or 3 with an accepted
// code leads on to the next box all the same; box 1 leads on only on Enter.
TEST_F(KitsScreenTest, AcceptedKitCodes2And3LeadOnWithoutEnter)
{
    const KitCodeSet codes = Codes(101);
    enter(0, codes.adjustor);
    ASSERT_TRUE(HasFocus(m_screen->txtKitsBarcode1));
    Focus(m_screen->txtKitsBarcode2);
    TypeText(m_screen->txtKitsBarcode2, codes.kit[1]);
    Focus(m_screen->txtKitsBarcode1);
    EXPECT_TRUE(HasFocus(m_screen->txtKitsBarcode3)) << "box 2 leads on to box 3";
    TypeText(m_screen->txtKitsBarcode3, codes.kit[2]);
    Focus(m_screen->txtKitsAdjustorBarcode);
    EXPECT_TRUE(HasFocus(m_screen->txtKitsBarcode1)) << "box 3 leads back to box 1";
    EXPECT_TRUE(m_refusals.isEmpty()) << qPrintable(m_refusals.join(QLatin1Char('|')));
}

// Scanning a lot that is registered already is said so; nothing offers to replace it with itself.
TEST_F(KitsScreenTest, ALotRegisteredAlreadyIsSaidSo)
{
    const std::shared_ptr<KitCollab> library = registerElsewhere(Codes(102));

    enterAll(Codes(102));
    EXPECT_FALSE(m_screen->SSPanelKitLot.Visible());
    EXPECT_FALSE(m_screen->SSPanelOverwrite.Visible());
    EXPECT_EQ(ShownMessageText(), text(5958).arg(102).arg(QStringLiteral("TSH")));
    for (qint16 position = 0; position <= 3; ++position)
        EXPECT_TRUE(boxOf(position).Text().isEmpty()) << position;
    EXPECT_TRUE(library->FindKit(QStringLiteral("TSH"), 241)) << "nothing was replaced";
}

TEST_F(KitsScreenTest, EnterDuringARefusalDoesNotCheckTheRefusalText)
{
    m_duringRefusal = [this] {
        m_duringRefusal = nullptr;
        PressKey(m_screen->txtKitsAdjustorBarcode, Qt::Key_Return);
    };
    enter(0, QStringLiteral("SHORT"));
    EXPECT_EQ(m_refusals, QStringList{text(620)});
    EXPECT_TRUE(m_screen->txtKitsAdjustorBarcode.Text().isEmpty());
}

TEST_F(KitsScreenTest, KitCode1OfAnotherKitStartsTheRegistrationAgain)
{
    enter(0, Codes(101).adjustor);
    enter(2, Codes(101).kit[1]);
    enter(1, Codes(102).kit[0]);
    EXPECT_EQ(m_refusals.join(QLatin1Char('|')), text(66));
    for (qint16 position = 0; position <= 3; ++position)
        EXPECT_TRUE(boxOf(position).Text().isEmpty());
    EXPECT_TRUE(HasFocus(m_screen->txtKitsAdjustorBarcode));
}

TEST_F(KitsScreenTest, BrowsingStopsAtBothEnds)
{
    ClickOn(m_screen->SScmdPrevious);
    EXPECT_EQ(shown(), "AFP 246");
    ClickOn(m_screen->SScmdPrevious);
    EXPECT_EQ(shown(), "AFP 246");
    for (int i = 0; i < 8; ++i)
        ClickOn(m_screen->SScmdNext);
    EXPECT_EQ(shown(), "TSH 241");
    ClickOn(m_screen->SScmdPrevious);
    EXPECT_EQ(shown(), "PSA 244");
}

TEST_F(KitsScreenTest, F5DeletesTheKitOnViewAndShowsTheNext)
{
    PressKey(m_screen->SScmdNext, Qt::Key_F5);
    EXPECT_FALSE(m_screen->SSPanelOverwrite.Visible()) << "no kit on view yet";
    ClickOn(m_screen->SScmdNext);
    ClickOn(m_screen->SScmdNext);
    ASSERT_EQ(shown(), "B12 248");
    PressKey(m_screen->SScmdNext, Qt::Key_F5);
    ASSERT_TRUE(m_screen->SSPanelOverwrite.Visible());
    EXPECT_EQ(m_screen->lblOverWrite.Caption(),
              QStringLiteral("%1 B12 %2 248?").arg(text(199), text(1182)));
    ClickOn(m_screen->SSCmdOVW);
    EXPECT_EQ(shown(), "CEA 245");
    ClickOn(m_screen->SScmdPrevious);
    EXPECT_EQ(shown(), "AFP 246") << "B12 is gone";
}

TEST_F(KitsScreenTest, SearchFindsAKitOrSaysItIsNotRegistered)
{
    enterAll(Codes(101, QStringLiteral("FER")));
    ClickOn(m_screen->SSCmdCancelOVW);
    EXPECT_TRUE(m_screen->txtKitsAdjustorBarcode.Text().isEmpty()) << "No clears the boxes";
    EXPECT_TRUE(shown().trimmed().isEmpty()) << "and saves nothing";
    enterAll(Codes(101, QStringLiteral("FER")));
    ClickOn(m_screen->SSCmdOVW);
    ClickOn(m_screen->SSCmdAdd);
    ASSERT_TRUE(shown().trimmed().isEmpty());

    const auto search = [this](const QString &test, const QString &lot) {
        ClickOn(m_screen->SScmdSearch);
        frmSearch *dialog = nullptr;
        for (Form *form : Forms())
            if (auto *shownDialog = qobject_cast<frmSearch *>(form);
                shownDialog && shownDialog->Visible())
                dialog = shownDialog;
        ASSERT_TRUE(dialog);
        dialog->txtSearchField[0].setText(test);
        dialog->txtSearchField[1].setText(lot);
        ClickOn(dialog->SScmdSearch);
    };
    // Blanks in the kit lot are skipped: "1 01" is lot 101; "1 1" is 11, not registered.
    search(QStringLiteral("FER"), QStringLiteral("1 1"));
    EXPECT_EQ(ShownMessageText(), text(561));
    EXPECT_TRUE(shown().trimmed().isEmpty()) << "the display stays as it was";
    search(QStringLiteral("FER"), QStringLiteral("1 01"));
    EXPECT_EQ(shown(), "FER 101");
    search(QStringLiteral("PSA"), QStringLiteral("105"));
    EXPECT_EQ(ShownMessageText(), text(561));
    EXPECT_EQ(shown(), "FER 101");
    // The seeded lots fit the lot field; without a lot the test's first kit is found.
    search(QStringLiteral("PSA"), QStringLiteral("244"));
    EXPECT_EQ(shown(), "PSA 244");
    search(QStringLiteral("TSH"), QString());
    EXPECT_EQ(shown(), "TSH 241");
    search(QStringLiteral("XYZ"), QString());
    EXPECT_EQ(ShownMessageText(), text(561));
    EXPECT_EQ(shown(), "TSH 241");
}

// With the display formats the laboratory chose, as the session's system object gives them.
class ExpiredKitTest : public WithDisplayFormats<KitsScreenTest>
{
protected:
    void SetUp() override
    {
        WithDisplayFormats<KitsScreenTest>::SetUp();
        RegisterInstrumentComponents(ReadStoredDisplayFormats);
        g_objSystem = New<InstrumentSystem>();
    }

    void TearDown() override
    {
        g_objSystem.reset();
        WithDisplayFormats<KitsScreenTest>::TearDown();
    }
};

// The bar codes of a kit whose expiry day has passed are refused at its kit code 1 with a
// message naming that day in the chosen date format; the registered lot stays, and the kit on
// display with it. A kit that expires today is still good today, and its codes, scanned while
// the message is still up, go into the boxes.
TEST_P(ExpiredKitTest, AnExpiredKitIsRefusedNamingItsExpiryAndReplacesNothing)
{
    ClickOn(m_screen->SScmdNext);
    ASSERT_EQ(shown(), "AFP 246");
    KitValues values;
    values.kitLot = 101;
    values.expiration = QDate::currentDate().addDays(-1);
    const KitCodeSet expired = CodesFor(values);
    enter(0, expired.adjustor);
    enter(1, expired.kit[0]);
    EXPECT_EQ(ShownMessageText(), text(5980).arg(GetParam().Date(values.expiration)));
    for (qint16 position = 0; position <= 3; ++position)
        EXPECT_TRUE(boxOf(position).Text().isEmpty()) << position;
    EXPECT_TRUE(HasFocus(m_screen->txtKitsAdjustorBarcode)) << "the next kit starts there";
    EXPECT_FALSE(m_screen->SSPanelOverwrite.Visible()) << "nothing is asked";
    EXPECT_EQ(shown(), "AFP 246");
    const std::shared_ptr<KitCollab> library = New<KitCollab>();
    EXPECT_TRUE(library->FindKit(QStringLiteral("TSH"), 241));
    EXPECT_FALSE(library->FindKit(QStringLiteral("TSH"), 101));

    values.expiration = QDate::currentDate();
    const KitCodeSet inDate = CodesFor(values);
    for (const QString &code : {inDate.adjustor, inDate.kit[0], inDate.kit[1], inDate.kit[2]}) {
        QTest::keyClicks(QApplication::focusWidget(), code);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        DrainEvents();
    }
    ASSERT_TRUE(m_screen->SSPanelOverwrite.Visible()) << "in date through its expiry day";
    EXPECT_NE(ShownMessage(), nullptr) << "the message is still up";
    ClickOn(m_screen->SSCmdOVW);
    EXPECT_EQ(shown(), "TSH 101");
}

INSTANTIATE_TEST_SUITE_P(Formats, ExpiredKitTest, testing::ValuesIn(DisplayFormatCases),
                         DisplayFormatCaseName);

// When the day turns between the scan of a kit's codes and its save: at the last code, while
// the one registered lot is offered for replacement, while the two are offered for a choice.
struct DayTurnCase
{
    const char *name;
    // Lots of the test registered beside the seeded 241 before the scan.
    QList<qint16> registeredBefore;
    // The codes scanned before the day turns (all four: a question is up).
    qint16 scannedBefore;
};

void PrintTo(const DayTurnCase &testCase, std::ostream *out)
{
    *out << testCase.name;
}

class DayTurnTest : public KitsScreenTest, public testing::WithParamInterface<DayTurnCase>
{};

// A kit that expires today is scanned before midnight; its save comes after. It replaces
// nothing, the operator is told it expired, and the registered lots stay as they were.
TEST_P(DayTurnTest, AKitThatExpiredSinceItsCodesWereScannedReplacesNothing)
{
    const DayTurnCase &turn = GetParam();
    for (const qint16 lot : turn.registeredBefore)
        registerElsewhere(Codes(lot));
    KitValues values;
    values.kitLot = 101;
    values.expiration = QDate(2026, 6, 1);
    const KitCodeSet codes = CodesFor(values);
    const QString parts[] = {codes.adjustor, codes.kit[0], codes.kit[1], codes.kit[2]};
    KitClock::Set([] { return QDateTime(QDate(2026, 6, 1), QTime(23, 59, 30)); });
    for (qint16 position = 0; position < turn.scannedBefore; ++position)
        enter(position, parts[position]);
    KitClock::Set([] { return QDateTime(QDate(2026, 6, 2), QTime(0, 0, 10)); });
    for (qint16 position = turn.scannedBefore; position <= 3; ++position)
        enter(position, parts[position]);
    if (m_screen->SSPanelOverwrite.Visible())
        ClickOn(m_screen->SSCmdOVW);
    if (m_screen->SSPanelKitLot.Visible())
        ClickOn(m_screen->SSCmdKitLot[1]);

    EXPECT_EQ(ShownMessageText().toStdString(),
              text(5980).arg(values.expiration.toString("MM/dd/yyyy")).toStdString());
    EXPECT_FALSE(m_screen->SSPanelOverwrite.Visible());
    EXPECT_FALSE(m_screen->SSPanelKitLot.Visible());
    EXPECT_TRUE(m_screen->SScmdNext.Enabled()) << "the buttons are back";
    const std::shared_ptr<KitCollab> library = New<KitCollab>();
    EXPECT_FALSE(library->FindKit(QStringLiteral("TSH"), 101));
    EXPECT_TRUE(library->FindKit(QStringLiteral("TSH"), 241)) << "the lot offered stays";
    for (const qint16 lot : turn.registeredBefore)
        EXPECT_TRUE(library->FindKit(QStringLiteral("TSH"), lot)) << lot;
}

INSTANTIATE_TEST_SUITE_P(Moments, DayTurnTest,
                         testing::Values(DayTurnCase{"BeforeTheLastCode", {}, 3},
                                         DayTurnCase{"WhileTheReplacementIsAsked", {}, 4},
                                         DayTurnCase{"WhileTheLotToReplaceIsAsked", {102}, 4}),
                         [](const testing::TestParamInfo<DayTurnCase> &info) {
                             return info.param.name;
                         });

TEST_F(KitsScreenTest, PrintPutsAPictureOfTheScreenIntoAFile)
{
    MessageAnswerer ok(1);
    ClickOn(m_screen->SScmdNext);
    ClickOn(m_screen->SScmdPrint);
    ASSERT_TRUE(ok.Asked()) << "the operator is told where the printout went";
    EXPECT_TRUE(ok.Message().contains(QLatin1String(".pdf"))) << qPrintable(ok.Message());
}

} // namespace
