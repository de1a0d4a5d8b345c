/*
 * Implements the worklist entry test fixture on top of the store fixture. SetUp registers services
 * and components, then creates the string table, error channel and record factory, and TearDown
 * releases them in roughly reverse order. The configuration setters write the Config table
 * directly with SQL. The operator helpers drive the default entry screen instance through the
 * controls test helpers and drain events after typing. The side readers and writers go through the
 * CollabFactory record objects or plain SQL on the Worklist table, never through the screen.
 */
#include "WorklistEntryFixture.h"

#include "components/ComponentRegistry.h"
#include "components/StringTable.h"
#include "controls/ControlsTestHelpers.h"
#include "core/modMain.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/services/CoreComponentRegistration.h"
#include "platform/services/RegisterServices.h"
#include "platform/store/SqlQuery.h"

using namespace ControlsTest;

namespace {

// The column name is spliced into the SQL text with arg because placeholders can bind only values.
// The UPDATE has no WHERE, so every Config row gets the value.
void SetConfig(const Database &database, const QString &sColumn, qint32 value)
{
    // The column names are the test's own constants, never input.
    SqlQuery(database, QStringLiteral("UPDATE Config SET %1 = :value").arg(sColumn))
        .bind(QStringLiteral(":value"), value)
        .exec();
}

// Joins the row's main text with sub-items 1 to nColumns-1 using '|'; e.g. nColumns 4 gives
// "text|s1|s2|s3". With nColumns of 1 or less, only the main text comes back.
QString RowText(const ListItem &row, qint16 nColumns)
{
    QStringList texts{row.Text()};
    for (qint16 i = 1; i < nColumns; ++i)
        texts.append(row.SubItems(i));
    return texts.join(QLatin1Char('|'));
}

} // namespace

// The base store fixture runs first, so the database is there before registration, string table
// and record factory are set up on it.
void WorklistEntryFixture::SetUp()
{
    StoreFixture::SetUp();
    InstallOffscreenWarningFilter();
    RegisterServiceComponents();
    RegisterCoreComponents();
    ConnectShellServices();
    g_nLanguage = 0;
    g_objStringTable = New<StringTable>();
    // From here on, reported errors are collected by m_errors. TearDown closes it with
    // m_bErrorsExpected, so a test that expects errors must set that flag before it ends.
    m_errors.open();
    m_records = New<CollabFactory>();
}

// Forms are unloaded and events drained while the string table and record factory still exist.
// Only then are the globals released, events drained once more and the component registry cleared,
// before the base fixture tears down the store.
void WorklistEntryFixture::TearDown()
{
    UnloadFormsAndDrain();
    m_errors.close(m_bErrorsExpected);
    g_objStringTable.reset();
    m_records.reset();
    DrainEvents();
    ComponentRegistry::instance().clear();
    RemoveOffscreenWarningFilter();
    StoreFixture::TearDown();
}

void WorklistEntryFixture::SetAutoIncrement(bool bOn)
{
    // Booleans are stored as the integers 1 and 0.
    SetConfig(database(), QStringLiteral("Config_AutoIncrement"), bOn ? 1 : 0);
}

void WorklistEntryFixture::SetSkipOptions(bool bSkipName, bool bSkipDemographics)
{
    SetConfig(database(), QStringLiteral("Config_SkipName"), bSkipName ? 1 : 0);
    SetConfig(database(), QStringLiteral("Config_SkipDemographics"), bSkipDemographics ? 1 : 0);
}

void WorklistEntryFixture::SetFormats(qint32 lDateFormat, qint32 lNumberFormat)
{
    SetConfig(database(), QStringLiteral("Config_DateFormat"), lDateFormat);
    SetConfig(database(), QStringLiteral("Config_NumberFormat"), lNumberFormat);
}

void WorklistEntryFixture::SetLISMode(qint16 nLISMode)
{
    // The qint16 mode is widened to qint32 for SetConfig.
    SetConfig(database(), QStringLiteral("Config_LISMode"), nLISMode);
}

frmWorklistEntry &WorklistEntryFixture::OpenScreen()
{
    // The default instance, as the program uses it: the worklist display reaches the entry
    // screen through it.
    m_screen = &DefaultInstance<frmWorklistEntry>();
    ShowActive(*m_screen);
    return *m_screen;
}

