/*
 * Declares the result text object. GetResultText comes first, and Units, Flags and IsNormal return
 * the parts of the last text it composed.
 */
#pragma once

#include "components/ReviewData.h"
#include "platform/store/SqlQuery.h"
#include "rules/ResultText.h"

#include <memory>

class Database;

// The text of a stored result (the rules are documented on ResultTextCollab).
class ResultTextCollabClass final : public ResultTextCollab
{
public:
    explicit ResultTextCollabClass(std::shared_ptr<Database> database);

    QString GetResultText(qint32 lResultID, qint16 nMode) override;
    QString Units() override { return m_parts.units; }
    QString Flags() override { return m_parts.flags; }
    bool IsNormal() override { return m_parts.isNormal; }

private:
    ResultTextSource read(qint32 resultId);

    std::shared_ptr<Database> m_database;
    SqlQuery m_result;
    // Default-constructed until the first GetResultText that composes a text.
    ResultTextParts m_parts;
};
