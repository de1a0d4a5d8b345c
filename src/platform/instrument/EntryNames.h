#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct RestartedEntry;

// How the instrument names worklist entries to the operator: by kind, cup and accession (or
// control, or the adjustor's test), as "patient cup 40 AB12", never by the store's own number.
QString EntryName(const RestartedEntry &entry);
QStringList EntryNames(const QList<RestartedEntry> &entries);
