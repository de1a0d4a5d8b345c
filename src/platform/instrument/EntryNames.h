#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct NamedEntry;

// How the instrument names worklist entries to the operator: by kind, cup and accession (or
// control, or the adjustor's test), as "patient cup 40 AB12", never by the store's own number.
QString EntryName(const NamedEntry &entry);
QStringList EntryNames(const QList<NamedEntry> &entries);
