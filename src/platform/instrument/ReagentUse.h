#pragma once

#include <QString>
#include <array>
#include <optional>

// The simulated instrument's reagent positions as its REAGENT and UNLOAD messages left them, and
// what a loaded test tube uses of them: one test of the first position, by number, that holds
// the tube's test and still has tests counted.
class ReagentUse
{
public:
    // Notes a message the instrument sent; only REAGENT and UNLOAD change anything.
    void Sent(const QString &sLine);
    // The REAGENT message of the position a tube of the test used, with one test fewer; nothing
    // when no position holds the test with tests counted.
    std::optional<QString> Use(const QString &sTestName);

private:
    struct Position
    {
        QString line; // the REAGENT message that loaded it; "" empty
        QString testName;
        qint32 testsLeft = -1;
    };
    std::array<Position, 12> m_positions;
};
