#include "platform/controls/HandlerErrors.h"
#include "ControlsTestHelpers.h"
#include "components/ComError.h"
#include "platform/controls/SSCommand.h"

#include <QPointer>

using namespace ControlsTest;

namespace {

constexpr qint32 StoreFailure = static_cast<qint32>(0x80040E21u);

// A screen whose handlers fail without reporting: its button's click and its activation.
class FailingForm : public Form
{
public:
    explicit FailingForm(const QString &name) : Form(name), SScmdGo(this, QStringLiteral("SScmdGo"))
    {
        SScmdGo.Move(0, 0, 1500, 600);
        connect(&SScmdGo, &Control::Click, this, [this] {
            ++clicks;
            throw ComError(StoreFailure, QStringLiteral("Store"), QStringLiteral("clicked"));
        });
    }

    void Form_Activate() override
    {
        if (failActivation)
            throw ComError(StoreFailure, QStringLiteral("Store"), QStringLiteral("activated"));
    }

    SSCommand SScmdGo;
    int clicks = 0;
    bool failActivation = false;
};

struct Escaped
{
    qint32 number;
    QString source;
    QString screen;
    QString procedure;
};

class HandlerErrorsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previousSink = HandlerErrors::SetSink(
            [this](const ComError &error, const QString &screen, const QString &procedure) {
                m_escaped.append({error.number(), error.source(), screen, procedure});
            });
    }

    void TearDown() override
    {
        HandlerErrors::SetSink(m_previousSink);
        UnloadAllForms();
        DrainEvents();
    }

    QList<Escaped> m_escaped;
    HandlerErrors::Sink m_previousSink;
};

// An error that escapes a click handler stops at the event's dispatch, names the screen, and the
// program goes on: the next click runs the handler again.
TEST_F(HandlerErrorsTest, AnErrorEscapingAClickIsHandedOnWithItsScreen)
{
    QPointer<FailingForm> form = new FailingForm(QStringLiteral("frmFailing"));
    ShowActive(*form);
    ClickOn(form->SScmdGo);
    ClickOn(form->SScmdGo);

    EXPECT_EQ(form->clicks, 2);
    ASSERT_EQ(m_escaped.size(), 2);
    EXPECT_EQ(m_escaped[0].number, StoreFailure);
    EXPECT_EQ(m_escaped[0].source, QStringLiteral("Store"));
    EXPECT_EQ(m_escaped[0].screen, QStringLiteral("frmFailing"));
    EXPECT_FALSE(m_escaped[0].procedure.isEmpty());
}

// Activation comes from the window system, outside Qt's event delivery to the program: an error
// of Form_Activate is handed on as that screen's.
TEST_F(HandlerErrorsTest, AnErrorEscapingAnActivationIsHandedOnWithItsScreen)
{
    QPointer<FailingForm> first = new FailingForm(QStringLiteral("frmFirst"));
    QPointer<FailingForm> second = new FailingForm(QStringLiteral("frmSecond"));
    ShowActive(*first);
    ShowActive(*second);
    first->failActivation = true;

    QWidget *window = WindowOf(*first);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    DrainEvents();

    ASSERT_EQ(m_escaped.size(), 1);
    EXPECT_EQ(m_escaped[0].screen, QStringLiteral("frmFirst"));
    EXPECT_EQ(m_escaped[0].procedure, QStringLiteral("Form_Activate"));
    EXPECT_TRUE(first->IsLoaded());
}

} // namespace