// Needs a prior OpenScreen, because m_screen is dereferenced without a check. The drain lets the
// unload's queued events finish before the test goes on.
void WorklistEntryFixture::CloseScreen()
{
    m_screen->Unload();
    DrainEvents();
}

void WorklistEntryFixture::ChooseKind(qint32 lKind)
{
    // Kind codes start at 1 while the SScmdChoice array starts at 0, so kind 1 clicks element 0.
    ClickOn(m_screen->SScmdChoice[static_cast<qint16>(lKind - 1)]);
}

void WorklistEntryFixture::TypeInto(TextBox &box, const QString &sText)
{
    // Focus comes first, so the keys land in this box and the leave check of the control left
    // runs. The drain afterwards lets the events queued by typing finish.
    FocusOn(box);
    TypeText(box, sText);
    DrainEvents();
}

void WorklistEntryFixture::ClearBox(TextBox &box)
{
    // The text is selected and Backspace is pressed instead of assigning Text, so the box's key
    // handling sees the deletion. On an empty box the selection length is 0.
    FocusOn(box);
    box.setSelStart(0);
    box.setSelLength(box.Text().size());
    PressKey(box, Qt::Key_Backspace);
    DrainEvents();
}

void WorklistEntryFixture::FocusOn(Control &control)
{
    // This and the next few helpers are thin wrappers that give tests the fixture's names for the
    // controls test helpers.
    Focus(control);
}

void WorklistEntryFixture::Press(SSCommand &button)
{
    ClickOn(button);
}

void WorklistEntryFixture::Tick(CheckBox &box)
{
    ClickOn(box);
}

bool WorklistEntryFixture::Choose(ComboBox &list, const QString &sItem)
{
    return ChooseListItem(list, sItem);
}

void WorklistEntryFixture::EnterPatient(const QString &sCup, const QString &sAccession,
                                        const QString &sLast, const QString &sFirst)
{
    // Cup and accession are always typed. Last and first names are typed only when non-empty, so
    // the defaults leave those boxes untouched.
    TypeInto(m_screen->txtPatientCupNum, sCup);
    TypeInto(m_screen->txtPatientAccession, sAccession);
    if (!sLast.isEmpty())
        TypeInto(m_screen->txtPatientLast, sLast);
    if (!sFirst.isEmpty())
        TypeInto(m_screen->txtPatientFirst, sFirst);
}

void WorklistEntryFixture::EnterControl(const QString &sCup, const QString &sName,
                                        const QString &sLot, const QString &sLevel)
{
    TypeInto(m_screen->txtControlCupNum, sCup);
    // Each list choice is checked with EXPECT_TRUE, which streams the wanted text on failure.
    // Because a failed EXPECT does not return, the later choices are still attempted.
    EXPECT_TRUE(Choose(m_screen->cmbControlName, sName)) << sName.toStdString();
    EXPECT_TRUE(Choose(m_screen->cmbControlLot, sLot)) << sLot.toStdString();
    EXPECT_TRUE(Choose(m_screen->cmbControlLevel, sLevel)) << sLevel.toStdString();
}

void WorklistEntryFixture::EnterAdjustor(const QString &sCup, const QString &sTest,
                                         const QString &sKitLot, const QString &sLevelText)
{
    TypeInto(m_screen->txtAdjustorCupNum, sCup);
    EXPECT_TRUE(Choose(m_screen->cmbAdjustorTest, sTest)) << sTest.toStdString();
    EXPECT_TRUE(Choose(m_screen->cmbAdjustorKitLot, sKitLot)) << sKitLot.toStdString();
    // The adjustor level is chosen by its shown text, not by a level code.
    EXPECT_TRUE(Choose(m_screen->cmbAdjustorLevel, sLevelText)) << sLevelText.toStdString();
}

void WorklistEntryFixture::EnterVerifier(const QString &sCup, const QString &sAccession,
                                         const QString &sLot, const QString &sLevel,
                                         const QString &sLow, const QString &sHigh)
{
    // Every verifier field is a text box, so all six values are typed in order and no list choice
    // is made.
    TypeInto(m_screen->txtVerifierCupNum, sCup);
    TypeInto(m_screen->txtVerifierAccession, sAccession);
    TypeInto(m_screen->txtVerifierLot, sLot);
    TypeInto(m_screen->txtVerifierLevel, sLevel);
    TypeInto(m_screen->txtVerifierLowRange, sLow);
    TypeInto(m_screen->txtVerifierHighRange, sHigh);
}

