#pragma once

#include <QString>
#include <array>
#include <optional>

// The level's mean, SD and limits as their boxes show them, each with the value behind its text
// in the storage unit: what the store holds, or what the limit calculation gave. The text is
// that value in the test's unit rounded to its decimals, so reading the text back would store a
// rounded value as if it had been entered; a box still showing the text it was given keeps its
// value instead. Once the operator types into it, or its text changes otherwise, the box holds
// its text.
class ShownTargets
{
public:
    enum Target { Mean, SD, LowLimit, HighLimit };

    // The box of the target shows `shown` for the value `stored`.
    void Show(Target target, const QString &shown, double stored);
    // The operator typed into the box: it holds what is typed, even a text that reads as the one
    // shown.
    void Typed(Target target);
    // The boxes were emptied: each holds what will be typed.
    void Clear();
    // The value behind the box's text: the one it was given while the box still shows its text;
    // none for a text the operator typed.
    std::optional<double> Stored(Target target, const QString &text) const;

private:
    struct Shown
    {
        QString text;
        double stored = 0;
    };
    std::array<std::optional<Shown>, 4> m_shown;
};
