#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

// The links between control lots and the tests they control (column TstCtl_ControlsID of the
// links, Tests_ID of the tests). Where the original fetched with the where-text
// "TstCtl_ControlsID = <id>", Fetch takes the id. (EOF is a macro of the C library, so the two
// ends are Eof() and Bof().)
class QCDETestsControlsCollab
{
public:
    virtual ~QCDETestsControlsCollab() = default;
    virtual void Open() = 0;
    // Selects the links of the control lot; the first becomes current. True when it could be
    // read (also when there is no link).
    virtual bool Fetch(qint32 lControlsID) = 0;
    virtual bool Eof() = 0;
    virtual bool Bof() = 0;
    // False when there is nothing to move to.
    virtual bool MoveFirst() = 0;
    virtual bool MoveNext() = 0;
    // The Tests_ID of the current link.
    virtual qint32 TestID() = 0;
    virtual void Close() = 0;
};

// The tests. Where the original fetched with "Tests_ID = <id>", Fetch takes the id.
class QCDETestsCollab
{
public:
    virtual ~QCDETestsCollab() = default;
    virtual void Open() = 0;
    // Selects the test with that id (none when there is no such test); True when it could be
    // read.
    virtual bool Fetch(qint32 lTestsID) = 0;
    virtual bool Eof() = 0;
    virtual bool Bof() = 0;
    // MoveFirst is False when the selection is empty: the test is not there.
    virtual bool MoveFirst() = 0;
    virtual bool MoveNext() = 0;
    // The test's code ("TSH").
    virtual QString TestName() = 0;
    virtual void Close() = 0;
};

// The QC data component's factory. The session end tells it that the session is over. The
// store registers the two look-up objects, so the factory hands out New<...>() of them.
class QCDECollabFactory
{
public:
    virtual ~QCDECollabFactory() = default;
    virtual void OnShutDown() = 0;
    virtual std::shared_ptr<QCDETestsControlsCollab> GetTestsControlsCollab() = 0;
    virtual std::shared_ptr<QCDETestsCollab> GetTestsCollab() = 0;
};
