#include "platform/instrument/ReagentUse.h"

#include "components/ComError.h"
#include "platform/instrument/InstrumentMessage.h"

#include <QRegularExpression>

void ReagentUse::Sent(const QString &sLine)
{
    const QString keyword = InstrumentMessage::KeywordOf(sLine);
    if (keyword != QLatin1String("REAGENT") && keyword != QLatin1String("UNLOAD"))
        return;
    try {
        const InstrumentMessage message = InstrumentMessage::Parse(sLine);
        const qint32 position = message.IntArg(0);
        if (position < 1 || position > qint32(m_positions.size()))
            return;
        Position &slot = m_positions[position - 1];
        if (keyword == QLatin1String("UNLOAD")) {
            slot = Position{};
            return;
        }
        slot = Position{sLine, message.Text(QStringLiteral("NAME")),
                        message.Int(QStringLiteral("TESTS"), -1)};
    } catch (const ComError &) {
        // The workstation refuses such a line too; the positions stay as they were.
    }
}

std::optional<QString> ReagentUse::Use(const QString &sTestName)
{
    static const QRegularExpression Tests(QStringLiteral("\\bTESTS=-?\\d+"));
    for (Position &slot : m_positions) {
        if (slot.line.isEmpty() || slot.testName != sTestName || slot.testsLeft <= 0)
            continue;
        --slot.testsLeft;
        slot.line.replace(Tests, QStringLiteral("TESTS=%1").arg(slot.testsLeft));
        return slot.line;
    }
    return std::nullopt;
}
