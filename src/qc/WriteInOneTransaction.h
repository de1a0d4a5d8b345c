#pragma once

#include <functional>

class QCDECollabFactory;

// The writes of one handler of the control entry screen as one transaction of the store, begun
// and committed here. A write that fails leaves the transaction on the way out, which rolls it
// back: nothing of a failed save or delete stays, and none stays open for the error's handler.
void WriteInOneTransaction(QCDECollabFactory &factory, const std::function<void()> &writes);
