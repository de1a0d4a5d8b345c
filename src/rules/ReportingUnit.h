#pragma once

// A test's values are stored in its default unit and shown in the unit chosen for it:
// shown = stored x factor. A factor of 0 is a test whose unit was never chosen; its values are
// shown as stored.
double InReportingUnit(double stored, double unitFactor);
double InStorageUnit(double shown, double unitFactor);
