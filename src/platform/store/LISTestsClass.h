#pragma once

#include "components/WorklistData.h"
#include "platform/store/SqlQuery.h"

#include <QStringList>
#include <memory>

class Database;

// The pending LIS orders of one accession and kind. An accession has few orders, so the fetch
// reads their test codes at once and the moves step through that list.
class LISTestsClass final : public LISTests
{
public:
    explicit LISTestsClass(std::shared_ptr<Database> database);

    void FetchOrders(const QString &sAccNum, qint32 lKind) override;
    bool MoveFirst() override;
    bool MoveNext() override;
    bool Eof() override;
    bool Bof() override;
    QString TestName() override;
    void Close() override;

private:
    void requireOpen() const;

    std::shared_ptr<Database> m_database;
    SqlQuery m_select;
    QStringList m_testNames;
    // The current order; m_testNames.size() once past the last.
    qsizetype m_index = 0;
    bool m_closed = false;
};
