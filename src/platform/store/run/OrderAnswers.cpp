/*
 * Answers the host's pending orders (result key 0) from stored results through two UPDATE
 * statements prepared once in the constructor, one joining patient samples and one verifier
 * samples, which differ only in their sample table and columns. answer() binds each statement's
 * worklist kind, runs both, and sums the rows they changed.
 */
#include "platform/store/run/OrderAnswers.h"

#include "components/SampleKinds.h"
#include "platform/store/catalogue/CatalogueTables.h"
#include "platform/store/run/SampleTables.h"
#include "platform/store/worklist/LISOrdersTable.h"

namespace {

// Gives each pending order of one kind the oldest result of its accession and test that no
// order holds yet.
QString AnswerStatement(QLatin1String sampleTable, QLatin1String samplesId, QLatin1String accNum)
{
    namespace O = LISOrdersTable;
    using namespace ResultsTable;
    // The first arg fills %1 to %9 and the second the remaining %10 to %14. The outer columns
    // belong to the order row being updated, so each order gets the smallest unclaimed result of
    // its accession and test.
    const QString answer =
        QStringLiteral("(SELECT MIN(%1) FROM %2 JOIN %3 ON %4 = %5 JOIN %6 ON %7 = %8"
                       " WHERE %9 = %10 AND %11 = %12 AND %1 NOT IN (SELECT %13 FROM %14))")
            .arg(Id, sampleTable, Name, SamplesId, samplesId, TestsTable::Name, TestsTable::Id,
                 TestsId, accNum)
            .arg(O::AccNum, TestsTable::TestName, O::TestName, O::ResultsId, O::Name);
    // An order whose subquery finds no result is skipped, so it stays at 0 rather than becoming
    // NULL.
    return QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 = 0 AND %4 = :kind AND %3 IS NOT NULL")
        .arg(O::Name, O::ResultsId, answer, O::Kind);
}

} // namespace

OrderAnswers::OrderAnswers(const Database &database)
    : m_patients(database,
                 AnswerStatement(PatientSamplesTable::Name, PatientSamplesTable::SamplesId,
                                 PatientSamplesTable::AccNum)),
      m_verifiers(database,
                  AnswerStatement(VerifierSamplesTable::Name, VerifierSamplesTable::SamplesId,
                                  VerifierSamplesTable::AccNum))
{}

qint32 OrderAnswers::answer()
{
    qint32 answered = 0;
    m_patients.bind(QStringLiteral(":kind"), WorklistKind::Patient).exec();
    answered += m_patients.rowsAffected();
    m_verifiers.bind(QStringLiteral(":kind"), WorklistKind::Verifier).exec();
    answered += m_verifiers.rowsAffected();
    return answered;
}
