#include "dialogs/Dialog_Openers.h"

#include "app/App.h"
#include "dialogs/Preset_Toggle_Ask.h"
#include "platform/Dialogs.h"

namespace Dialogs {

namespace {
bool Scaling_Differs(quint8 preset, quint8 slot)
{
    const auto& presets = App().Presets_Array;
    if (preset >= presets.size() || !presets[preset] || slot > 7)
        return false;
    const Preset& p = *presets[preset];
    const bool neutral = p.CC_Scale_Percent_Array[slot] >= 100 && p.CC_Scale_Lowest_Val_Array[slot] == 0
                         && (p.PC_Special_Function_Array[slot] & 16);
    return !neutral;
}
}  // namespace

// Each seam is its own static, even where two share a type.
#define DIALOG_SEAM(Type, Name)   \
    Type& Name()                  \
    {                             \
        static Type f;            \
        return f;                 \
    }

DIALOG_SEAM(std::function<void(quint8, quint8, QPoint)>, CC_Scale_Dialog_Seam)
DIALOG_SEAM(std::function<void(quint8)>, Slot_Special_Functions_Seam)
DIALOG_SEAM(std::function<QString(int, bool)>, Preset_Toggle_Dialog_Seam)
DIALOG_SEAM(std::function<bool(QPoint)>, Multiple_Tap_Dialog_Seam)
using Expression_Seam = std::function<void(quint8, const QList<Unit_Row>&)>;
DIALOG_SEAM(Expression_Seam, Expression_Pedal_Config_Seam)
DIALOG_SEAM(std::function<quint8()>, Instant_Access_Count_Seam)
DIALOG_SEAM(std::function<void(QPoint)>, Display_Text_Dialog_Seam)
DIALOG_SEAM(std::function<std::optional<quint8>()>, Display_Target_Hook)
DIALOG_SEAM(std::function<void()>, Pedal_Calibration_Seam)
DIALOG_SEAM(std::function<quint8()>, Wah_MIDI_Port_Hook)
using Store_Seam = std::function<Preset_Store_Answer(const QString&, const QString&, bool)>;
DIALOG_SEAM(Store_Seam, Pedal_Preset_Store_Seam)
DIALOG_SEAM(std::function<Curve_Answer()>, Pedal_Curve_Seam)
#undef DIALOG_SEAM

void Clear_Seams()
{
    CC_Scale_Dialog_Seam() = nullptr;
    Slot_Special_Functions_Seam() = nullptr;
    Preset_Toggle_Dialog_Seam() = nullptr;
    Multiple_Tap_Dialog_Seam() = nullptr;
    Expression_Pedal_Config_Seam() = nullptr;
    Instant_Access_Count_Seam() = nullptr;
    Display_Text_Dialog_Seam() = nullptr;
    Display_Target_Hook() = nullptr;
    Pedal_Calibration_Seam() = nullptr;
    Wah_MIDI_Port_Hook() = nullptr;
    Pedal_Preset_Store_Seam() = nullptr;
    Pedal_Curve_Seam() = nullptr;
}

// ---- Openers (first form: the dialogs are being built; each keeps its contract) ----

void Open_CC_Scale_Dialog(quint8 preset, quint8 slot, QPoint where, std::function<void(bool)> set_box)
{
    if (CC_Scale_Dialog_Seam())
        CC_Scale_Dialog_Seam()(preset, slot, where);
    if (set_box)
        set_box(Scaling_Differs(preset, slot));
}

void Open_Slot_Special_Functions(quint8 slot)
{
    if (Slot_Special_Functions_Seam())
        Slot_Special_Functions_Seam()(slot);
}

QString Ask_Preset_Toggle(int shown_number, bool from_one, QWidget* parent)
{
    if (Preset_Toggle_Dialog_Seam())
        return Preset_Toggle_Dialog_Seam()(shown_number, from_one);
    return Preset_Toggle_Ask(shown_number, from_one ? 1 : 0, parent);
}

void Open_Multiple_Tap_Dialog(QPoint where, std::function<void()> on_cancel)
{
    const bool ok = Multiple_Tap_Dialog_Seam() && Multiple_Tap_Dialog_Seam()(where);
    if (!ok && on_cancel)
        on_cancel();
}

bool Open_Expression_Pedal_Config(quint8 pedal, QPoint, const QList<Unit_Row>& units, std::function<void()> on_ok)
{
    if (units.isEmpty()) {
        Platform::Beep();
        Platform::MsgBox(QStringLiteral("You must first define at least one Unit"));
        return false;
    }
    if (Expression_Pedal_Config_Seam())
        Expression_Pedal_Config_Seam()(pedal, units);
    if (on_ok)
        on_ok();
    return true;
}

quint8 Ask_Instant_Access_Count(QWidget*)
{
    if (Instant_Access_Count_Seam())
        return Instant_Access_Count_Seam()();
    const auto& fcs = App().Foot_Controler_Settings_Array;
    const quint8 stored = fcs.isEmpty() || !fcs[0] ? 0 : fcs[0]->Spez_Function;
    return stored >= 1 && stored <= 6 ? stored : 1;
}

void Open_Display_Text_Dialog(QPoint where)
{
    if (Display_Text_Dialog_Seam())
        Display_Text_Dialog_Seam()(where);
}

void Run_Pedal_Calibration(QWidget*)
{
    if (Pedal_Calibration_Seam())
        Pedal_Calibration_Seam()();
}

Preset_Store_Answer Ask_Pedal_Preset_Store(const QString& number_text, const QString& name, bool sorvendix, QWidget*)
{
    if (Pedal_Preset_Store_Seam())
        return Pedal_Preset_Store_Seam()(number_text, name, sorvendix);
    return {QStringLiteral("Cancel"), name};
}

Curve_Answer Ask_Pedal_Curve(QWidget*)
{
    if (Pedal_Curve_Seam())
        return Pedal_Curve_Seam()();
    Curve_Answer a;
    a.script_cancel = true;
    return a;
}

}  // namespace Dialogs
