#pragma once

#include "platform/store/SqlQuery.h"

#include <QtGlobal>

class Database;

// The host's pending orders answered by stored results: each pending order of a patient or
// verifier gets the oldest result of its accession and test that no order holds yet. The store
// answers them in the transaction that stores the results, so that no order stands pending once
// its result is there; run again, it answers what the host ordered after the result was stored.
// It writes within the caller's transaction.
class OrderAnswers
{
public:
    explicit OrderAnswers(const Database &database);

    // How many orders it answered.
    qint32 answer();

private:
    SqlQuery m_patients;
    SqlQuery m_verifiers;
};
