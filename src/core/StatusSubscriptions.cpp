/*
 * Subscribes the home, reagents and temperature screens to a result-data channel from a fixed
 * table of ten event-and-screen pairs. It keeps the channel weakly and the cookie of each
 * subscription, so that unsubscribing removes just those, in RemovalOrder. Subscribing again first
 * removes an earlier set, and unsubscribing always leaves the cookies zeroed and no channel.
 */
#include "core/modMainInternal.h"

#include "components/EventChannel.h"
#include "components/InstrumentSystem.h"
#include "platform/controls/DefaultInstance.h"
#include "status/frmHome.h"
#include "status/frmReagents.h"
#include "status/frmTemperature.h"

#include <array>

namespace {

enum class StatusScreen { Home, Reagents, Temperature };

struct StatusSubscription
{
    qint32 eventID;
    StatusScreen screen;
};

// The order in which the session start subscribes.
constexpr std::array<StatusSubscription, 10> Subscriptions = {{
    {ResultDataEvent::NewResult, StatusScreen::Home},
    {ResultDataEvent::Reagents, StatusScreen::Home},
    {ResultDataEvent::Reagents, StatusScreen::Reagents},
    {ResultDataEvent::InstrumentState, StatusScreen::Home},
    {ResultDataEvent::FullRefresh, StatusScreen::Reagents},
    {ResultDataEvent::FullRefresh, StatusScreen::Home},
    {ResultDataEvent::LoadChain, StatusScreen::Home},
    {ResultDataEvent::MainCarousel, StatusScreen::Home},
    {ResultDataEvent::Luminometer, StatusScreen::Home},
    {ResultDataEvent::Temperatures, StatusScreen::Temperature},
}};

// The order in which the session end removes them, as positions in Subscriptions.
constexpr std::array<std::size_t, 10> RemovalOrder = {0, 1, 2, 6, 7, 8, 9, 5, 4, 3};

// The channel subscribed to and the cookies, so that the end removes exactly what the start
// made, on that channel.
std::weak_ptr<EventChannel> s_channel;
// Zero marks a slot with no subscription; unsubscribing skips such slots.
std::array<qint32, 10> s_cookies{};

ISubscriber *SubscriberOf(StatusScreen screen)
{
    switch (screen) {
    case StatusScreen::Home:
        return DefaultInstance<frmHome>().ReturnMe();
    case StatusScreen::Reagents:
        return DefaultInstance<frmReagents>().ReturnMe();
    case StatusScreen::Temperature:
        return DefaultInstance<frmTemperature>().ReturnMe();
    }
    return nullptr;
}

} // namespace

void SubscribeStatusScreens(const std::shared_ptr<EventChannel> &channel)
{
    // Clears any earlier set first, so two calls do not leave the screens subscribed twice.
    UnsubscribeStatusScreens();
    s_channel = channel;
    for (std::size_t i = 0; i < Subscriptions.size(); ++i)
        s_cookies[i] =
            channel->Subscribe(Subscriptions[i].eventID, SubscriberOf(Subscriptions[i].screen));
}

void UnsubscribeStatusScreens()
{
    // If the channel is already gone there is nothing to unsubscribe from, and the cookies are
    // just cleared.
    if (const std::shared_ptr<EventChannel> channel = s_channel.lock()) {
        // Removes entries 0 to 2, then 6 to 9, then 5, 4 and 3 last, in reverse of their order in
        // the table.
        for (const std::size_t i : RemovalOrder) {
            if (s_cookies[i] != 0)
                channel->Unsubscribe(Subscriptions[i].eventID, s_cookies[i]);
        }
    }
    s_channel.reset();
    s_cookies = {};
}
