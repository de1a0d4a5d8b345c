/*
 * Test fixture for the kits screens. SetUp brings up the store, registers service, core and
 * desktop components, creates the session's string table and formatter, and opens the error
 * channel. TearDown undoes these steps in reverse order. StoreAdjustment saves one finished sample
 * per level, low then high, and returns the newest AdjHist_ID. OpenAdjustmentLog shows the log
 * form on a fixed clock.
 */
#include "KitsFixture.h"
#include "components/AdjustorLevel.h"

#include "components/ComponentRegistry.h"
#include "components/Formatter.h"
#include "components/InstrumentRun.h"
#include "components/StringTable.h"
#include "components/WorklistData.h"
#include "controls/ControlsTestHelpers.h"
#include "core/modMain.h"
#include "kits/frmAdjustmentLog.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/controls/Printer.h"
#include "platform/desktop/RegisterDesktop.h"
#include "platform/services/CoreComponentRegistration.h"
#include "platform/services/RegisterServices.h"
#include "platform/store/SqlQuery.h"
#include "session/SessionObjects.h"
#include "support/RunSamples.h"

using namespace ControlsTest;

namespace {

constexpr qint32 AdjustorKind = 3;

} // namespace

void KitsFixture::SetUp()
{
    StoreFixture::SetUp();
    InstallOffscreenWarningFilter();
    RegisterServiceComponents();
    RegisterCoreComponents();
    RegisterDesktopComponents();
    ConnectShellServices();
    // Stops the tests from printing to a real system printer.
    Printer::setSystemPrinterAllowed(false);
    g_nLanguage = 0;
    g_objStringTable = New<StringTable>();
    g_objFormatter = New<Formatter>();
    m_errors.open();
}

void KitsFixture::TearDown()
{
    // Forms are unloaded before the channel closes, so errors raised while they unload are still
    // collected.
    UnloadFormsAndDrain();
    m_errors.close(false);
    g_objStringTable.reset();
    g_objFormatter.reset();
    g_objReportManager.reset();
    DrainEvents();
    // The registry is cleared only after events are drained, so queued handlers run while their
    // components still exist.
    ComponentRegistry::instance().clear();
    RemoveOffscreenWarningFilter();
    StoreFixture::TearDown();
}

void KitsFixture::RemoveShippedAdjustments()
{
    SqlQuery(database(), QStringLiteral("DELETE FROM AdjustmentHistories")).exec();
}

qint32 KitsFixture::StoreAdjustment(const QString &test, const QDateTime &when,
                                    const QList<double> &low, const QList<double> &high)
{
    std::optional<StoredSample> stored;
    const QList<double> *levels[] = {&low, &high};
    const qint32 levelCodes[] = {AdjustorLevel::Low, AdjustorLevel::High};
    // Level 1 is low and level 2 is high; both arrays are indexed with level - 1.
    for (qsizetype level = 1; level <= 2; ++level) {
        const qint32 adjustors = RunSamples::AdjustorsId(database(), test, levelCodes[level - 1]);
        // m_nextCup++ gives every sample a new cup number, including across calls.
        FinishedSample sample =
            RunSamples::Sample(AdjustorKind, RunSamples::AddAdjustor(m_nextCup++, adjustors),
                               {RunSamples::Result(database(), test, 1.0)});
        sample.AdjustorsID = adjustors;
        sample.TimeRead = when;
        sample.Results[0].ResultTime = when;
        sample.Results[0].Replicates = *levels[level - 1];
        stored = New<SampleStore>()->StoreFinishedSample(sample);
    }
    SqlQuery newest(database(), QStringLiteral("SELECT MAX(AdjHist_ID) FROM AdjustmentHistories"));
    newest.exec();
    newest.next();
    return newest.value<qint32>(0);
}

frmAdjustmentLog &KitsFixture::OpenAdjustmentLog(const QDateTime &now)
{
    frmAdjustmentLog &log = DefaultInstance<frmAdjustmentLog>();
    // The lambda captures now by value, so the log's clock stays fixed at that moment.
    log.setNow([now] { return now; });
    log.Show();
    ControlsTest::DrainEvents();
    return log;
}
