/*
 * Maps locales to ids and languages to the system locale they need. WindowsLocaleID matches
 * language and territory against a table of ten and falls back to en-US. RequiredSystemLocale maps
 * language indices 1 to 9.
 */
#include "core/SystemLocale.h"

#include <array>

namespace {

struct KnownLocale
{
    QLocale::Language language;
    QLocale::Territory territory;
    qint16 id;
};

constexpr qint16 EnglishUS = 1033;

constexpr std::array<KnownLocale, 10> KnownLocales = {{
    {QLocale::English, QLocale::UnitedStates, EnglishUS},
    {QLocale::French, QLocale::France, 1036},
    {QLocale::German, QLocale::Germany, 1031},
    {QLocale::Italian, QLocale::Italy, 1040},
    {QLocale::Portuguese, QLocale::Portugal, 2070},
    {QLocale::Spanish, QLocale::Spain, 1034},
    {QLocale::Polish, QLocale::Poland, 1045},
    {QLocale::Turkish, QLocale::Turkey, 1055},
    {QLocale::Chinese, QLocale::China, 2052},
    {QLocale::Russian, QLocale::Russia, 1049},
}};

} // namespace

qint16 WindowsLocaleID(const QLocale &locale)
{
    for (const KnownLocale &known : KnownLocales) {
        // Both must match: fr-CA is not fr-FR and counts as 1033.
        if (locale.language() == known.language && locale.territory() == known.territory)
            return known.id;
    }
    return EnglishUS;
}

std::optional<qint16> RequiredSystemLocale(qint32 nLanguage)
{
    // For example index 3 needs 1033, while index 0 or 10 gets no requirement.
    if (nLanguage >= 1 && nLanguage <= 6)
        return EnglishUS;
    switch (nLanguage) {
    case 7:
        return 1055;
    case 8:
        return 2052;
    case 9:
        return 1049;
    default:
        return std::nullopt;
    }
}
