#include "StoreLinkFixture.h"
#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"
#include "support/InputMutator.h"
#include "support/RunSamples.h"

#include <QHash>
#include <cstdio>
#include <gtest/gtest.h>
#include <utility>

namespace {

using namespace RunSamples;

// Good lines of every kind the instrument sends; {P} and {V} stand for a patient and a verifier
// entry on the worklist and are filled in after the mutation, so that a line left whole names
// an entry there is.
const QList<QByteArray> ValidLines = {
    "FINISHED 7001 KIND=1 ENTRY={P} CUP=12 READ=2026-12-14T10:15:00 ACC=A0001 LAST=Miller"
    " FIRST=Ann T1=TSH S1=20 V1=2.35 CPS1=2845 KIT1=241 AT1=2026-12-14T10:14:00 DEC1=2"
    " REP1=2840,2850 T2=FT4 S2=10 CPS2=0 KIT2=242 AT2=2026-12-14T10:14:30 X2=\"Probe blocked\""
    " RESULTS=2",
    "FINISHED 7002 KIND=4 ENTRY={V} CUP=13 READ=2026-12-14T10:15:00 ACC=VER-1 VLOT=V12 VLEVEL=1"
    " VLOW=1 VHIGH=5 T1=TSH S1=20 V1=2.35 CPS1=2845 KIT1=241 AT1=2026-12-14T10:14:00 RESULTS=1",
    "TESTSTATUS {P} TEST=TSH KIT=241 STATUS=2",
    "TESTSTATUS {V} TEST=TSH KIT=241 STATUS=3",
    "SAMPLE 7001 CUP=12 STATUS=10 ACC=A0001 LAST=Doe FIRST=Ann",
    "TEMP REAGENT=8.1 MAIN=37.0 LUM=37.2 AMBSYS=24.5 AMBELEC=31.0",
    "PMT AVG=1200 DEC=800 DARK=35",
    "REAGENT 2 TEST=31 NAME=FT4 COLOR=0xB0D9EB LOT1=900/4/77/12 LOT2=901/4/77/13 PART=1 TESTS=88",
    "KIT 4711 MODE=13 EXP=2027-06-30 LASTADJ=2026-11-20T08:15 DUE=2026-12-20T08:15:30",
    "TUBE S01 SAMPLE=7001 CUP=12 TEST=TSH COLOR=14 CYCLES=3 ISCUP=0 KIT=88 UNIT=2 RLOT=21",
    "PLACE CAROUSEL 5 S01",
    "ADVANCE LOADCHAIN",
    "RESULT CUP=12 ACC=A0001 TEST=TSH RESULT=2.35 SAMPLE=7001",
    "STATE Running",
    "CYCLE 2",
    "MSG PRIME: Filling the system water lines",
    "ERROR 12 Wash pump pressure low",
};

// The words of a line as the format has them: blanks inside double quotes belong to the word.
QStringList Words(const QByteArray &line)
{
    QStringList words;
    QString word;
    bool quoted = false;
    for (const QChar c : QString::fromUtf8(line)) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (c.isSpace() && !quoted) {
            if (!word.isEmpty())
                words.append(std::exchange(word, QString()));
        } else {
            word += c;
        }
    }
    if (!word.isEmpty())
        words.append(word);
    return words;
}

// The value of a field of the line, without its quotes.
QString FieldText(const QStringList &words, const QString &name)
{
    for (const QString &word : words) {
        if (word.startsWith(name + QLatin1Char('=')))
            return word.mid(name.size() + 1).remove(QLatin1Char('"'));
    }
    return QString();
}

// A whole number as the format writes it, decimal or hexadecimal after "0x".
qint64 Number(const QString &text)
{
    return text.startsWith(QLatin1String("0x")) ? text.mid(2).toLongLong(nullptr, 16)
                                                : text.toLongLong();
}

class InstrumentLineFuzzTest : public StoreLinkFixture
{
protected:
    void SetUp() override
    {
        StoreLinkFixture::SetUp();
        // What is checked here is what is kept, not that it reached the disk: thousands of
        // inputs do not wait for it.
        SqlQuery(*m_database, QStringLiteral("PRAGMA synchronous = OFF")).exec();
        ASSERT_EQ(KitLotOf(*m_database, QStringLiteral("TSH")), 241);
        ASSERT_EQ(KitLotOf(*m_database, QStringLiteral("FT4")), 242);
        StartByteLine();
    }

    // An entry of each kind on the worklist: one that a stored sample took off is made anew.
    void KeepEntries()
    {
        const auto onWorklist = [this](qint32 entry) {
            return entry != 0 && Count(QStringLiteral("SELECT COUNT(*) FROM Worklist WHERE"
                                                      " Worklist_ID = %1")
                                           .arg(entry)) == 1;
        };
        if (!onWorklist(m_patient))
            m_patient = AddPatient(12, QStringLiteral("A0001"));
        if (!onWorklist(m_verifier))
            m_verifier = AddVerifier(13, QStringLiteral("VER-1"), QStringLiteral("V12"), 1, 1, 5);
    }

