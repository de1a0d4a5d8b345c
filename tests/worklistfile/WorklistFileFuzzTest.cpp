#include "WorklistFileStoreFixture.h"
#include "platform/store/SqlQuery.h"
#include "support/InputMutator.h"
#include "worklist/WorklistFileImport.h"
#include "worklist/WorklistFileLayout.h"
#include "worklist/WorklistFileReader.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

namespace {

// A patient line as one text, so that the patients of two lists compare whatever their order.
QStringList PatientKeys(const QList<PatWLLine> &patients)
{
    QStringList keys;
    for (const PatWLLine &line : patients)
        keys.append(QStringList{
            QString::number(line.nSampleCupNum), QString::number(line.nManDilFac), line.sAccNum,
            line.sLastName, line.sFirstName, line.sIdentifier, QString::number(line.nSex),
            line.dtBirthdate.toString(Qt::ISODate), line.sPhysicianName, line.sComments}
                        .join(QLatin1Char('\x1f')));
    std::sort(keys.begin(), keys.end());
    return keys;
}

qsizetype EntryCount(const WorklistLines &lines)
{
    return lines.Patients.size() + lines.Controls.size() + lines.Adjustors.size() +
           lines.Verifiers.size();
}

class WorklistFileFuzzTest : public WorklistFileStoreFixture
{
protected:
    void SetUp() override
    {
        WorklistFileStoreFixture::SetUp();
        // What is checked here is what is kept, not that it reached the disk: hundreds of
        // inputs do not wait for it.
        SqlQuery(database(), QStringLiteral("PRAGMA synchronous = OFF")).exec();
    }

    QList<QByteArray> validFiles()
    {
        const QString control = QString::number(controlLots().value(0));
        const QString adjustor = QString::number(adjustorDefinitions().value(0));
        const QStringList everyKind = {
            QStringLiteral("1,5,1,ACC5,Doe,Jane,P-17,2,01/31/1980,Dr Who,fasting"),
            QStringLiteral("2,12,1,2,") + control, QStringLiteral("3,20,") + adjustor,
            QStringLiteral("4,30,2,VACC,VL1,65,0.5,2.25")};
        QStringList patients;
        for (int cup = 1; cup <= 6; ++cup)
            patients.append(QStringLiteral("1,%1,0,A%1,Last%1,First%1,,1,,,").arg(cup));
        // Texts between quotes, as a file holding a comma has them.
        const QStringList quoted = {
            WorklistFileLayout::QuotedTextsLine,
            QStringLiteral("1,7,1,A7,\"Doe, Jr\",\"\"\"Ann\"\"\",,0,00:00:00,Dr,\"one,\ntwo\""),
            QStringLiteral("4,31,1,\"V,1\",VL2,66,1,2")};
        return {WorklistFileBytes(everyKind), WorklistFileBytes(patients),
                WorklistFileBytes({everyKind.first()}), WorklistFileBytes(quoted)};
    }

    // Takes every entry off the worklist once it holds more than a hundred, so that a long run
    // reads a worklist of about the same size at every input, not one that grows with it.
    void keepWorklistShort()
    {
        constexpr qint64 MostEntries = 100;
        if (entryCount() <= MostEntries)
            return;
        for (WorklistCollab *entries : std::initializer_list<WorklistCollab *>{
                 m_patients.get(), m_controls.get(), m_adjustors.get(), m_verifiers.get()}) {
            entries->Fetch();
            for (entries->MoveFirst(); !entries->Eof(); entries->MoveNext())
                entries->Delete();
        }
        ASSERT_EQ(entryCount(), 0);
    }

    // What the reader makes of the bytes; nothing when it refuses them.
    std::optional<WorklistLines> read(const QByteArray &bytes) const
    {
        try {
            const WorklistFileReader reader(m_formatter);
            const WorklistFileText text = reader.split(bytes);
            if (text.status != WorklistFileStatus::Data)
                return std::nullopt;
            return reader.parse(text.lines);
        } catch (const ComError &) {
            return std::nullopt;
        }
    }
};

// Each file is loaded as the worklist display loads it: all its entries added, or none and the
// load refused with a message.
TEST_F(WorklistFileFuzzTest, AFileIsLoadedWholeOrRefusedWithAMessageAndNothingAdded)
{
    const FuzzRun run = FuzzRun::FromEnvironment(400);
    const InputMutator inputs(run.seed, validFiles());
    WorklistFileImport fileImport(m_formatter, *m_adjData, *m_ctlData, *m_import);
    const QString path = tempPath(QStringLiteral("worklist.txt"));
    qint64 loaded = 0;
    qint64 refused = 0;
    CheckInputs(run, inputs, [&](const QByteArray &input) {
        writeFile(path, input);
        const WorklistLines before = worklist();
        std::optional<WorklistFileImport::Result> result;
        try {
            result = fileImport.load(path);
        } catch (const ComError &error) {
            EXPECT_FALSE(error.description().isEmpty()) << "refused without a reason";
        }
        const WorklistLines after = worklist();
        if (result != WorklistFileImport::Result::Added) {
            ++refused;
            EXPECT_TRUE(after == before) << "a refused file changed the worklist";
            return;
        }
        ++loaded;
        // Every entry the reader reads is added, but controls and adjustors of definitions that
        // are not there, which are left out.
        const std::optional<WorklistLines> read = this->read(input);
        ASSERT_TRUE(read.has_value()) << "a file loaded that the reader refuses";
        const qsizetype added = EntryCount(after) - EntryCount(before);
        EXPECT_EQ(after.Verifiers.size() - before.Verifiers.size(), read->Verifiers.size());
        EXPECT_LE(added, EntryCount(*read));
        QList<PatWLLine> expected = before.Patients;
        expected.append(read->Patients);
        EXPECT_EQ(PatientKeys(after.Patients), PatientKeys(expected));
        keepWorklistShort();
    });
    EXPECT_GT(loaded, 0);
    EXPECT_GT(refused, 0);
    std::printf("%lld files: %lld loaded, %lld refused\n", static_cast<long long>(run.count),
                static_cast<long long>(loaded), static_cast<long long>(refused));
}

} // namespace
