#pragma once

#include <QString>
#include <functional>
#include <future>

// A check of a database file that reads every page, run on a worker thread while the program
// goes on with the file open: nobody waits for it but a write, which must not change a file that
// fails it.
class WholeFileCheck
{
public:
    // Runs `check` on a worker thread: it gives the refusal of the file for the operator, empty
    // when the file passed. `told`, when given, gets that verdict on the thread of the
    // application object once it is known.
    WholeFileCheck(std::function<QString()> check, std::function<void(const QString &)> told);
    // Waits for the worker.
    ~WholeFileCheck();
    WholeFileCheck(const WholeFileCheck &) = delete;
    WholeFileCheck &operator=(const WholeFileCheck &) = delete;

    // The verdict, waiting for it while the check runs.
    QString refusal() const;

private:
    std::shared_future<QString> m_refusal;
};