    // One line goes over the line: reported and nothing of it stored or announced, or taken
    // whole with what it says (a cup, name or accession that differs from the entry's, or a kit
    // lot named for a test no pack measured, only noted).
    void Check(const QByteArray &line)
    {
        const QString before = RunState();
        const qsizetype reportsBefore = ReportedNumbers().size();
        const qint32 samplesBefore = Count(QStringLiteral("SELECT COUNT(*) FROM Samples"));
        // The cup the entry a finished sample names is on before the line arrives; -1 for none.
        const QStringList words = Words(line);
        const qint32 entryCup =
            words.value(0) == QLatin1String("FINISHED")
                ? Count(QStringLiteral("SELECT COALESCE(MAX(Worklist_SampleCupNum), -1)"
                                       " FROM Worklist WHERE Worklist_ID = %1")
                            .arg(Number(FieldText(words, QStringLiteral("ENTRY")))))
                : -1;
        m_resultChannel->ClearPublished();

        Arrive(line + '\n');

        const QList<qint32> reports = ReportedNumbers().mid(reportsBefore);
        const qsizetype notes = reports.count(InstrumentSystemError::SampleDiffersFromEntry) +
                                reports.count(InstrumentSystemError::KitLotLeftOut);
        if (notes < reports.size()) {
            ++m_refused;
            EXPECT_EQ(RunState(), before) << "a reported line changed the store";
            for (const qint32 event : m_resultChannel->PublishedIDs())
                ADD_FAILURE() << "a reported line announced event " << event;
            return;
        }
        const QString keyword = words.value(0);
        ++m_taken[keyword];
        if (keyword == QLatin1String("FINISHED"))
            CheckStored(line, samplesBefore, entryCup);
        else if (keyword == QLatin1String("TESTSTATUS"))
            CheckTestStatus(line);
        else
            EXPECT_EQ(RunState(), before) << "a status message changed the store";
    }

    // The sample stored is the one the line names, for the entry it names and on the cup that
    // entry had.
    void CheckStored(const QByteArray &line, qint32 samplesBefore, qint32 entryCup)
    {
        ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Samples")), samplesBefore + 1)
            << "a FINISHED line taken without a sample stored";
        const QStringList words = Words(line);
        const QString stored = QueryValue(
            m_database->connection(),
            QStringLiteral("SELECT Samples_SampleID || ' ' || Samples_WorklistID || ' '"
                           " || Samples_CupNum FROM Samples ORDER BY Samples_ID DESC LIMIT 1"));
        EXPECT_EQ(stored, QStringLiteral("%1 %2 %3")
                              .arg(Number(words.value(1)))
                              .arg(Number(FieldText(words, QStringLiteral("ENTRY"))))
                              .arg(entryCup));
    }

    // The test's status is the one the line gives.
    void CheckTestStatus(const QByteArray &line)
    {
        const QStringList words = Words(line);
        SqlQuery query(*m_database, QStringLiteral("SELECT WorklistTests_Status FROM WorklistTests"
                                                   " WHERE WorklistTests_WorklistID = :entry"
                                                   " AND WorklistTests_TestCode = :test"));
        query.bind(QStringLiteral(":entry"), Number(words.value(1)))
            .bind(QStringLiteral(":test"), FieldText(words, QStringLiteral("TEST")))
            .exec();
        ASSERT_TRUE(query.next()) << "a TESTSTATUS line taken without its test's status kept";
        EXPECT_EQ(query.value<QString>(0).toLongLong(),
                  Number(FieldText(words, QStringLiteral("STATUS"))));
    }

    qint32 m_patient = 0;
    qint32 m_verifier = 0;
    qint64 m_refused = 0;
    // The lines taken, by keyword.
    QHash<QString, qint64> m_taken;
};

TEST_F(InstrumentLineFuzzTest, EveryLineIsTakenWholeOrRefusedWithAReportAndNothingStored)
{
    const FuzzRun run = FuzzRun::FromEnvironment(4000);
    const InputMutator inputs(run.seed, ValidLines);
    const auto makeInput = [&](qint64 index) {
        KeepEntries();
        return inputs.Input(index)
            .replace("{P}", QByteArray::number(m_patient))
            .replace("{V}", QByteArray::number(m_verifier));
    };
    CheckInputs(run, makeInput, [this](const QByteArray &input) {
        // A line end the mutation put in makes two lines, each taken or refused on its own.
        for (const QByteArray &line : input.split('\n'))
            Check(line);
    });
    // The run went both ways: lines of the store taken, and lines refused.
    EXPECT_GT(m_taken.value(QStringLiteral("FINISHED")), 0);
    EXPECT_GT(m_taken.value(QStringLiteral("TESTSTATUS")), 0);
    EXPECT_GT(m_refused, 0);
    std::printf("%lld inputs: %lld lines refused, %lld FINISHED and %lld TESTSTATUS taken\n",
                static_cast<long long>(run.count), static_cast<long long>(m_refused),
                static_cast<long long>(m_taken.value(QStringLiteral("FINISHED"))),
                static_cast<long long>(m_taken.value(QStringLiteral("TESTSTATUS"))));
}

} // namespace
