#pragma once

#include <QByteArray>

// The shipped scenario's REAGENT lines, each sent at once: the carousel a first start loads,
// without the scenario's replayed samples.
QByteArray ShippedReagentLines();
