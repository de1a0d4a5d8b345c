#pragma once

#include "components/ConfigData.h"

#include <memory>

class ConfigRecordset;
struct ConfigRecord;

// What a record object of the configuration record holds: the open recordset 20 it is bound to.
class ConfigRecordBinding
{
public:
    // Raises when recordset 20 is not among objRecordsets.
    void attach(const std::shared_ptr<ConfigRecordsets> &objRecordsets);
    void close();
    // Raises when not attached or the recordset was closed.
    ConfigRecord &record() const;

private:
    std::shared_ptr<ConfigRecordset> m_recordset;
};
