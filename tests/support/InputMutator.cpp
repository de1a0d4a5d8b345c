#include "InputMutator.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <utility>

namespace {

using Random = std::mt19937_64;

qsizetype Below(Random &random, qsizetype nBound)
{
    return nBound <= 0 ? 0 : static_cast<qsizetype>(random() % static_cast<quint64>(nBound));
}

// What line noise and broken writers put into a text.
const std::array<QByteArray, 13> OddBytes = {
    QByteArray(1, '\0'),
    "\r",
    "\n",
    "\t",
    "\x1b",
    "\x7f",
    "\xff",
    "\xc0\x80",
    "\x80",
    "\xe2\x82",
    "\xed\xa0\x80",
    "\xf4\x90\x80\x80",
    "\"",
};

// Values at the edges of what fields hold.
const std::array<QByteArray, 15> ExtremeValues = {
    "99999999999999999999",
    "-2147483649",
    "2147483648",
    "2147483647",
    "-1",
    "0",
    "1e308",
    "-1e308",
    "nan",
    "inf",
    "0x7FFFFFFF",
    "1.5e-320",
    "+1",
    " 1",
    "",
};

// A huge value: a run of one character, beyond every field's length and some lines' too.
QByteArray HugeValue(Random &random)
{
    static const qsizetype Lengths[] = {21, 31, 256, 5000, 70000};
    const char fill = "A9 ,.=/"[Below(random, 7)];
    return QByteArray(Lengths[Below(random, std::size(Lengths))], fill);
}

// The start and end of a field's value: after a separator ("=", "|", "^", ",", blank), up to
// the next one.
std::pair<qsizetype, qsizetype> FieldAt(const QByteArray &input, qsizetype nFrom)
{
    static const QByteArray Separators = "= |^,\r\n\\&";
    qsizetype start = nFrom;
    while (start < input.size() && !Separators.contains(input[start]))
        ++start;
    qsizetype end = start + 1;
    while (end < input.size() && !Separators.contains(input[end]))
        ++end;
    return {qMin(start + 1, input.size()), qMin(end, input.size())};
}

// Another character of the same class: a digit for a digit, a letter for a letter of the same
// case; any other character stays.
char SameClass(char c, Random &random)
{
    if (c >= '0' && c <= '9')
        return static_cast<char>('0' + Below(random, 10));
    if (c >= 'A' && c <= 'Z')
        return static_cast<char>('A' + Below(random, 26));
    if (c >= 'a' && c <= 'z')
        return static_cast<char>('a' + Below(random, 26));
    return c;
}

} // namespace

InputMutator::InputMutator(quint64 nSeed, QList<QByteArray> valid)
    : m_seed(nSeed), m_valid(std::move(valid))
{}

QByteArray InputMutator::Input(qint64 nIndex) const
{
    std::seed_seq sequence{static_cast<quint32>(m_seed), static_cast<quint32>(m_seed >> 32),
                           static_cast<quint32>(nIndex), static_cast<quint32>(nIndex >> 32)};
    Random random(sequence);
    QByteArray input = m_valid.at(Below(random, m_valid.size()));
    // Mostly one mutation, so that many inputs stay close enough to be taken.
    static const qsizetype Mutations[] = {1, 1, 1, 1, 2, 2, 3, 4};
    const qsizetype mutations = Mutations[Below(random, std::size(Mutations))];
    for (qsizetype i = 0; i < mutations; ++i)
        Mutate(input, random);
    return input;
}

void InputMutator::Mutate(QByteArray &input, Random &random)
{
    const qsizetype at = Below(random, input.size() + 1);
    switch (Below(random, 12)) {
    case 0: // a flipped bit
        if (at < input.size())
            input[at] = static_cast<char>(input[at] ^ (1 << Below(random, 8)));
        break;
    case 1: // a byte of any value
        if (at < input.size())
            input[at] = static_cast<char>(Below(random, 256));
        break;
    case 2: // cut short
        input.truncate(at);
        break;
    case 3: // a piece missing
        input.remove(at, 1 + Below(random, 16));
        break;
    case 4: // a piece twice
        input.insert(at, input.mid(at, 1 + Below(random, 32)));
        break;
    case 5: // NUL, a control byte, invalid UTF-8 or a quote
        input.insert(at, OddBytes.at(Below(random, OddBytes.size())));
        break;
    case 6: { // a field's value replaced by an extreme one
        const auto [start, end] = FieldAt(input, at);
        input.replace(start, end - start, ExtremeValues.at(Below(random, ExtremeValues.size())));
        break;
    }
    case 7: { // a field's value replaced by a huge one
        const auto [start, end] = FieldAt(input, at);
        input.replace(start, end - start, HugeValue(random));
        break;
    }
    case 8: // a byte of the valid input's own alphabet, so the form is almost kept
        if (!input.isEmpty() && at < input.size())
            input[at] = input[Below(random, input.size())];
        break;
    default: // a digit for a digit, a letter for a letter: the form kept, the value changed
        if (at < input.size())
            input[at] = SameClass(input[at], random);
        break;
    }
}

FuzzRun FuzzRun::FromEnvironment(qint64 nDefaultCount, const char *countVariable)
{
    FuzzRun run;
    run.countVariable = countVariable;
    bool ok = false;
    run.seed = qEnvironmentVariable("TESSARYN_FUZZ_SEED").toULongLong(&ok);
    if (!ok)
        run.seed = (static_cast<quint64>(std::random_device()()) << 32) | std::random_device()();
    run.count = qEnvironmentVariable(countVariable).toLongLong(&ok);
    if (!ok || run.count <= 0)
        run.count = nDefaultCount;
    return run;
}

QString FuzzRun::Reproduction() const
{
    return QStringLiteral("TESSARYN_FUZZ_SEED=%1 %2=%3")
        .arg(seed)
        .arg(QLatin1String(countVariable))
        .arg(count);
}

void CheckInputs(const FuzzRun &run, const std::function<QByteArray(qint64)> &makeInput,
                 const std::function<void(const QByteArray &)> &check)
{
    SCOPED_TRACE(run.Reproduction().toStdString());
    for (qint64 index = 0; index < run.count && !::testing::Test::HasFailure(); ++index) {
        const QByteArray input = makeInput(index);
        SCOPED_TRACE(
            QStringLiteral("input %1: %2").arg(index).arg(ShownInput(input)).toStdString());
        check(input);
    }
}

void CheckInputs(const FuzzRun &run, const InputMutator &inputs,
                 const std::function<void(const QByteArray &)> &check)
{
    CheckInputs(
        run, [&inputs](qint64 index) { return inputs.Input(index); }, check);
}

QString ShownInput(const QByteArray &input)
{
    constexpr qsizetype Shown = 300;
    QString shown;
    for (const char byte : input.left(Shown)) {
        const auto code = static_cast<quint8>(byte);
        if (code >= 0x20 && code < 0x7f && byte != '\\')
            shown += QLatin1Char(byte);
        else
            shown += QStringLiteral("\\x%1").arg(code, 2, 16, QLatin1Char('0'));
    }
    if (input.size() > Shown)
        shown += QStringLiteral("... (%1 bytes)").arg(input.size());
    return shown;
}
