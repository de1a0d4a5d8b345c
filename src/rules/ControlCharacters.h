#pragma once

// The one rule of what a control character is, for every text that comes in from outside (the
// instrument's line, the LIS, a file name, a user ID) and every text the program shows or logs
// from there: a character that moves a line, a printer or a terminal instead of showing. These
// are the C0 controls (NUL to US, with TAB, CR and LF), DEL, the C1 controls (0x80 to 0x9F, with
// NEL) and Unicode's line and paragraph separators, which a viewer takes for a line break too.
// A place that lets one of them through (a protocol's own framing) says so where it does.
namespace ControlCharacters {

bool IsControl(char32_t c);

} // namespace ControlCharacters
