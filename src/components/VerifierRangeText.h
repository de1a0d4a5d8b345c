#pragma once

#include <QString>

class DisplayText;

// A verifier's range as results review lists it and the verifier's reports print it: the
// verifier sample's own low and high limit with the decimals they were given, in the display
// number format, joined by "-". The test's range factor, unit and decimals do not apply: the
// range came with the verifier, not from the test.
QString VerifierRangeText(const DisplayText &shown, double dLow, double dHigh);