QStringList WorklistEntryFixture::DupRows() const
{
    QStringList rows;
    ListItemCollection &items = m_screen->lstvDupSampleCupRecs.ListItems();
    // ListItems is 1-based, hence the loop from 1 to Count inclusive. Each row yields its text and
    // first two sub-items joined as "a|b|c".
    for (qint32 i = 1; i <= items.Count(); ++i) {
        const ListItem &row = items.Item(i);
        rows.append(QStringList{row.Text(), row.SubItems(1), row.SubItems(2)}.join('|'));
    }
    return rows;
}

void WorklistEntryFixture::ChooseDupRow(qint32 nRow)
{
    // nRow is 1-based, as in ListItems. The row is selected before SScmdDSCROK is pressed.
    m_screen->lstvDupSampleCupRecs.ListItems().Item(nRow).setSelected(true);
    Press(m_screen->SScmdDSCROK);
}

QStringList WorklistEntryFixture::FoundRows() const
{
    QStringList rows;
    ListItemCollection &items = m_screen->lstvFoundResults.ListItems();
    for (qint32 i = 1; i <= items.Count(); ++i)
        rows.append(RowText(items.Item(i), 4));
    return rows;
}

void WorklistEntryFixture::ChooseFoundRow(qint32 nRow)
{
    // Same pattern as ChooseDupRow: a 1-based row is selected, then SScmdFoundResOK is pressed.
    m_screen->lstvFoundResults.ListItems().Item(nRow).setSelected(true);
    Press(m_screen->SScmdFoundResOK);
}

qint64 WorklistEntryFixture::EntryCount(qint32 lKind) const
{
    // COUNT(*) always yields exactly one row, so next() lands on it even when no entry of the kind
    // exists and the count is 0.
    SqlQuery count(database(), QStringLiteral("SELECT COUNT(*) FROM Worklist"
                                              " WHERE Worklist_Kind = :kind"));
    count.bind(QStringLiteral(":kind"), lKind).exec();
    count.next();
    return count.value<qint64>(0);
}

void WorklistEntryFixture::SetSampleStatus(qint32 lKey, qint32 lStatus)
{
    // Writes straight to the row by primary key. An unknown key updates no row, and nothing here
    // reports that.
    SqlQuery(database(), QStringLiteral("UPDATE Worklist SET Worklist_SampleStatus = :status"
                                        " WHERE Worklist_ID = :id"))
        .bind(QStringLiteral(":status"), lStatus)
        .bind(QStringLiteral(":id"), lKey)
        .exec();
}

void WorklistEntryFixture::SetCreated(qint32 lKey, const QString &sIsoTime)
{
    // The time is bound as the caller's text, as given.
    SqlQuery(database(), QStringLiteral("UPDATE Worklist SET Worklist_TimeCreated = :time"
                                        " WHERE Worklist_ID = :id"))
        .bind(QStringLiteral(":time"), sIsoTime)
        .bind(QStringLiteral(":id"), lKey)
        .exec();
}

qint32 WorklistEntryFixture::LastKey(qint32 lKind) const
{
    // COALESCE turns the NULL of MAX over no rows into 0, so a kind with no entries gives key 0.
    SqlQuery last(database(), QStringLiteral("SELECT COALESCE(MAX(Worklist_ID), 0)"
                                             " FROM Worklist WHERE Worklist_Kind = :kind"));
    last.bind(QStringLiteral(":kind"), lKind).exec();
    last.next();
    return last.value<qint32>(0);
}

QString WorklistEntryFixture::Text(qint32 lNumber)
{
    // Valid only between SetUp and TearDown, while g_objStringTable is set.
    return g_objStringTable->GetString(lNumber);
}

QList<ReportedError> WorklistEntryFixture::TakeErrors()
{
    return m_errors.take();
}

