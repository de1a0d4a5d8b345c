#pragma once

#include <memory>

#include "components/StringTable.h"
#include "platform/services/StringFile.h"

// The string table over resources/strings/<language>.tsv, English underneath every language.
class TsvStringTable : public StringTable
{
public:
    TsvStringTable();

    QString GetString(qint32 lNumber) const override;
    void SetLanguage(qint32 nLanguage) override;

private:
    std::shared_ptr<const TextMap> m_english;
    std::shared_ptr<const TextMap> m_language; // null for English
};
