/*
 * Declares the worklist's settings object, whose getters each run read, a full query of the
 * configuration record, and return one field of it. A caller that asks for several settings
 * therefore runs one query per getter. No value is cached between calls.
 */
#pragma once

#include "components/WorklistData.h"
#include "platform/store/SqlQuery.h"

#include <memory>

class Database;

// The worklist's display formats and entry defaults, read from the configuration record at
// every call so that a change on the settings screen shows at once.
class CollabSettingsClass final : public CollabSettings
{
public:
    explicit CollabSettingsClass(std::shared_ptr<Database> database);

    qint32 DateFormat() override { return read().dateFormat; }
    qint32 TimeFormat() override { return read().timeFormat; }
    qint32 NumberFormat() override { return read().numberFormat; }
    bool ExtendedView() override { return read().extendedView; }
    bool AutoIncrement() override { return read().autoIncrement; }
    bool SkipName() override { return read().skipName; }
    bool SkipDemographics() override { return read().skipDemographics; }
    // The stored qint32 is narrowed to qint16; the schema's CHECK keeps it within 0 to 3.
    qint16 LISMode() override { return qint16(read().lisMode); }
    // ResultTextMode has no column of its own and returns the number format.
    qint16 ResultTextMode() override { return qint16(read().numberFormat); }
    bool AltPatientReport() override { return read().altPatientReport; }
    // Only sets the flag; any later getter raises NotOpen through read.
    void Close() override { m_closed = true; }

private:
    // These defaults never reach a caller: read either fills every field or raises.
    struct Values
    {
        qint32 dateFormat = 1;
        qint32 timeFormat = 1;
        qint32 numberFormat = 1;
        bool extendedView = false;
        bool autoIncrement = false;
        bool skipName = false;
        bool skipDemographics = false;
        qint32 lisMode = 0;
        bool altPatientReport = false;
    };

    Values read();

    std::shared_ptr<Database> m_database;
    SqlQuery m_select;
    bool m_closed = false;
};
