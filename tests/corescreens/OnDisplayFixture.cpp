/*
 * Sets the screen tests up on a real X display. SetUp skips when there is no display or no
 * xdotool; otherwise it runs the base setup and turns system printing off, and TearDown undoes
 * both only when SetUp got that far. The free functions send clicks, keys and text through
 * XOperator and record a failure for each that did not go through.
 */
#include "OnDisplayFixture.h"

#include "platform/controls/Printer.h"
#include "support/MissingTool.h"
#include "support/XOperator.h"
#include "support/XWindowStack.h"

#include <QStandardPaths>
#include <gtest/gtest.h>

void OnDisplayFixture::SetUp()
{
    if (!XWindowStack::Available())
        GTEST_SKIP() << "needs an X display: corescreens_tests_openbox and corescreens_tests_nowm "
                        "run it";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        SKIP_OR_FAIL_WITHOUT_TOOL("xdotool is not installed");
    CoreScreensFixture::SetUp();
    // Set only after the base setup, so a skipped test's TearDown skips the base teardown too.
    m_bSetUp = true;
    Printer::setSystemPrinterAllowed(false);
}

void OnDisplayFixture::TearDown()
{
    if (!m_bSetUp)
        return;
    Printer::setSystemPrinterAllowed(true);
    CoreScreensFixture::TearDown();
}

void OnDisplayFixture::StartWorking()
{
    AddOperator();
    StartSession();
    XWindowStack::Settle();
    ASSERT_TRUE(IsShown(QStringLiteral("frmToolBar")));
}

void ClickAt(const QPoint &global)
{
    EXPECT_TRUE(XOperator::ClickAt(global));
}

void ClickOn(const Control &control)
{
    EXPECT_TRUE(XOperator::ClickOn(control));
}

void PressKeyOnDisplay(const QString &key)
{
    EXPECT_TRUE(XOperator::PressKey(key));
}

void TypeOnDisplay(const QString &text)
{
    EXPECT_TRUE(XOperator::Type(text));
}
