// The configuration reader's round trip, shared by the fuzz target and its seed test: a file is read
// as the open command reads it, and one that is accepted must save, read again and save to the same
// bytes.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace Round_Trip {

// The application object as the program has it after start-up (constructed and reset).
void Prepare_Application();

// False with the reason when an input breaks the round trip (or is refused without a reason).
bool Check(const QByteArray& input, QString* what);

// Files written by the program's own writer in each layout the reader knows: the current one,
// 1.40 (with and without the tap relay names), 1.39 and 0.x.
QList<std::pair<QString, QByteArray>> Seed_Files();

}  // namespace Round_Trip
