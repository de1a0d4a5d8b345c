/*
 * Records, for each target box, the text it was given and the value behind it. Stored returns that
 * value only while the text is unchanged.
 */
#include "qc/ShownTargets.h"

void ShownTargets::Show(Target target, const QString &shown, double stored)
{
    m_shown[target] = Shown{shown, stored};
}

void ShownTargets::Typed(Target target)
{
    m_shown[target].reset();
}

void ShownTargets::Clear()
{
    m_shown.fill(std::nullopt);
}

std::optional<double> ShownTargets::Stored(Target target, const QString &text) const
{
    const std::optional<Shown> &shown = m_shown[target];
    // The comparison is exact, so any edit at all to the text drops the value.
    if (!shown || shown->text != text)
        return std::nullopt;
    return shown->stored;
}
