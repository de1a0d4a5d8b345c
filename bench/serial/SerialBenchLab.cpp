#include "SerialBenchLab.h"

#include "components/ComponentRegistry.h"
#include "components/Registry.h"
#include "platform/instrument/ReceivedJournal.h"
#include "platform/services/RegisterServices.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/RegisterStore.h"
#include "platform/store/SqlQuery.h"
#include "support/LockHolder.h"
#include "support/RunSamples.h"
#include "support/SerialCable.h"

#include <QDir>
#include <cstdio>

namespace SerialBench {

double MsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

bool Lab::Prepare()
{
    if (!m_root.isValid())
        return false;
    m_settings = m_root.filePath(QStringLiteral("settings"));
    m_data = m_root.filePath(QStringLiteral("data"));
    QDir().mkpath(m_settings);
    QDir().mkpath(m_data);
    qputenv("TESSARYN_SETTINGS_DIR", m_settings.toLocal8Bit());
    qputenv("TESSARYN_DATA_DIR", m_data.toLocal8Bit());
    RegisterServiceComponents();
    const auto registry = New<Registry>();
    registry->Save(Settings::SimulationMode, QStringLiteral("False"));
    registry->Save(Settings::SerialBaudRate, QStringLiteral("9600"));
    OpenResult opened = Database::open(DatabasePath());
    if (!opened.isOpen()) {
        std::fprintf(stderr, "%s\n", qPrintable(opened.message));
        return false;
    }
    m_database = std::move(opened.database);
    SetCurrentDatabase(m_database);
    RegisterStoreComponents();
    m_kitLot = RunSamples::KitLotOf(*m_database, QStringLiteral("TSH"));
    return true;
}

QStringList Lab::AddSamples(int count)
{
    QStringList lines;
    for (int n = 0; n < count; ++n, ++m_nextSample) {
        const qint16 cup = static_cast<qint16>(1 + m_nextSample % 999);
        const qint32 entry = RunSamples::AddPatient(cup, QStringLiteral("S%1").arg(m_nextSample));
        lines.append(QStringLiteral("FINISHED %1 KIND=1 ENTRY=%2 CUP=%3 READ=2026-12-14T10:15:00"
                                    " ACC=S%1 LAST=Miller FIRST=Ann T1=TSH S1=20 V1=2.35"
                                    " CPS1=2845 KIT1=%4 AT1=2026-12-14T10:14:00 DEC1=2 RESULTS=1")
                         .arg(m_nextSample)
                         .arg(entry)
                         .arg(cup)
                         .arg(m_kitLot));
    }
    return lines;
}

void Lab::UseDevice(const QString &device)
{
    New<Registry>()->Save(Settings::SerialDevice, device);
}

QMap<qint32, qint32> Lab::Stored() const
{
    QMap<qint32, qint32> stored;
    SqlQuery query(*m_database, QStringLiteral("SELECT Samples_SampleID, COUNT(*) FROM Samples"
                                               " GROUP BY Samples_SampleID"));
    query.exec();
    while (query.next())
        stored.insert(query.value<qint32>(0), query.value<qint32>(1));
    query.finish();
    return stored;
}

qsizetype Lab::Waiting() const
{
    return ReceivedJournal(JournalPath()).Read().waiting.size();
}

qint32 SampleOf(const QString &line)
{
    return line.section(QLatin1Char(' '), 1, 1).toInt();
}

Program::Program(const Lab &lab)
    : m_run(lab.DataFolder() + QStringLiteral("/../program-errors.log"))
{}

bool Program::WaitForSession()
{
    return !m_run.waitForSession().isEmpty();
}

std::optional<double> Program::Stop(int signal)
{
    const Clock::time_point sent = Clock::now();
    if (!m_run.stop(signal))
        return std::nullopt;
    return MsBetween(sent, Clock::now());
}

Instrument::Instrument() : m_cable(std::make_unique<SerialCable>())
{
    m_ready = m_cable->Start();
}

Instrument::~Instrument()
{
    StopSending();
}

bool Instrument::Ready() const
{
    return m_ready;
}

QString Instrument::ProgramEnd() const
{
    return m_cable->ProgramEnd();
}

void Instrument::StartSending(const QStringList &lines, std::chrono::milliseconds period)
{
    m_stop = false;
    m_sender = std::thread([this, lines, period] {
        Clock::time_point next = Clock::now();
        for (const QString &line : lines) {
            if (m_stop)
                return;
            m_cable->Instrument().Send(line);
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_sent.emplace_back(line, Clock::now());
            }
            next += period;
            std::this_thread::sleep_until(next);
        }
    });
}

std::vector<std::pair<QString, Clock::time_point>> Instrument::StopSending()
{
    m_stop = true;
    if (m_sender.joinable())
        m_sender.join();
    const std::lock_guard<std::mutex> lock(m_mutex);
    return std::exchange(m_sent, {});
}

std::unique_ptr<LockHolder> TakeLock(const Lab &lab)
{
    return std::make_unique<LockHolder>(lab.DatabasePath());
}

} // namespace SerialBench
