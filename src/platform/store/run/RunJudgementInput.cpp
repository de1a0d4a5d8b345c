/*
 * Guards the run-judgement steps: a result-key list whose length differs from the sample's results
 * raises InvalidValue with both counts, while two empty lists pass.
 */
#include "platform/store/run/RunJudgementInput.h"

#include "components/InstrumentRun.h"
#include "platform/store/StoreError.h"

void RequireResultKeys(const FinishedSample &sample, const QList<qint32> &resultKeys)
{
    if (resultKeys.size() != sample.Results.size())
        StoreError::Raise(InstrumentRunError::InvalidValue,
                          QStringLiteral("Sample %1 has %2 results but %3 stored result keys.")
                              .arg(sample.SampleID)
                              .arg(sample.Results.size())
                              .arg(resultKeys.size()));
}
