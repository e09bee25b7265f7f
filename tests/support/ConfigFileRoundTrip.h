// The round trips of the file readers, shared by the fuzz targets and their seed test: a file is read
// as the open command reads it, and one that is accepted must save, read again and save to the same
// bytes. Readers: the configuration file and the pedal banks of both models.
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

// The pedal bank round trip, the input read as a bank of each model in turn (the open picks the model
// from the page, not from the file). Needs Prepare_Application.
bool Check_Wah_Bank(const QByteArray& input, QString* what);

// Banks of both models written by the program's own writer: the factory banks, the all-volume
// templates, and banks with long and non-ASCII names.
QList<std::pair<QString, QByteArray>> Wah_Bank_Seed_Files();

}  // namespace Round_Trip
