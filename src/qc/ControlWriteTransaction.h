#pragma once

#include <memory>

class QCDETransaction;

// The one transaction over the control entry screen's writes. A begin is made only while none is
// open and an end only while one is, so that an edit, a save and a delete can each ask for it
// without knowing who began it.
class ControlWriteTransaction
{
public:
    void Attach(std::shared_ptr<QCDETransaction> transaction);
    void Release();
    bool Exists() const { return m_transaction != nullptr; }

    void Begin();
    void Commit();
    // The transaction counts as ended even when the store fails to roll it back: the next write
    // begins a new one instead of ending the failed one again.
    void Rollback();

private:
    std::shared_ptr<QCDETransaction> m_transaction;
    bool m_bOpen = false;
};
