#pragma once

#include <QStringList>
#include <functional>

// Runs a helper program of the tests, its error output thrown away, until `done` holds for the
// lines it said, the bound has passed or it ended; then kills it, as a kill test does. Gives
// every line it said.
QStringList RunUntilKilled(const QString &program, const QStringList &arguments,
                           const std::function<bool(const QStringList &)> &done, int boundMs);
