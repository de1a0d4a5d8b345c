/*
 * Declares the read-only lookup of active control lot names, where ControlName reads the current
 * name.
 */
#pragma once

#include "components/QCData.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/qcentry/QCDELookupBase.h"

#include <memory>

class Database;

// The names of the active control lots.
class QCDEControlNamesCollabClass final : public QCDELookupBase<QCDEControlNamesCollab, QString>
{
public:
    explicit QCDEControlNamesCollabClass(std::shared_ptr<Database> database);

    void FetchActive() override;
    QString ControlName() override { return current("ControlName"); }

private:
    // This is declared before m_active so that it is already set when the constructor dereferences
    // it to prepare the query.
    std::shared_ptr<Database> m_database;
    SqlQuery m_active;
};
