#pragma once

#include <QtGlobal>
#include <gtest/gtest.h>

// Whether this run must have every tool the tests use (pdftotext, pdftoppm, socat, python3, the
// independent ASTM host, setpriv, xdotool): CI sets TESSARYN_REQUIRE_TOOLS=1, so that a tool
// missing there fails the tests that need it instead of skipping them.
inline bool ToolsRequired()
{
    return qEnvironmentVariableIntValue("TESSARYN_REQUIRE_TOOLS") == 1;
}

// Ends the test for want of a tool: skipped on a developer's machine, failed where the run
// requires every tool.
#define SKIP_OR_FAIL_WITHOUT_TOOL(what)                                                            \
    do {                                                                                           \
        if (ToolsRequired())                                                                       \
            GTEST_FAIL() << what << " (this run requires it: TESSARYN_REQUIRE_TOOLS=1)";           \
        else                                                                                       \
            GTEST_SKIP() << what;                                                                  \
    } while (false)
