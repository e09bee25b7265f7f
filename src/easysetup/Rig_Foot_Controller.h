// The rig's primary foot controller and its two expression pedals as a model: the rows the panel
// offers per controller model, the switch picture, the unit slots the pedals take, when the Songs
// and Setlists pages are usable, and the packing of the panel into the controller's settings record
// and back. Kept apart from the window so all of it can be used and tested without one.
#pragma once

#include "app/Records.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class KelmiranApp;

namespace Rig_Foot_Controller {

// Model codes: the row tags of the model pop-up and, for the four controllers, the low four bits
// of the controller's product code.
constexpr byte Model_MIDI_IN = 0;
constexpr byte Model_V62 = 2;
constexpr byte Model_V64 = 3;
constexpr byte Model_V66 = 4;
constexpr byte Model_V68 = 5;
constexpr byte Model_Display = 6;

constexpr int Switch_Count = 12;
// The V66 offers instant access on at most this many switches.
constexpr int Max_Instant_Access = 6;

struct Model_Row {
    const char* text;
    byte tag;
};
// The model pop-up's rows, in order.
const std::array<Model_Row, 5>& Model_Rows();

// Rows of the default tap and tuner pop-ups for a model tag: "none" first; row k (1 and up) names
// switch k - 1. Only the V68's tap list ends with "Last used".
QStringList Tap_Rows(int model);
QStringList Tuner_Rows(int model);
// The model's operating modes (empty for "MIDI IN" and unknown tags).
QStringList Operating_Mode_Rows(const KelmiranApp& app, int model);
// The tap row that stands for "Last used" on a V68.
constexpr int Tap_Row_Last_Used = 11;

// Whether the model in this operating mode row runs songs and setlists ("Songs | Setlist").
bool Is_Songs_Mode(int model, int mode_row);

// ---- Switch picture ----

struct Switch_Place {
    QPoint button;  // layout coordinates (left, top)
    QPoint label;
};
// Where switch sw stands on the model's picture; nothing when the model has no such switch or no
// picture at all.
std::optional<Switch_Place> Place(int model, int sw);

struct Switch_Picture {
    std::array<bool, Switch_Count> shown{};
    std::array<QString, Switch_Count> caption;  // label texts, hidden ones included
};
// The picture for a model, its operating mode row, the V66's instant-access count and the rows of
// the tap and tuner pop-ups (-1: no row). texts are the labels' texts before: captions the model
// does not write stay as they were, and the tap and tuner marks go into hidden labels as well.
Switch_Picture Compose_Picture(int model, int mode_row, int instant_access, int tap_row, int tuner_row,
                               const std::array<QString, Switch_Count>& texts);

// ---- Expression pedals ----

// Pedal modes: 0 none, 1 one function of a device, 2 several functions of a device, 3 several
// devices. Modes 2 and 3 take a unit slot.
constexpr bool Takes_Slot(int pedal_mode) { return pedal_mode > 1; }

struct Pedal_Slots {
    byte slot_6 = 255;  // the pedal (0, 1) in unit slot index 6, 255 none
    byte slot_7 = 255;  // the pedal in unit slot index 7
};
// A single slot-taking pedal takes slot index 7; both take 6 (pedal 1) and 7 (pedal 2).
Pedal_Slots Exp_Pedal_Slots(int pedal1_mode, int pedal2_mode);

// ---- Songs and setlists availability ----

// What the Songs and Setlists pages' group boxes become; nothing where a box keeps its state.
struct Songs_Availability {
    std::optional<bool> songs;     // Songs_GroupBox
    std::optional<bool> setlists;  // Setlist_GroupBox
    std::optional<bool> songs_5_to_9;  // Songs_GroupBox_2
};
// model: the selected model row's tag, nothing when no row is selected; mode_row: the operating
// mode pop-up's row.
Songs_Availability Songs_Setlists_Availability(std::optional<int> model, int mode_row);

// ---- The settings record ----

// What the store reads of the window.
struct Panel_State {
    byte channel = 15;                        // the controller's channel (FC_1_Midi_Channel)
    std::optional<quint32> model;             // the selected model row's tag; nothing: no row
    bool device_row_selected = false;         // the device list has a selected row
    std::optional<quint32> first_device_row;  // the tag (device ID) of the device list's row 0
};

// Packs the panel and the pedals into the default settings record of the chosen model, moves the
// controller's channel off the channels the devices use and writes it into every default record,
// applies a Kemper Profiler's special functions and updates the display's default record. Returns
// the channel. A model row missing takes the stored model; a pedal in mode 1 or 2 whose target
// left the rig takes the controller's channel, as one without a target does.
byte Store_Settings(KelmiranApp& app, const Panel_State& panel);

// The primary controller's record read back into the rig model: the two pedal modes from the unit's
// basic settings, the rest from the record.
void Read_Back_Pedal_Modes(KelmiranApp& app);
// Record values the panel has no row for (a tap switch number 10-14, a tuner switch number 10-15)
// leave that choice as it was; a pedal channel no device uses leaves the pedal's target alone.
void Read_Back_Record(KelmiranApp& app, const NodeInfo& node);

}  // namespace Rig_Foot_Controller
