#include "worklist/WorklistFileImport.h"
#include "WorklistFileStoreFixture.h"
#include "components/WorklistErrors.h"
#include "platform/store/SqlQuery.h"
#include "worklist/WorklistFileError.h"
#include "worklist/WorklistFileExport.h"

#include <QFile>

namespace {

using Result = WorklistFileImport::Result;

class WorklistFileImportTest : public WorklistFileStoreFixture
{
protected:
    void SetUp() override
    {
        WorklistFileStoreFixture::SetUp();
        m_fileImport =
            std::make_unique<WorklistFileImport>(m_formatter, *m_adjData, *m_ctlData, *m_import);
    }

    QString path() const { return tempPath(QStringLiteral("worklist.txt")); }

    Result load(const QByteArray &bytes)
    {
        writeFile(path(), bytes);
        return m_fileImport->load(path(), [this] { ++m_pauses; });
    }

    QStringList validFileLines()
    {
        const WorklistLines lines = validLines();
        return {QStringLiteral("1,5,1,ACC5,Doe,Jane,P-17,2,01/31/1980,Dr Who,fasting"),
                QStringLiteral("2,12,1,2,%1").arg(lines.Controls[0].lControlsID),
                QStringLiteral("3,20,%1").arg(lines.Adjustors[0].lAdjustorsID),
                QStringLiteral("4,30,2,VACC,VL1,65,0.5,2.25")};
    }

