#pragma once

#include "platform/files/RoomFile.h"
#include "platform/instrument/ReceivedJournal.h"

#include <QFile>

// Once nothing waits the journal of the data folder holds no record, and keeps its room.
inline bool JournalHoldsNothing()
{
    QFile file(ReceivedJournal::InDataFolder());
    return file.open(QIODevice::ReadOnly) && RoomFile::Held(file.readAll()).isEmpty();
}
