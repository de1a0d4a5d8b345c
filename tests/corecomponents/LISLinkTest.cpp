/*
 * Checks that a channel the link takes at session start stays alive until session end and is
 * released by UnregisterChannel, even though each step reaches the link through a fresh factory.
 */
#include "CoreComponentsFixture.h"

#include "components/ComponentRegistry.h"
#include "components/LISLink.h"
#include "platform/services/LISLinkClass.h"

namespace {

class LISLinkTest : public CoreComponentsFixture
{};

// The session end unregisters, through a factory of its own, what the session start registered.
TEST_F(LISLinkTest, TheChannelRegisteredAtTheStartIsLetGoAtTheEnd)
{
    // A weak pointer watches the channel without owning it, so its expiry proves the link held the
    // last reference.
    std::weak_ptr<EventChannel> released;
    {
        const auto channel = New<EventChannelFactory>()->GetChannel(5, true, 60);
        released = channel;
        New<LISLinkFactory>()->GetLink()->RegisterChannel(channel);
    }
    const auto link = std::dynamic_pointer_cast<LISLinkClass>(New<LISLinkFactory>()->GetLink());
    ASSERT_TRUE(link);
    EXPECT_EQ(link->Channel(), released.lock());
    EXPECT_FALSE(released.expired());

    New<LISLinkFactory>()->GetLink()->UnregisterChannel();
    EXPECT_TRUE(released.expired());
    EXPECT_EQ(link->Channel(), nullptr);
}

} // namespace
