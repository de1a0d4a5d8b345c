/*
 * Checks that the component registry builds a new object from the registered factory on every New
 * call and throws ComError::ClassNotRegistered, with source "TESSARYN", when no factory is
 * registered. It also checks how ComError trails and error numbers behave.
 */
#include "components/ComponentRegistry.h"

#include <gtest/gtest.h>

namespace {

class Greeter
{
public:
    virtual ~Greeter() = default;
    virtual QString greet() const = 0;
};

class FakeGreeter : public Greeter
{
public:
    QString greet() const override { return QStringLiteral("hello"); }
};

TEST(ComponentRegistryTest, CreatesAFreshObjectPerCallFromTheRegisteredFactory)
{
    ComponentRegistry::instance().registerFactory<Greeter>(
        [] { return std::make_shared<FakeGreeter>(); });
    auto first = New<Greeter>();
    auto second = New<Greeter>();
    EXPECT_EQ(first->greet(), "hello");
    EXPECT_NE(first.get(), second.get());
    // Unregistering here is what lets the next test find Greeter unregistered and expect New to
    // throw.
    ComponentRegistry::instance().unregisterFactory<Greeter>();
}

TEST(ComponentRegistryTest, UnregisteredInterfaceRaisesAComError)
{
    try {
        New<Greeter>();
        FAIL() << "expected a ComError";
    } catch (const ComError &error) {
        EXPECT_EQ(error.number(), ComError::ClassNotRegistered);
        EXPECT_EQ(error.source(), "TESSARYN");
    }
}

TEST(ComErrorTest, TrailsGrowAsTheConventionsSay)
{
    const ComError raised(AppErrorNumber(50), QStringLiteral("TESSARYN"), QStringLiteral("bad"));
    const ComError inScreen = raised.withTrail("frmKits", "Form_Load");
    EXPECT_EQ(inScreen.source(), "TESSARYN|frmKits::Form_Load");
    // A third argument replaces the default "|" separator, so here spaces appear around it.
    EXPECT_EQ(raised.withTrail("frmKits", "Save", " | ").source(), "TESSARYN | frmKits::Save");
    EXPECT_EQ(inScreen.withMainTrail("RunTessaryn").source(),
              " Main | RunTessaryn | TESSARYN|frmKits::Form_Load");
    EXPECT_EQ(inScreen.number(), raised.number());
    EXPECT_EQ(inScreen.description(), "bad");
}

TEST(ComErrorTest, NumbersAndCodesConvertBothWays)
{
    // Each number is 0x80040000 plus the code plus 512: 50 gives 0x232, and 30053 gives 0x7765.
    // AppErrorCode reverses this.
    EXPECT_EQ(static_cast<quint32>(AppErrorNumber(50)), 0x80040232u);
    EXPECT_EQ(static_cast<quint32>(AppErrorNumber(30053)), 0x80047765u);
    EXPECT_EQ(AppErrorCode(AppErrorNumber(30046)), 30046);
}

} // namespace
