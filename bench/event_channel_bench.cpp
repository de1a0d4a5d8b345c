#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include "components/ComponentRegistry.h"
#include "components/EventChannel.h"
#include "platform/services/RegisterServices.h"

namespace {

class CountingSubscriber : public ISubscriber
{
public:
    bool OnPublisherEvent(qint32, const QVariant &vData) override
    {
        m_sum += vData.toInt();
        return true;
    }

private:
    qint64 m_sum = 0;
};

// One publish on the UI thread to ten subscribers of the same event, as the status channel
// fans a result out to the screens; "deliveries" is the rate of subscriber calls.
void PublishToTenSubscribers(benchmark::State &state)
{
    constexpr int Subscribers = 10;
    const auto channel = New<EventChannelFactory>()->GetChannel(7, true, 60);
    CountingSubscriber subscribers[Subscribers];
    for (CountingSubscriber &subscriber : subscribers)
        channel->Subscribe(2, &subscriber);
    // Subscribers of other events on the channel are passed over on every publish.
    CountingSubscriber others[4];
    for (int i = 0; i < 4; ++i)
        channel->Subscribe(10 + i, &others[i]);

    const QVariant data(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(channel->Publish(2, data));
    state.counters["deliveries"] =
        benchmark::Counter(double(state.iterations()) * Subscribers, benchmark::Counter::kIsRate);
}
BENCHMARK(PublishToTenSubscribers);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    RegisterServiceComponents();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
