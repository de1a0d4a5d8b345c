#pragma once

#include "platform/store/SqlQuery.h"

#include <QMap>
#include <optional>

class Database;

// The captions of the nine patient fields the laboratory has set (ConfigEntryLabel).
class PatWLLabels
{
public:
    explicit PatWLLabels(const Database &database);

    // Keyed "1" to "9" by position; nothing when no caption is stored.
    std::optional<QMap<QString, QString>> read();

private:
    SqlQuery m_query;
};
