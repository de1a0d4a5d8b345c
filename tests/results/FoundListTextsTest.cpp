// The found list keeps its samples as the record object lists them and writes each text when the
// list draws or reads it: what it shows of each kind, every column of every row, is what the
// list showed when it took each sample's texts from the kind's record object, written by the same
// functions (a cup and an adjustor's lot in decimal, a verifier's level as its character, the
// test column as chosen or text 9), also for texts beyond ASCII, empty and long ones.
#include "ReviewScreenFixture.h"

#include "components/ComponentRegistry.h"
#include "components/StringTable.h"
#include "results/ReviewRules.h"
#include "session/SessionObjects.h"
#include "support/ListColumnsFit.h"

using namespace ControlsTest;

namespace {

class FoundListTextsTest : public ReviewScreenFixture
{
protected:
    void SetUp() override
    {
        ReviewScreenFixture::SetUp();
        const QList<FinishedResult> tsh{Result(QStringLiteral("TSH"), 2.0)};
        const QList<FinishedResult> psa{Result(QStringLiteral("PSA"), 2.0)};
        StorePatient(11, QTime(8, 0), tsh, QStringLiteral("A-100"));
        StorePatient(12, QTime(8, 10), psa, QStringLiteral("A-200"));
        StorePatient(13, QTime(8, 20), tsh, QStringLiteral("A-300"));
        StoreControl(21, QTime(9, 0), tsh);
        StoreControl(22, QTime(9, 10), psa);
        StoreAdjustor(31, QTime(10, 0), QStringLiteral("TSH"));
        StoreAdjustor(32, QTime(10, 10), QStringLiteral("PSA"));
        StoreVerifier(41, QTime(11, 0), tsh);
        StoreVerifier(42, QTime(11, 10), tsh);
        // What the worklist could not have held, written as the store might hold it.
        Exec(QString::fromUtf8(
            "UPDATE PatientSamples SET PS_AccNum = CASE PS_AccNum WHEN 'A-100' THEN 'Ünï-çødé'"
            " WHEN 'A-200' THEN 'A-2' || replace(hex(zeroblob(60)), '00', 'x') ELSE PS_AccNum"
            " END, PS_LastName = CASE PS_AccNum WHEN 'A-100' THEN 'Wójcik' WHEN 'A-200' THEN"
            " '' ELSE 'O''Brien  ' END, PS_FirstName = CASE PS_AccNum WHEN 'A-100' THEN 'Zoë'"
            " ELSE 'Ann' END, PS_Identifier = CASE PS_AccNum WHEN 'A-100' THEN 'ID 汉字'"
            " ELSE '' END, PS_PhysicianName = 'Dr. Ńowak'"));
        Exec(QString::fromUtf8("UPDATE ControlSamples SET CLS_ControlName = 'Thyroïd',"
                               " CLS_ControlLot = CASE WHEN CLS_SamplesID % 2 = 0 THEN '' ELSE"
                               " 'LOT-ß7' END"));
        Exec(QStringLiteral("UPDATE AdjustorSamples SET AS_AdjustorLot = CASE WHEN"
                            " AS_TestName = 'TSH' THEN 40000 ELSE 7 END"));
        Exec(QString::fromUtf8("UPDATE VerifierSamples SET VS_VerifierLevel = CASE WHEN"
                               " VS_SamplesID % 2 = 0 THEN 233 ELSE 66 END,"
                               " VS_VerifierLotNum = 'Ver-Ł1'"));
        OpenScreen();
    }

