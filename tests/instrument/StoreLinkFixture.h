#pragma once

#include "ByteLinePort.h"
#include "LinkFixture.h"

class Database;

// The link of LinkFixture over the real store on the seeded catalogue, as a first start in
// simulation makes it; the port is the simulator (StartSimulator) or a line the test writes
// bytes to (StartByteLine).
class StoreLinkFixture : public LinkFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    qint32 Count(const QString &statement) const;
    // What the instrument run left in the store: samples, results, and each entry on the
    // worklist with its status and its tests' statuses.
    QString RunState() const;

    void StartByteLine();
    // The bytes arrive on the line and are handled as the link handles them.
    void Arrive(const QByteArray &bytes);

    std::shared_ptr<Database> m_database;
    std::shared_ptr<ByteLinePort> m_byteLine;
};
