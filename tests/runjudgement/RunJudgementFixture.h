#pragma once

#include "support/StoreFixture.h"

#include "components/InstrumentRun.h"

#include <QDateTime>
#include <QString>

// The seeded catalogue on a fresh database, with what the QC and adjustment tests ask of it.
class RunJudgementFixture : public StoreFixture
{
protected:
    // The first column of the first row of a statement; name binds :name when given.
    qint32 intValue(const QString &statement, const QString &name = QString()) const;
    double realValue(const QString &statement, const QString &name = QString()) const;
    QString textValue(const QString &statement, const QString &name = QString()) const;
    void exec(const QString &statement) const;

    qint32 controlId(const QString &controlName) const;
    qint32 testId(const QString &testName) const;

    // Measurement times a minute apart from a fixed morning.
    static QDateTime TimeOf(int minute);
};

// A finished result of a test with a value and the kit lot it was measured with.
FinishedResult ResultOf(const QString &test, double value, qint32 kitLot,
                        qint32 status = RunStatus::Finished);
