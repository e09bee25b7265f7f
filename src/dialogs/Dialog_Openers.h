// One opening function per configuration and device dialog. A page handler only calls the opener;
// the opener creates or reuses the dialog, fills and places it, shows it and hands back what the
// dialog answers. Every opener has a test seam: while the seam is set it is called instead of
// showing the dialog, so a page's test can answer without a window.
//
// Screen positions are the dialog's top-left corner in screen pixels, as the page computed them.
#pragma once

#include <QList>
#include <QPoint>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace Dialogs {

// ---- Controller scaling ("Scale"). Shared instance, shown without waiting. ----
// Edits the scaling bytes of one preset and slot of App.Presets_Array. When the dialog closes (OK or
// Cancel) set_box gets whether the slot's scaling now differs from the default, so the opening
// page's check box shows the stored state. OK enables Save and Update of the window
// App.m_i_last_selected_window names.
void Open_CC_Scale_Dialog(quint8 preset, quint8 slot, QPoint where, std::function<void(bool checked)> set_box);
// Seam: stands in for the user's editing; afterwards set_box gets the stored state as on Cancel.
std::function<void(quint8 preset, quint8 slot, QPoint where)>& CC_Scale_Dialog_Seam();

// ---- Slot special functions ("Special Functions"). Shared instance, shown without waiting. ----
// Edits the bits of App.Basic_Settings_Array[48 + slot] box by box; the caller has set
// Window_Main.Last_Selected_Slot_No. The dialog places itself from the slot.
void Open_Slot_Special_Functions(quint8 slot);
std::function<void(quint8 slot)>& Slot_Special_Functions_Seam();

// ---- Preset toggle ("Preset Number"). New instance, modal. ----
// shown_number: the selected preset as the pages number it; from_one: presets numbered 1-128.
// Returns the field's text at OK (never empty: OK refuses an empty field) or "Cancel".
QString Ask_Preset_Toggle(int shown_number, bool from_one, QWidget* parent = nullptr);
std::function<QString(int shown_number, bool from_one)>& Preset_Toggle_Dialog_Seam();

// ---- Multiple tap ("Multiple Tap"). Shared instance, shown without waiting. ----
// Fills the eight rows from App.Basic_Settings_Array bytes 16-31; OK writes them back. On Cancel
// nothing is written and on_cancel runs (the page turns its tap channel pop-up back).
void Open_Multiple_Tap_Dialog(QPoint where, std::function<void()> on_cancel);
// Seam: answers true for OK (having written what it likes), false for Cancel (on_cancel then runs).
std::function<bool(QPoint where)>& Multiple_Tap_Dialog_Seam();

// ---- Expression pedal target (title "Name"). Shared instance, shown without waiting. ----
struct Unit_Row {
    QString name;
    quint32 id = 0;
};
// pedal: 0 or 1, the element of App.Expression_Pedal_Settings_Array. units: the rig's device list
// rows (name, device ID) in list order. With no unit: beep, "You must first define at least one
// Unit", returns false and opens nothing. Otherwise sets App.Flag_PopUp_Message, shows the dialog
// and returns true; its OK writes the pedal record, runs on_ok (the page writes the device name
// label) and clears the flag.
bool Open_Expression_Pedal_Config(quint8 pedal, QPoint where, const QList<Unit_Row>& units,
                                  std::function<void()> on_ok);
// Seam: stands in for the user's choice (writing the record if it likes); on_ok then runs.
std::function<void(quint8 pedal, const QList<Unit_Row>& units)>& Expression_Pedal_Config_Seam();

// ---- Instant-access switch count (title "Name"). New instance, modal. ----
// Sets App.Flag_PopUp_Message while asking; returns the chosen count 1-6 (a stored count above 6
// that the user left as it was comes back unchanged).
quint8 Ask_Instant_Access_Count(QWidget* parent = nullptr);
std::function<quint8()>& Instant_Access_Count_Seam();

// ---- Display text ("Write Text to Display"). Shared instance, not modal. ----
// Moves the window to where and shows it with its contents; opener, when given, is the button it
// belongs to: the window is a dialog of the button's window and hides while the button is not
// visible (Window_Display_Text::Follow).
void Open_Display_Text_Dialog(QPoint where, QWidget* opener = nullptr);
std::function<void(QPoint where)>& Display_Text_Dialog_Seam();
// Where the dialog finds its target: bits 0-3 of byte 0 of the settings record of the device
// selected on the foot controller page, or nothing when no device is selected. The foot controller
// page may set this; when empty, the dialog reads the page's device list by name.
std::function<std::optional<quint8>()>& Display_Target_Hook();

// ---- Pedal calibration ("Calibration"). New instance, modal. ----
void Run_Pedal_Calibration(QWidget* parent = nullptr);
std::function<void()>& Pedal_Calibration_Seam();
// The unit MIDI output (1 Out A, 2 Out B) of the selected pedal model, asked before every message.
// The pedal page may set this; when empty, it is read from the pedal basic settings and the model
// selector.
std::function<quint8()>& Wah_MIDI_Port_Hook();

// ---- Pedal preset store ("Preset Number"). New instance, modal. ----
struct Preset_Store_Answer {
    QString input_text;  // the number field's text at OK (never empty), or "Cancel"
    QString name;        // the name field's last text, also after Cancel
};
// number_text: the preset number as the page numbers it; sorvendix: numbers 1-128, else 0-127.
Preset_Store_Answer Ask_Pedal_Preset_Store(const QString& number_text, const QString& name, bool sorvendix,
                                           QWidget* parent = nullptr);
std::function<Preset_Store_Answer(const QString& number_text, const QString& name, bool sorvendix)>&
Pedal_Preset_Store_Seam();

// ---- Pedal curve input ("DidIro Curve"). New instance, modal. ----
struct Curve_Answer {
    QString input_text;   // the text area's whole text at OK
    quint8 curve_no = 0;  // the curve chosen at OK, 0-5
    bool script_cancel = false;
};
Curve_Answer Ask_Pedal_Curve(QWidget* parent = nullptr);
std::function<Curve_Answer()>& Pedal_Curve_Seam();

// Tests: clears every seam and hook above.
void Clear_Seams();

}  // namespace Dialogs