// Reads the shown values straight from the controls. Any kind value other than patient, control or
// adjustor falls to the verifier panel.
QString WorklistEntryFixture::PanelText(qint32 lKind) const
{
    const frmWorklistEntry &s = *m_screen;
    QStringList fields;
    switch (lKind) {
    case WorklistKind::Patient:
        fields = {s.txtPatientCupNum.Text(),    s.txtPatientDilution.Text(),
                  s.txtPatientAccession.Text(), s.txtPatientLast.Text(),
                  s.txtPatientFirst.Text(),     s.txtPatientID.Text(),
                  s.txtPatientSex.Text(),       s.txtPatientBirth.Text(),
                  s.txtPatientPhysician.Text(), s.txtPatientComments.Text()};
        break;
    case WorklistKind::Control:
        fields = {s.txtControlCupNum.Text(), s.txtControlDilution.Text(), s.cmbControlName.Text(),
                  s.cmbControlLot.Text(), s.cmbControlLevel.Text()};
        break;
    case WorklistKind::Adjustor:
        fields = {s.txtAdjustorCupNum.Text(), s.cmbAdjustorTest.Text(), s.cmbAdjustorKitLot.Text(),
                  s.lblAdjustorLotValue.Caption(), s.cmbAdjustorLevel.Text()};
        break;
    default:
        fields = {s.txtVerifierCupNum.Text(),    s.txtVerifierDilution.Text(),
                  s.txtVerifierAccession.Text(), s.txtVerifierLot.Text(),
                  s.txtVerifierLevel.Text(),     s.txtVerifierLowRange.Text(),
                  s.txtVerifierHighRange.Text()};
        break;
    }
    return fields.join(QLatin1Char('|'));
}

// Reads the entry through its kind's record object and returns "(gone)" when GoToRec cannot find
// the key. As in PanelText, an unknown kind is treated as a verifier.
QString WorklistEntryFixture::StoredText(qint32 lKind, qint32 lKey) const
{
    // Maps adjustor level code 0 to string-table text 512 and code 1 to text 319; any other code
    // gives text 250.
    const auto level = [](qint32 code) {
        return code == 0 ? Text(512) : code == 1 ? Text(319) : Text(250);
    };
    QStringList fields;
    switch (lKind) {
    case WorklistKind::Patient: {
        const auto pat = m_records->GetPatWLCollab();
        if (!pat->GoToRec(lKey))
            return QStringLiteral("(gone)");
        // A null birth date becomes an empty field; any other date is formatted as MM/dd/yyyy.
        const QDate birth = pat->Birthdate();
        fields = {QString::number(pat->SampleCupNum()),
                  QString::number(pat->ManDilFact()),
                  pat->AccNum(),
                  pat->LastName(),
                  pat->FirstName(),
                  pat->Identifier(),
                  QString::number(pat->Sex()),
                  birth.isNull() ? QString() : birth.toString(QStringLiteral("MM/dd/yyyy")),
                  pat->PhysicianName(),
                  pat->Comments()};
        break;
    }
    case WorklistKind::Control: {
        const auto ctl = m_records->GetCtlWLCollab();
        if (!ctl->GoToRec(lKey))
            return QStringLiteral("(gone)");
        // Name and lot come from the control catalogue record found by the entry's ControlsID, not
        // from the worklist row itself.
        const auto data = New<CtlData>();
        data->Find(ctl->ControlsID());
        fields = {QString::number(ctl->SampleCupNum()), QString::number(ctl->ManDilFact()),
                  data->ControlName(), data->ControlLot(), QString::number(ctl->ControlLevel())};
        break;
    }
    case WorklistKind::Adjustor: {
        const auto adj = m_records->GetAdjWLCollab();
        if (!adj->GoToRec(lKey))
            return QStringLiteral("(gone)");
        const auto data = New<AdjData>();
        // Test name, kit lot, adjustor lot and level code all come from the adjustor catalogue
        // record found by AdjustorsID.
        data->Find(adj->AdjustorsID());
        fields = {QString::number(adj->SampleCupNum()), data->TestName(),
                  QString::number(data->KitLot()), QString::number(data->AdjustorLot()),
                  level(data->AdjustorLevel())};
        break;
    }
    default: {
        const auto ver = m_records->GetVerWLCollab();
        if (!ver->GoToRec(lKey))
            return QStringLiteral("(gone)");
        // The verifier level is held as a character code and shown as that single character.
        fields = {QString::number(ver->SampleCupNum()),
                  QString::number(ver->ManDilFact()),
                  ver->AccNum(),
                  ver->VerifierLotNum(),
                  QString(QChar(ver->VerifierLevel())),
                  QString::number(ver->VerifierLowRange()),
                  QString::number(ver->VerifierHighRange())};
        break;
    }
    }
    return fields.join(QLatin1Char('|'));
}

