#include "KitsFixture.h"

#include "components/ComponentRegistry.h"
#include "components/ErrorMonitor.h"
#include "components/Formatter.h"
#include "components/InstrumentRun.h"
#include "components/StringTable.h"
#include "components/WorklistData.h"
#include "controls/ControlsTestHelpers.h"
#include "core/modMain.h"
#include "dialogs/frmMessage.h"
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

QtMessageHandler s_previousHandler = nullptr;

// The offscreen platform cannot stack windows and says so every time.
void DropRaiseWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text == QLatin1String("This plugin does not support raise()") ||
        text == QLatin1String("This plugin does not support grabbing the keyboard"))
        return;
    if (s_previousHandler)
        s_previousHandler(type, context, text);
}

} // namespace

bool KitsFixture::Collector::OnPublisherEvent(qint32 lEventID, const QVariant &vData)
{
    Q_UNUSED(lEventID);
    const ErrorRecord record = ErrorRecord::FromVariant(vData.toMap());
    errors.append({record.Number, record.Source, record.AdditionalString});
    return true;
}

void KitsFixture::SetUp()
{
    StoreFixture::SetUp();
    s_previousHandler = qInstallMessageHandler(&DropRaiseWarnings);
    RegisterServiceComponents();
    RegisterCoreComponents();
    RegisterDesktopComponents();
    ConnectShellServices();
    Printer::setSystemPrinterAllowed(false);
    g_nLanguage = 0;
    g_objStringTable = New<StringTable>();
    g_objFormatter = New<Formatter>();
    m_channel = New<EventChannelFactory>()->GetChannel(1, true, 60);
    m_lCookie = m_channel->Subscribe(0, &m_errors);
    g_objErrorChannel = m_channel;
}

void KitsFixture::TearDown()
{
    UnloadAllForms();
    if (!m_bErrorsExpected) {
        for (const Reported &error : m_errors.errors)
            ADD_FAILURE() << "error reported: " << error.number << " "
                          << error.source.toStdString();
    }
    m_channel->Unsubscribe(0, m_lCookie);
    g_objErrorChannel.reset();
    m_channel.reset();
    g_objStringTable.reset();
    g_objFormatter.reset();
    g_objReportManager.reset();
    DrainEvents();
    ComponentRegistry::instance().clear();
    qInstallMessageHandler(s_previousHandler);
    StoreFixture::TearDown();
}

qint32 KitsFixture::StoreAdjustment(const QString &test, const QDateTime &when,
                                    const QList<double> &low, const QList<double> &high)
{
    std::optional<StoredSample> stored;
    const QList<double> *levels[] = {&low, &high};
    for (qint32 level = 1; level <= 2; ++level) {
        const qint32 adjustors = RunSamples::AdjustorsId(database(), test, level);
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
    log.setNow([now] { return now; });
    log.Show();
    ControlsTest::DrainEvents();
    return log;
}

frmMessage *KitsFixture::ShownMessage() const
{
    frmMessage *found = nullptr;
    for (Form *form : Forms()) {
        if (auto *box = qobject_cast<frmMessage *>(form); box && box->Visible())
            found = box;
    }
    return found;
}

QString KitsFixture::ShownMessageText() const
{
    const frmMessage *box = ShownMessage();
    return box ? box->lblTitle.Caption() : QString();
}