    std::unique_ptr<WorklistFileImport> m_fileImport;
    int m_pauses = 0;
};

TEST_F(WorklistFileImportTest, SavedWorklistLoadsBackIntoAnEmptyWorklist)
{
    WorklistLines saved = validLines();
    saved.Patients.append({6, 3, QStringLiteral("ACC6"), {}, {}, {}, 0, QDate(), {}, {}});
    m_import->AddEntries(saved);
    ASSERT_TRUE(m_patients->Search({0, QStringLiteral("ACC6"), {}, {}}));
    save(path());
    EXPECT_EQ(m_patients->AccNum(), QStringLiteral("ACC5"))
        << "the record object is re-read and left on its first entry";

    SqlQuery(database(), QStringLiteral("DELETE FROM Worklist")).exec();
    ASSERT_EQ(entryCount(), 0);
    EXPECT_EQ(m_fileImport->load(path()), Result::Added);
    EXPECT_EQ(worklist(), saved);
}

// What the program saved through its record objects, with the characters the entry boxes' keys
// refuse (hyphens, slashes, quotes, percent signs, tildes) and negative ranges, is saved to a file
// and loaded back field by field.
TEST_F(WorklistFileImportTest, EntriesSavedThroughTheRecordObjectsLoadBackFieldByField)
{
    const WorklistLines valid = validLines();
    const auto addPatient = [this](qint16 cup, const char *accession, const char *text) {
        m_patients->AddNew();
        m_patients->SetSampleCupNum(cup);
        m_patients->SetManDilFact(2);
        m_patients->SetAccNum(QString::fromUtf8(accession));
        m_patients->SetLastName(QString::fromUtf8(text));
        m_patients->SetFirstName(QString::fromUtf8(text));
        m_patients->SetIdentifier(QString::fromUtf8(accession));
        m_patients->SetSex(1);
        m_patients->SetBirthdate(QDate(1961, 2, 28));
        m_patients->SetPhysicianName(QString::fromUtf8(text));
        m_patients->SetComments(QString::fromUtf8(text));
        m_patients->Update();
    };
    addPatient(5, "ACC-0001", "O'Neil-Smith");
    addPatient(6, "12/34 \"B\"", "50% \"quoted\" ~x/y");
    m_controls->AddNew();
    m_controls->SetSampleCupNum(12);
    m_controls->SetManDilFact(1);
    m_controls->SetControlLevel(valid.Controls[0].nControlLevel);
    m_controls->SetControlsID(valid.Controls[0].lControlsID);
    m_controls->Update();
    m_adjustors->AddNew();
    m_adjustors->SetSampleCupNum(20);
    m_adjustors->SetAdjustorsID(valid.Adjustors[0].lAdjustorsID);
    m_adjustors->Update();
    const auto addVerifier = [this](qint16 cup, const char *accession, const char *lot, char level,
                                    double low, double high) {
        m_verifiers->AddNew();
        m_verifiers->SetSampleCupNum(cup);
        m_verifiers->SetManDilFact(1);
        m_verifiers->SetAccNum(QString::fromUtf8(accession));
        m_verifiers->SetVerifierLotNum(QString::fromUtf8(lot));
        m_verifiers->SetVerifierLevel(quint8(level));
        m_verifiers->SetVerifierLowRange(low);
        m_verifiers->SetVerifierHighRange(high);
        m_verifiers->Update();
    };
    addVerifier(30, "V-2026/\"7\"%", "L-12/'%", '-', -12.5, -0.25);
    addVerifier(31, "~V 1", "LOT-9", 'a', -100, 100);
    const WorklistLines saved = worklist();
    ASSERT_EQ(saved.Patients.size(), 2);
    ASSERT_EQ(saved.Verifiers.size(), 2);
    EXPECT_EQ(saved.Patients[0].sAccNum, QStringLiteral("ACC-0001"));
    EXPECT_EQ(saved.Verifiers[0].dVerifierLowRange, -12.5);

    save(path());
    SqlQuery(database(), QStringLiteral("DELETE FROM Worklist")).exec();
    ASSERT_EQ(m_fileImport->load(path()), Result::Added);
    const WorklistLines loaded = worklist();
    EXPECT_EQ(loaded.Patients, saved.Patients);
    EXPECT_EQ(loaded.Controls, saved.Controls);
    EXPECT_EQ(loaded.Adjustors, saved.Adjustors);
    EXPECT_EQ(loaded.Verifiers, saved.Verifiers);
}

TEST_F(WorklistFileImportTest, AddsKindByKindWhateverTheFileOrder)
{
    QStringList lines = validFileLines();
    std::reverse(lines.begin(), lines.end());
    ASSERT_EQ(load(WorklistFileBytes(lines)), Result::Added);
    EXPECT_EQ(kindsInOrderAdded(), (QList<qint32>{WorklistKind::Patient, WorklistKind::Adjustor,
                                                  WorklistKind::Control, WorklistKind::Verifier}));
    EXPECT_EQ(m_pauses, 1);
}

TEST_F(WorklistFileImportTest, LoadingTwiceAddsEveryEntryTwice)
{
    const QByteArray bytes = WorklistFileBytes(validFileLines());
    ASSERT_EQ(load(bytes), Result::Added);
    ASSERT_EQ(load(bytes), Result::Added);
    EXPECT_EQ(entryCount(), 8);
}

TEST_F(WorklistFileImportTest, UnknownOrInactiveDefinitionsAreSkippedAndTheRestAdded)
{
    const QList<qint32> lots = controlLots();
    ASSERT_GE(lots.size(), 2);
    setControlLotActive(lots[1], false);
    const qint32 adjustor = adjustorDefinitions().value(0);
    ASSERT_EQ(load(WorklistFileBytes(
                  {QStringLiteral("2,1,1,1,%1").arg(lots[0]),
                   QStringLiteral("2,2,1,1,%1").arg(lots[1]), QStringLiteral("2,3,1,1,999999"),
                   QStringLiteral("3,4,%1").arg(adjustor), QStringLiteral("3,5,999999")})),
              Result::Added);
    const WorklistLines added = worklist();
    ASSERT_EQ(added.Controls.size(), 1);
    EXPECT_EQ(added.Controls[0].lControlsID, lots[0]);
    ASSERT_EQ(added.Adjustors.size(), 1);
    EXPECT_EQ(added.Adjustors[0].lAdjustorsID, adjustor);
}

struct NothingAddedCase
{
    const char *name;
    QStringList badLines;
    qint32 errorNumber;
};

void PrintTo(const NothingAddedCase &c, std::ostream *out)
{
    *out << c.name;
}

class WorklistFileAllOrNothing : public WorklistFileImportTest,
                                 public ::testing::WithParamInterface<NothingAddedCase>
{};

// Good lines before and after the bad one: the load stops and the worklist stays as it was.
TEST_P(WorklistFileAllOrNothing, BadLineInTheMiddleAddsNothing)
{
    m_import->AddEntries(validLines());
    const WorklistLines before = worklist();
    QStringList lines = validFileLines();
    lines.insert(2, GetParam().badLines.join(QStringLiteral("\r\n")));
    const ComError error = ErrorOf([&] { load(WorklistFileBytes(lines)); });
    EXPECT_EQ(error.number(), GetParam().errorNumber) << error.description().toStdString();
    EXPECT_EQ(worklist(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, WorklistFileAllOrNothing,
    ::testing::Values(
        NothingAddedCase{"TooFewFields", {"1,5,1,A"}, WorklistFileError::SubscriptOutOfRange},
        NothingAddedCase{
            "BadBirthDate", {"1,5,1,A,,,,0,someday,,"}, WorklistFileError::TypeMismatch},
        NothingAddedCase{
            "CupBeyond16Bits", {"1,99999,1,A,,,,0,00:00:00,,"}, WorklistFileError::Overflow},
        // Values the entry panels would not take.
        NothingAddedCase{
            "CupBeyondTheLastCup", {"1,1000,1,A,,,,0,00:00:00,,"}, WorklistFileError::TypeMismatch},
        NothingAddedCase{
            "SexCodeUnknown", {"1,5,1,A,,,,3,00:00:00,,"}, WorklistFileError::TypeMismatch},
        NothingAddedCase{
            "VerifierLevelBeyondAByte", {"4,1,1,A,L,300,1,2"}, WorklistFileError::TypeMismatch},
        NothingAddedCase{
            "RangeLongerThanItsBox", {"4,1,1,A,L,65,-0.00001,2"}, WorklistFileError::TypeMismatch},
        NothingAddedCase{"AccessionOfTwentyMillion",
                         {QStringLiteral("1,5,1,%1,,,,0,00:00:00,,").arg(QString(20000000, u'7'))},
                         WorklistFileError::Overflow},
        NothingAddedCase{"CommentsWithLoneCarriageReturn",
                         {"1,5,1,A,,,,0,00:00:00,,a\rb"},
                         WorklistFileError::TypeMismatch},
        NothingAddedCase{
            "NulByte",
            {QStringLiteral("1,5,1,A,,,,0,00:00:00,,a") + QChar(u'\0') + QStringLiteral("b")},
            WorklistFileError::TypeMismatch}),
    [](const auto &info) { return std::string(info.param.name); });

// The control level is the store's to check: its refusal names the file's line and the value.
TEST_F(WorklistFileImportTest, StoreRefusalNamesTheLineAndTheValue)
{
    const qint32 lot = validLines().Controls[0].lControlsID;
    QStringList lines = validFileLines();
    lines.append(QStringLiteral("2,6,1,2,999999"));
    lines.append(QStringLiteral("' a note"));
    lines.append(QStringLiteral("2,7,1,300,%1").arg(lot));
    const ComError error = ErrorOf([&] { load(WorklistFileBytes(lines)); });
    EXPECT_EQ(error.number(), WorklistError::LoadRefused);
    EXPECT_EQ(error.source(), WorklistFileError::Source());
    const QString description = error.description();
    EXPECT_TRUE(description.startsWith(QStringLiteral("Line 9: the control entry (cup 7)")))
        << description.toStdString();
    EXPECT_TRUE(description.contains(QStringLiteral("300"))) << description.toStdString();
    EXPECT_EQ(entryCount(), 0);
}

TEST_F(WorklistFileImportTest, FilesWithoutEntriesAddNothingAndSaySo)
{
    EXPECT_EQ(m_fileImport->load(tempPath(QStringLiteral("none.txt"))), Result::FileMissing);
    EXPECT_EQ(load(""), Result::NothingToLoad);
    EXPECT_EQ(load(WorklistFileBytes({})), Result::NothingToLoad);
    EXPECT_EQ(load(WorklistFileBytes({QStringLiteral("' only a note")})), Result::NothingToLoad);
    EXPECT_EQ(load("1,5,1,A,,,,0,00:00:00,,\r\n"), Result::NotWorklistFile);
    EXPECT_EQ(m_pauses, 0);
    EXPECT_EQ(entryCount(), 0);
}

TEST_F(WorklistFileImportTest, EmptyWorklistSavesAsTwoLinesThatLoadNothing)
{
    save(path());
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("'WARNING! Do not edit this file manually!\r\n\r\n"));
    EXPECT_EQ(m_fileImport->load(path()), Result::NothingToLoad);
}

// The file holds what the record objects show: started entries too, edits, not deleted entries.
TEST_F(WorklistFileImportTest, SavesWhatTheRecordObjectsShow)
{
    WorklistLines lines = validLines();
    lines.Patients.append({6, 3, QStringLiteral("ACC6"), {}, {}, {}, 1, QDate(), {}, {}});
    lines.Patients.append({7, 4, QStringLiteral("ACC7"), {}, {}, {}, 0, QDate(), {}, {}});
    lines.Verifiers.append({31, 0, {}, QStringLiteral("VL2"), 'b', -1.5, 0.0});
    m_import->AddEntries(lines);
    SqlQuery(database(), QStringLiteral("UPDATE Worklist SET Worklist_SampleStatus = 3"
                                        " WHERE Worklist_SampleCupNum = 12"))
        .exec();
    m_patients->Fetch();
    m_patients->MoveNext();
    m_patients->SetLastName(QStringLiteral("Edited"));
    m_patients->SetBirthdate(QDate(1961, 5, 6));
    m_patients->Update();
    m_patients->MoveNext();
    m_patients->Delete();

    const WorklistLines shown = worklist();
    ASSERT_EQ(shown.Patients.size(), 2);
    EXPECT_EQ(shown.Patients[1].sLastName, QStringLiteral("Edited"));
    EXPECT_EQ(WorklistFileExport(*m_export, *m_patients, *m_controls, *m_adjustors, *m_verifiers)
                  .entries(),
              shown);
}

} // namespace
