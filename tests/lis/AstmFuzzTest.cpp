#include "components/ComponentRegistry.h"
#include "components/LISOutbox.h"
#include "platform/lis/AstmFrame.h"
#include "platform/lis/AstmLinkProtocol.h"
#include "platform/lis/LISMessages.h"
#include "platform/store/SqlQuery.h"
#include "support/InputMutator.h"
#include "support/StoreFixture.h"

#include <cstdio>

namespace {

using namespace AstmFrame;

// What the host sends: ENQ, the frames of the records, EOT.
QByteArray Transmission(const QList<QByteArray> &records)
{
    QByteArray bytes(1, ENQ);
    for (const QByteArray &frame : Split(records))
        bytes += frame;
    return bytes + EOT;
}

// Messages of orders as hosts send them: several patients, a record long enough to go on over
// a second frame, escaped delimiters, and the answer that the host has no order.
const QList<QList<QByteArray>> ValidMessages = {
    {"H|\\^&|||HOST", "P|1|PID-9|||Roe^Jim||19750102|M|||||Dr No", "O|1|ACC1||^^^TSH|R",
     "O|2|ACC1||^^^FT4|R", "P|2||||Poe^Eve||19750201|F", "O|1|ACC2||^^^TSH", "L|1|F"},
    {"H|\\^&|||HOST",
     "P|1|PID-1|||" + QByteArray(60, 'L') + "^" + QByteArray(60, 'F') +
         "||19800229|F|||||Dr &F& Who^" + QByteArray(80, 'x'),
     "O|1|ACC3||^^^PSA\\^^^FT3|R", "L|1|N"},
    {"H|\\^&|||HOST", "Q|1|^ACC9", "L|1|I"},
};

// The receiving side of the laboratory line as the link has it: the line protocol, then the
// host's records read into orders and kept in the store's pending orders.
class AstmFuzzTest : public StoreFixture, public AstmLinkProtocol::Observer
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        // What is checked here is what is kept, not that it reached the disk: thousands of
        // inputs do not wait for it.
        SqlQuery(database(), QStringLiteral("PRAGMA synchronous = OFF")).exec();
        m_outbox = New<LISOutbox>();
    }

    void Write(const QByteArray &) override {}
    void Sent(quint64) override {}
    void Note(qint32, const QString &) override {}

    // A whole message arrived: the orders read are all kept, or none.
    void Received(const QList<QByteArray> &records) override
    {
        ++m_messages;
        const LISMessages::Incoming incoming = LISMessages::Read(records);
        const qint64 before = orders();
        try {
            m_outbox->AddOrders(incoming.orders);
        } catch (const ComError &error) {
            EXPECT_EQ(orders(), before) << "refused orders were kept";
            EXPECT_FALSE(error.description().isEmpty());
            return;
        }
        EXPECT_LE(orders(), before + incoming.orders.size());
        for (const LISOrderItem &order : incoming.orders)
            EXPECT_TRUE(pending(order))
                << "an order read was not kept: " << order.accession.toStdString() << ' '
                << order.testCode.toStdString();
        m_ordersRead += incoming.orders.size();
    }

    qint64 orders() const
    {
        return rows(QStringLiteral("SELECT COUNT(*) FROM LISOrders")).toLongLong();
    }

    bool pending(const LISOrderItem &order) const
    {
        SqlQuery query(database(), QStringLiteral("SELECT COUNT(*) FROM LISOrders WHERE"
                                                  " LISOrders_AccNum = :acc AND LISOrders_Kind ="
                                                  " :kind AND LISOrders_TestName = :test"));
        query.bind(QStringLiteral(":acc"), order.accession)
            .bind(QStringLiteral(":kind"), order.kind)
            .bind(QStringLiteral(":test"), order.testCode)
            .exec();
        return query.next() && query.value<qint64>(0) > 0;
    }

    // Whatever came before, the line is back in neutral once the receive timer ran out.
    void Settle()
    {
        m_now += AstmTimings().receiveMs + AstmTimings().busyMs + 1;
        m_protocol.Tick(m_now);
    }

    std::shared_ptr<LISOutbox> m_outbox;
    AstmLinkProtocol m_protocol{*this};
    qint64 m_now = 1000;
    qint64 m_messages = 0;
    qint64 m_ordersRead = 0;
};

TEST_F(AstmFuzzTest, AMessageIsReadWholeOrRefusedAndTheLineGoesOn)
{
    const FuzzRun run = FuzzRun::FromEnvironment(3000);
    // Half the inputs are transmissions with their bytes changed, so frames and their checksums
    // break; half are records changed and then framed whole, so they reach the record reader.
    QList<QByteArray> transmissions;
    QList<QByteArray> messages;
    for (const QList<QByteArray> &records : ValidMessages) {
        transmissions.append(Transmission(records));
        messages.append(records.join(CR));
    }
    const InputMutator framesChanged(run.seed, transmissions);
    const InputMutator recordsChanged(run.seed, messages);
    const auto makeInput = [&](qint64 index) {
        return index % 2 == 0 ? framesChanged.Input(index)
                              : Transmission(recordsChanged.Input(index).split(CR));
    };
    qint64 probes = 0;
    CheckInputs(run, makeInput, [&](const QByteArray &input) {
        // The bytes come as the line gives them, in pieces.
        for (qsizetype at = 0; at < input.size(); at += 61)
            m_protocol.Receive(input.mid(at, 61), m_now);
        Settle();

        // The next message after it is read.
        const QByteArray probe = "PROBE" + QByteArray::number(++probes);
        const qint64 messages = m_messages;
        m_protocol.Receive(Transmission({"H|\\^&", "P|1", "O|1|" + probe + "||^^^TSH", "L|1|N"}),
                           m_now);
        EXPECT_EQ(m_messages, messages + 1) << "the message after the input was not received";
        LISOrderItem order;
        order.accession = QString::fromLatin1(probe);
        order.testCode = QStringLiteral("TSH");
        EXPECT_TRUE(pending(order));
        Settle();
    });
    std::printf("%lld transmissions: %lld messages received, %lld orders read\n",
                static_cast<long long>(run.count), static_cast<long long>(m_messages - probes),
                static_cast<long long>(m_ordersRead - probes));
}

} // namespace