void WorklistEntryFixture::TakeOffWorklist(qint32 lKind, qint32 lKey)
{
    // Picks the kind's record object, treating any unknown kind as a verifier. ASSERT_TRUE returns
    // only from this helper, so Delete runs only when the key was found, but the calling test goes
    // on unless it checks for a fatal failure.
    std::shared_ptr<WorklistCollab> records;
    switch (lKind) {
    case WorklistKind::Patient:
        records = m_records->GetPatWLCollab();
        break;
    case WorklistKind::Control:
        records = m_records->GetCtlWLCollab();
        break;
    case WorklistKind::Adjustor:
        records = m_records->GetAdjWLCollab();
        break;
    default:
        records = m_records->GetVerWLCollab();
        break;
    }
    ASSERT_TRUE(records->GoToRec(lKey));
    records->Delete();
}

qint32 WorklistEntryFixture::StorePatient(qint16 nCup, const QString &sAccession,
                                          const QString &sLast, const QString &sFirst)
{
    // The pattern is AddNew, setters, then Update, with PrimaryKey read after Update.
    const auto pat = m_records->GetPatWLCollab();
    pat->AddNew();
    pat->SetSampleCupNum(nCup);
    pat->SetAccNum(sAccession);
    pat->SetLastName(sLast);
    pat->SetFirstName(sFirst);
    pat->Update();
    return pat->PrimaryKey();
}

qint32 WorklistEntryFixture::StoreControl(qint16 nCup, const QString &sName, const QString &sLot,
                                          quint8 nLevel)
{
    // Finds the catalogue ID by matching the lot text among the lots of sName. If several lots
    // match, the last one wins; if none does, 0 is stored as the ControlsID.
    const auto ctl = m_records->GetCtlWLCollab();
    qint32 lControlsID = 0;
    for (const WorklistChoice &lot : ctl->ControlLots(sName))
        if (lot.Text == sLot)
            lControlsID = lot.Key;
    ctl->AddNew();
    ctl->SetSampleCupNum(nCup);
    ctl->SetControlsID(lControlsID);
    ctl->SetControlLevel(nLevel);
    ctl->Update();
    return ctl->PrimaryKey();
}

qint32 WorklistEntryFixture::StoreAdjustor(qint16 nCup, const QString &sTest, qint32 lKitLot,
                                           qint32 lLevelCode)
{
    // Walks test, then kit lot, then level choices to find the AdjustorsID. The kit lot is
    // compared as its decimal text, the last matching level wins, and with no match 0 is stored.
    const auto adj = m_records->GetAdjWLCollab();
    qint32 lAdjustorsID = 0;
    for (const WorklistChoice &test : adj->AdjustorTests()) {
        if (test.Text != sTest)
            continue;
        for (const WorklistChoice &kitLot : adj->KitLots(test.Key)) {
            if (kitLot.Text != QString::number(lKitLot))
                continue;
            for (const AdjustorLevelChoice &level : adj->AdjustorLevels(kitLot.Key))
                if (level.LevelCode == lLevelCode)
                    lAdjustorsID = level.AdjustorsID;
        }
    }
    adj->AddNew();
    adj->SetSampleCupNum(nCup);
    adj->SetAdjustorsID(lAdjustorsID);
    adj->Update();
    return adj->PrimaryKey();
}

qint32 WorklistEntryFixture::StoreVerifier(qint16 nCup, const QString &sAccession,
                                           const QString &sLot, quint8 nLevel)
{
    // Verifier entries store the accession, lot and level directly, without a catalogue lookup.
    const auto ver = m_records->GetVerWLCollab();
    ver->AddNew();
    ver->SetSampleCupNum(nCup);
    ver->SetAccNum(sAccession);
    ver->SetVerifierLotNum(sLot);
    ver->SetVerifierLevel(nLevel);
    ver->Update();
    return ver->PrimaryKey();
}
