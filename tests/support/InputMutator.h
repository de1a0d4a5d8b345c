#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <random>

// The seeded inputs of a fuzz run: each is built from one of the valid inputs given by one to
// four mutations (flipped bits and bytes, cuts, repeats, NUL and control bytes, invalid UTF-8,
// huge and extreme values in place of a field, and digits and letters changed for others of
// their kind, which keep the form and change the value). Input n of a seed is the same on every
// machine and whatever came before it, so a failure is reproduced from the seed alone.
class InputMutator
{
public:
    InputMutator(quint64 nSeed, QList<QByteArray> valid);

    QByteArray Input(qint64 nIndex) const;

private:
    using Random = std::mt19937_64;

    static void Mutate(QByteArray &input, Random &random);

    quint64 m_seed;
    QList<QByteArray> m_valid;
};

// How many inputs a run makes and from which seed: TESSARYN_FUZZ_SEED and TESSARYN_FUZZ_COUNT
// (or the run's own count variable, for a run whose unit is not an input) when set, else a new
// seed each run and the run's own count.
struct FuzzRun
{
    quint64 seed = 0;
    qint64 count = 0;
    const char *countVariable = "TESSARYN_FUZZ_COUNT";

    static FuzzRun FromEnvironment(qint64 nDefaultCount,
                                   const char *countVariable = "TESSARYN_FUZZ_COUNT");
    // What to set to make this run again, for the failure message.
    QString Reproduction() const;
};

// Makes the run's inputs and hands each to `check`, which asserts what must hold of it. Every
// failure names the run's seed and count and the input; the run stops at the first input that
// fails.
void CheckInputs(const FuzzRun &run, const std::function<QByteArray(qint64 nIndex)> &makeInput,
                 const std::function<void(const QByteArray &input)> &check);
// The same over the inputs of one mutator.
void CheckInputs(const FuzzRun &run, const InputMutator &inputs,
                 const std::function<void(const QByteArray &input)> &check);

// An input as a failure message shows it: printable ASCII as it stands, other bytes as \xNN,
// cut to a readable length.
QString ShownInput(const QByteArray &input);
