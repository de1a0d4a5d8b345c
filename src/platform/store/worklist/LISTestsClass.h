#pragma once

#include "components/WorklistData.h"
#include "platform/store/SqlQuery.h"

#include <QList>
#include <memory>

class Database;

// The pending LIS orders of one accession and kind. An accession has few orders, so the fetch
// reads them at once and the moves step through that list.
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
    QString LastName() override;
    QString FirstName() override;
    QDate Birthdate() override;
    QString Identifier() override;
    qint32 Sex() override;
    QString PhysicianName() override;
    void Close() override;

private:
    struct Order
    {
        QString testName;
        QString lastName;
        QString firstName;
        QDate birthdate;
        QString identifier;
        qint32 sex = 0;
        QString physician;
    };

    void requireOpen() const;
    const Order &current(const char *sProperty);

    std::shared_ptr<Database> m_database;
    SqlQuery m_select;
    QList<Order> m_orders;
    // The current order; m_orders.size() once past the last.
    qsizetype m_index = 0;
    bool m_closed = false;
};
