#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Fills the component registry with the platform's implementations of every interface in
// src/components.
void RegisterPlatformComponents();

// Opens the database named by the settings and makes it the current one. Returns an empty text
// on success, otherwise the message for the operator; a database that is damaged, not a
// database or newer than the program is never changed. A settings file that cannot be read
// opens and creates no database: the message names the path the built-in settings would use.
// A new database is made only where none is, in the program's own data folder (the first
// start). While no other copy of the program runs, what a killed copy left half written is
// removed first from every folder the program writes its own files in, and the shipped files
// missing from the data folder are copied there after; a copy that failed does not stop the
// start and is said in `notices`.
// whileChecking, when given, runs while the database file is checked (see Database::open).
// refusedLater, when given, lets the start go on before every page of the database is read (see
// Database::openCheckingBehind); it gets the message for the operator when that check refuses
// the file, which then has not been written to. checkStart, when given, lets that check begin
// (Database::CheckStart).
QString OpenDatabaseFromSettings(const std::function<void()> &whileChecking = {},
                                 QStringList *notices = nullptr,
                                 std::function<void(const QString &)> refusedLater = {},
                                 const std::function<void(std::function<void()>)> &checkStart = {});
