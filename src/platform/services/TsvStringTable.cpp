#include "platform/services/TsvStringTable.h"

#include <array>

#include "platform/files/AppPaths.h"

namespace {

// By language index: English, French, German, Italian, Portuguese, Spanish, Polish, Turkish,
// Simplified Chinese, Russian.
constexpr std::array<const char *, 10> LanguageCodes = {"en", "fr", "de", "it", "pt",
                                                        "es", "pl", "tr", "zh", "ru"};

QString tablePath(const char *code)
{
    return AppPaths::resourceDir() + QStringLiteral("/strings/") + QLatin1String(code) +
           QStringLiteral(".tsv");
}

} // namespace

TsvStringTable::TsvStringTable() : m_english(StringFileCache::table(tablePath("en"), true)) {}

QString TsvStringTable::GetString(qint32 lNumber) const
{
    if (m_language) {
        const auto found = m_language->constFind(lNumber);
        if (found != m_language->constEnd())
            return *found;
    }
    const auto found = m_english->constFind(lNumber);
    if (found != m_english->constEnd())
        return *found;
    return QStringLiteral("[text %1]").arg(lNumber);
}

void TsvStringTable::SetLanguage(qint32 nLanguage)
{
    const bool translated = nLanguage > 0 && nLanguage < qint32(LanguageCodes.size());
    // A language without a table of its own simply reads English.
    m_language =
        translated ? StringFileCache::table(tablePath(LanguageCodes[nLanguage]), false) : nullptr;
}
