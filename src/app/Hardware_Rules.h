// What the connected unit's hardware and service locks allow the configuration to hold: outputs
// and forwarding a unit lacks stay off, and a locked loop group keeps the unit's own settings. The
// windows grey their controls by these tests; Apply holds the tables to them, so whichever window
// was shown, what it shows is what a save stores and an update sends.
#pragma once

class KelmiranApp;

namespace Hardware_Rules {

// Legacy mode: no XLR outputs and no forwarding from MIDI In to the Dornaline bus.
bool Legacy_Mode(const KelmiranApp& app);
// Whether forwarding MIDI In to target k (0 the bus, 1 Out A, 2 Out B) is unavailable: in legacy
// mode, or with MIDI In and that output both internal.
bool Forward_MIDI_In_Kept_Off(const KelmiranApp& app, int k);
// A fitted loop group (0 A, 1 B) whose settings the unit locks.
bool Group_Locked(const KelmiranApp& app, int group);

// Holds the configuration to the rules of the hardware and super-user tables as they stand (the
// offline values keep none); sounds follow a channel-group option the unit imposes. True when a
// byte changed.
bool Apply(KelmiranApp& app);

// A transfer under way. A connect inside one holds the configuration to the rules at once, but the
// window shows what they changed, and the Save and Update marks take it, only when the outermost
// hold ends: a refresh between the transfer's steps would rewrite the window under it. Every
// ZubrakSerialPort::Transfer and ZubrakSerialPort::Steps holds one, so a transfer that connects
// before its Transfer begins holds it through its Steps.
class Refresh_Hold {
public:
    Refresh_Hold();
    ~Refresh_Hold();
    Refresh_Hold(const Refresh_Hold&) = delete;
    Refresh_Hold& operator=(const Refresh_Hold&) = delete;
};
bool Refresh_Held();
// A change the rules made under a hold, to show at its end (Update marked too).
void Owe_Refresh();
// A write after that change took it to the unit: the end of the hold leaves Update as it finds it.
void Unit_Holds_Changes();
// The transfer showed the configuration itself (a read's own refresh): nothing left to show.
void Drop_Owed_Refresh();

}  // namespace Hardware_Rules
