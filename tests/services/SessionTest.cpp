/*
 * Checks that every New<Session> after registration gives the same object, so a user and mode set
 * through one handle show through any other, and that SetMode refuses -1 and 3 with ComError,
 * leaving the mode as it was.
 */
#include <gtest/gtest.h>

#include "components/ComponentRegistry.h"
#include "components/Session.h"
#include "platform/services/RegisterServices.h"

namespace {

TEST(SessionTest, OneSessionServesTheWholeProgram)
{
    RegisterServiceComponents();
    const auto login = New<Session>();
    const auto start = New<Session>();
    EXPECT_EQ(login.get(), start.get());

    login->SetUserID(QStringLiteral("OPERATOR1"));
    start->SetMode(Session::KestrinMode);
    EXPECT_EQ(New<Session>()->UserID(), "OPERATOR1");
    EXPECT_EQ(New<Session>()->Mode(), Session::KestrinMode);

    for (const qint32 bad : {-1, 3}) {
        EXPECT_THROW(start->SetMode(bad), ComError) << bad;
        EXPECT_EQ(login->Mode(), Session::KestrinMode) << "a refused mode changes nothing";
    }
    start->SetMode(Session::NoSession);
    EXPECT_EQ(login->Mode(), Session::NoSession);
}

} // namespace