    // The rows the list showed when it took each found sample's texts from the kind's record
    // object: the cup, the kind's six texts, the key.
    QList<QStringList> RecordRows(qint32 nKind, const QString &sTest)
    {
        const std::shared_ptr<CollabFactory> factory = New<CollabFactory>();
        QList<QStringList> rows;
        const QString sTestColumn = sTest.isEmpty() ? g_objStringTable->GetString(9) : sTest;
        const auto walk = [&](SampleCollab &samples, auto texts) {
            for (bool more = samples.MoveFirst(); more; more = samples.MoveNext()) {
                QStringList row = texts();
                while (row.size() < 7)
                    row << QString();
                rows.append(row << QString::number(samples.PrimaryKey()));
            }
        };
        switch (nKind) {
        case 1: {
            const auto patients = factory->GetPatSampleCollab();
            patients->Search({}, {}, {});
            walk(*patients, [&] {
                return QStringList{QString::number(patients->SampleCupNum()),
                                   patients->AccNum(),
                                   patients->LastName(),
                                   patients->FirstName(),
                                   patients->Identifier(),
                                   sTestColumn,
                                   patients->PhysicianName()};
            });
            break;
        }
        case 2: {
            const auto adjustors = factory->GetAdjSampleCollab();
            adjustors->Search({}, {}, {});
            walk(*adjustors, [&] {
                return QStringList{QString::number(adjustors->SampleCupNum()),
                                   adjustors->TestName(),
                                   QString::number(adjustors->AdjustorLot())};
            });
            break;
        }
        case 3: {
            const auto controls = factory->GetCtlSampleCollab();
            controls->Search({}, {}, {});
            walk(*controls, [&] {
                return QStringList{QString::number(controls->SampleCupNum()),
                                   controls->ControlName(), controls->ControlLot(), sTestColumn};
            });
            break;
        }
        default: {
            const auto verifiers = factory->GetVerSampleCollab();
            verifiers->Search({}, {}, {});
            walk(*verifiers, [&] {
                return QStringList{QString::number(verifiers->SampleCupNum()), verifiers->AccNum(),
                                   verifiers->VerifierLotNum(),
                                   ReviewRules::LevelText(verifiers->VerifierLevel())};
            });
            break;
        }
        }
        return rows;
    }

    // Every column of every row of the found list, as the list reads them.
    QList<QStringList> ListedRows()
    {
        QList<QStringList> rows;
        ListItemCollection &items = Screen().lstvFoundResults.ListItems();
        for (qint32 index = 1; index <= items.Count(); ++index) {
            ListItem &item = items.Item(index);
            QStringList row{item.Text()};
            for (qint16 column = 1; column < 8; ++column)
                row << item.SubItems(column);
            rows.append(row);
        }
        return rows;
    }
};

TEST_F(FoundListTextsTest, EveryKindShowsWhatItsRecordObjectGivesWrittenAsEverywhere)
{
    const std::pair<qint32, const char *> searches[] = {{1, ""}, {2, ""}, {3, ""}, {4, ""}};
    for (const auto &[nKind, sTest] : searches) {
        SCOPED_TRACE(nKind);
        Search(nKind, {}, QLatin1String(sTest));
        ASSERT_TRUE(Screen().SSpnlFoundRes.Visible());
        const QList<QStringList> expected = RecordRows(nKind, QLatin1String(sTest));
        EXPECT_EQ(expected.size(), nKind == 1 ? 3 : 2);
        EXPECT_EQ(ListedRows(), expected);
        ExpectColumnsFit(Screen().lstvFoundResults, Screen().lblFoundResHeaderLabels);
        ClickOn(Screen().SScmdFoundResCancel);
        DrainEvents();
    }
}

// With a test chosen, the patients and controls without a result of it are left out and the
// test column names it.
TEST_F(FoundListTextsTest, ATestFilterListsTheSamplesThatHaveItUnderItsName)
{
    for (const qint32 nKind : {1, 3}) {
        SCOPED_TRACE(nKind);
        Search(nKind, {}, QStringLiteral("TSH"));
        QList<QStringList> expected = RecordRows(nKind, QStringLiteral("TSH"));
        expected.removeIf([&](const QStringList &row) {
            return row.first() == QLatin1String(nKind == 1 ? "12" : "22");
        });
        EXPECT_EQ(ListedRows(), expected);
        ClickOn(Screen().SScmdFoundResCancel);
        DrainEvents();
    }
}

} // namespace
