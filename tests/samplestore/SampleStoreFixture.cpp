#include "SampleStoreFixture.h"

#include "components/ComponentRegistry.h"
#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"

#include <QSqlRecord>
#include <QStringList>

void SampleStoreFixture::SetUp()
{
    StoreFixture::SetUp();
    // Every seeded ratio is stored, of its members as stored: the arithmetic stays plain.
    SqlQuery(database(), QStringLiteral("UPDATE Tests SET Tests_CurrentUnit = Tests_Units,"
                                        " Tests_UnitFactor = 1"))
        .exec();
    SqlQuery(database(), QStringLiteral("UPDATE RatioDefConfig SET RDC_Active = 1")).exec();
    m_store = New<SampleStore>();
}

QString SampleStoreFixture::snapshot() const
{
    QStringList counts;
    for (const char *table :
         {"Samples", "PatientSamples", "ControlSamples", "AdjustorSamples", "VerifierSamples",
          "Results", "RatioResults", "Worklist", "PatWL", "CtlWL", "AdjWL", "VerWL"})
        counts.append(
            rows(QStringLiteral("SELECT '%1', COUNT(*) FROM %1").arg(QString::fromLatin1(table))));
    counts.append(rows(QStringLiteral("SELECT Worklist_ID, Worklist_SampleStatus FROM Worklist"
                                      " ORDER BY Worklist_ID")));
    counts.append(rows(QStringLiteral("SELECT * FROM WorklistTests ORDER BY WorklistTests_ID")));
    return counts.join(QLatin1Char('\n'));
}
