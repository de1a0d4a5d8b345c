/*
 * Maps a language index to the setting that names its help file by scanning a five-entry table,
 * falling back to the English setting.
 */
#include "dialogs/HelpFileSetting.h"

namespace {

struct LanguageHelp
{
    qint32 language;
    RegistrySetting setting;
};

constexpr LanguageHelp LanguageHelpFiles[] = {
    {1, Settings::HelpFrench},     {2, Settings::HelpGerman},  {3, Settings::HelpItalian},
    {4, Settings::HelpPortuguese}, {5, Settings::HelpSpanish},
};

} // namespace

RegistrySetting HelpFileSetting(qint32 nLanguage)
{
    for (const LanguageHelp &entry : LanguageHelpFiles) {
        if (entry.language == nLanguage)
            return entry.setting;
    }
    // Index 0, negative indexes and any index above 5 end up here.
    return Settings::HelpEnglish;
}
