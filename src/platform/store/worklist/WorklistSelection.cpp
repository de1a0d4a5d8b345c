/*
 * Holds the filter and defers the key query. selectAll and restrict only replace the filter and
 * mark the keys unread. position runs the query on first use and keeps the result until the filter
 * changes again.
 */
#include "platform/store/worklist/WorklistSelection.h"

WorklistSelection::WorklistSelection(const Database &database, const WorklistKindNames &names)
    : m_query(database, names)
{}

void WorklistSelection::selectAll()
{
    m_filter = WorklistFilter();
    m_read = false;
}

bool WorklistSelection::restrict(const WorklistFilter &filter)
{
    m_filter = filter;
    m_read = false;
    // Going through position here reads the keys at once, so the match count is known before
    // returning.
    return position().size() > 0;
}

WorklistPosition &WorklistSelection::position()
{
    if (!m_read) {
        m_position.reset(m_query.run(m_filter));
        m_read = true;
    }
    return m_position;
}
