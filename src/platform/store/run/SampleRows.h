#pragma once

#include "platform/store/SqlQuery.h"

#include <QList>

class Database;
struct CheckedSample;
struct FinishedSample;

// The rows of one checked sample: the common sample row, the row of its kind, its results and
// the ratio results of every active ratio whose two tests it holds. What the operator entered
// for a patient or verifier is written as its entry holds it now (the check read it), whatever
// the instrument reported. The caller runs them inside its transaction.
class SampleRows
{
public:
    explicit SampleRows(const Database &database);

    // Whether a sample of the instrument's id for the same entry, read at the same time, is
    // stored: the time read finds it fast (by its index) however many samples are stored.
    bool holds(const FinishedSample &sample);
    // The new sample's Samples_ID.
    qint32 insertSample(const FinishedSample &sample, const CheckedSample &checked);
    // Res_ID of each result, in the order of sample.Results.
    QList<qint32> insertResults(qint32 sampleKey, const FinishedSample &sample,
                                const CheckedSample &checked);
    void insertRatios(qint32 sampleKey, const FinishedSample &sample, const CheckedSample &checked,
                      const QList<qint32> &resultKeys);

private:
    // The control level's limits for the test (QCLevels_ID); 0 when the lot has none for it.
    qint32 controlLimitsKey(const FinishedSample &sample, qint32 testId);
    void insertKindRow(qint32 sampleKey, const FinishedSample &sample,
                       const CheckedSample &checked);

    SqlQuery m_held;
    SqlQuery m_sample;
    SqlQuery m_patient;
    SqlQuery m_control;
    SqlQuery m_adjustor;
    SqlQuery m_verifier;
    SqlQuery m_result;
    SqlQuery m_controlLimits;
    SqlQuery m_activeRatios;
    SqlQuery m_ratio;
};
