// What the two pedal pages (Tarnwick and Sorvendix) share: the preset list's order, sort and
// stripes, the setting message frame, the Read All transfer, and small null-safe widget setters.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <utility>

class QAbstractButton;
class QWidget;

namespace Platform {
class Label;
class List_Box;
class Slider;
class Check_Box;
class Popup_Menu;
struct Event_Args;
}  // namespace Platform

namespace Pedals {

// F0 00 6B 3D <device> <command> <data> F7; data is cut to seven bits.
QByteArray Setting_Message(quint8 device, quint8 command, int data);

// Shortest plain decimal: no exponent, no trailing zeros, no "-0".
QString Plain(double v);

void Enable(QWidget* w, bool on);
void Set_Check(Platform::Check_Box* box, bool on);
void Set_Index(Platform::Popup_Menu* menu, int index);
bool Checked(const QAbstractButton* b);

// Preset list handlers. Column 0 compares as numbers; the others sort as text.
bool Compare_Preset_Rows(Platform::List_Box* list, Platform::Event_Args& args);
// Stores the chosen column in bit 7 of the sort byte and sorts with sending held back (quiet),
// since re-sorting moves rows, not the choice of preset.
bool Sort_Preset_Column(Platform::List_Box* list, Platform::Event_Args& args, bool& quiet);
// Every other row on a light grey ground.
bool Paint_Preset_Stripe(Platform::Event_Args& args);

// Entering the super-user tab puts the pedal to fixed positions for its service tools: each slider
// is moved there with sending on, so its own handler sends it when it changes, then put back with
// sending held back. The page keeps showing, and a save keeps storing, the preset the user left;
// its raw-value readout keeps its text. `quiet` and `loading` (the window's no-send and loading
// flags) end as they were.
void Play_Service_Positions(bool& quiet, bool& loading, Platform::Label* raw_value,
                            const QList<std::pair<Platform::Slider*, int>>& positions);

// Read All of one pedal (0 Tarnwick, 1 Sorvendix) as one transfer: `first` (a message that goes
// before the reads; false when it did not go out), the Sorvendix's device name, the basic settings
// (shown once they arrived), then every preset. It stops at the first step that fails, puts the
// bank back as it was, shows its settings again and tells one message naming the failure. True
// when everything arrived.
bool Read_Whole_Bank(int model, const std::function<void()>& show_settings, const std::function<bool()>& first = {});

}  // namespace Pedals
