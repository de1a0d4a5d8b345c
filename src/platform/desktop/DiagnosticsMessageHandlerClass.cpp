/*
 * Forwards service commands to the instrument controller and turns link-channel events into lines
 * in a service message window. The window is created only when the first line is shown. Before
 * each command is sent, the window's lines are cleared, so the view shows only the replies to that
 * command. LineFor chooses the text for an event: service text is shown as it comes, faults and
 * program events are taken from the string table, and every other event is skipped.
 */
#include "platform/desktop/DiagnosticsMessageHandlerClass.h"

#include "components/ComponentRegistry.h"
#include "components/InstrumentLink.h"
#include "components/StringTable.h"
#include "platform/desktop/frmServiceMessages.h"

#include <QVariantMap>

namespace {

// This is the source name used for every error this class raises.
const QString Source = QStringLiteral("DiagnosticsMessageHandler");

// The line of each event, its text given the event's program or text.
struct EventLine
{
    qint32 lEventID;
    qint32 lText;
};

// Each of these string-table texts has one %1, which is filled with the event's data as a string.
constexpr EventLine EventLines[] = {
    {LinkEvent::ServiceProgramStarted, 5611},
    {LinkEvent::ServiceProgramStopped, 5612},
    {LinkEvent::ServiceProgramDone, 5613},
};
// This fault text has two placeholders, filled in order with the fault's code and its text.
constexpr qint32 FaultText = 5614;

} // namespace

// The window is unloaded only if it still exists; QPointer becomes null once the window is
// destroyed.
DiagnosticsMessageHandlerClass::~DiagnosticsMessageHandlerClass()
{
    if (m_window)
        m_window->Unload();
}

void DiagnosticsMessageHandlerClass::SetController(
    std::shared_ptr<InstrumentController> objController)
{
    m_objController = std::move(objController);
}

void DiagnosticsMessageHandlerClass::SendCommand(const QString &sCommand)
{
    // Without a controller there is nothing to send on, so a NoPort error is raised that names the
    // command.
    if (!m_objController)
        throw ComError(InstrumentLinkError::NoPort, Source,
                       QStringLiteral("There is no instrument link for \"%1\".").arg(sCommand));
    // What the instrument says next belongs to this command alone: a view does not run on
    // under the lines of the run before it.
    if (m_window)
        m_window->ClearLines();
    // When the controller returns false, a CommandRefused error is raised that names the command.
    if (!m_objController->SendCommand(sCommand))
        throw ComError(DiagnosticsError::CommandRefused, Source,
                       QStringLiteral("The instrument refused \"%1\".").arg(sCommand));
}

bool DiagnosticsMessageHandlerClass::OnPublisherEvent(qint32 lEventID, const QVariant &vData)
{
    // An event that has no line is still acknowledged, because every path through this method
    // returns true.
    const QString line = LineFor(lEventID, vData);
    if (line.isEmpty())
        return true;
    // The window is created only here, so events that produce no line never open it.
    if (!m_window)
        m_window = new frmServiceMessages;
    m_window->AddLine(line);
    return true;
}

QString DiagnosticsMessageHandlerClass::LineFor(qint32 lEventID, const QVariant &vData)
{
    // Service text is shown exactly as received, without looking up the string table.
    if (lEventID == LinkEvent::ServiceText)
        return vData.toString();
    const auto strings = New<StringTable>();
    if (lEventID == LinkEvent::InstrumentFault) {
        // A missing "Code" key gives 0 and a missing "Text" key gives an empty string.
        const QVariantMap fault = vData.toMap();
        return strings->GetString(FaultText)
            .arg(fault.value(QStringLiteral("Code")).toInt())
            .arg(fault.value(QStringLiteral("Text")).toString());
    }
    for (const EventLine &entry : EventLines) {
        if (entry.lEventID == lEventID)
            return strings->GetString(entry.lText).arg(vData.toString());
    }
    // An empty result tells OnPublisherEvent to show nothing for this event.
    return {};
}
