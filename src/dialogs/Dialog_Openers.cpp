#include "dialogs/Dialog_Openers.h"

#include "app/App.h"
#include "dialogs/Dialog_Support.h"
#include "dialogs/Window_Bank_Spez_Functions.h"
#include "dialogs/Window_CC_Scale_Dialog.h"
#include "dialogs/Window_CurveInputDialog.h"
#include "dialogs/Window_Display_Text.h"
#include "dialogs/Window_Expression_Pedal_Config.h"
#include "dialogs/Window_Multiple_Tap_Dialog.h"
#include "dialogs/Window_NumOf_IA_SW_used.h"
#include "dialogs/Window_PresetStoreDialog.h"
#include "dialogs/Window_PresetToggleDialog.h"
#include "dialogs/Window_Wah_Expression_Pedal_Calibration.h"
#include "platform/Dialogs.h"
#include "platform/Window_Place.h"

#include <QApplication>
#include <QPointer>

namespace Dialogs {

namespace {
// Windows need a widget application; a console run (tools, some tests) answers as if cancelled.
bool Has_Windows() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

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

// ---- Openers ----

void Open_CC_Scale_Dialog(quint8 preset, quint8 slot, QPoint where, std::function<void(bool)> set_box)
{
    if (CC_Scale_Dialog_Seam() || !Has_Windows()) {
        if (CC_Scale_Dialog_Seam())
            CC_Scale_Dialog_Seam()(preset, slot, where);
        if (set_box)
            set_box(Scaling_Differs(preset, slot));
        return;
    }
    auto* d = Dialog_Support::Shared_Instance<Window_CC_Scale_Dialog>();
    d->Selected_Preset_No = preset;
    d->Selected_Slot_No = slot;
    d->Set_Box = std::move(set_box);
    Platform::Place_Content(d, where);
    d->Show();
}

void Open_Slot_Special_Functions(quint8 slot)
{
    if (Slot_Special_Functions_Seam()) {
        Slot_Special_Functions_Seam()(slot);
        return;
    }
    if (!Has_Windows())
        return;
    auto* d = Dialog_Support::Shared_Instance<Window_Bank_Spez_Functions>();
    const int s = slot & 7;
    Platform::Place_Content(d, QPoint(s < 4 ? 100 * s + 201 : 100 * s + 101, 359));  // screen place, not the window's
    d->Show();
    d->Fill(quint8(s));
}

QString Ask_Preset_Toggle(int shown_number, bool from_one, QWidget* parent)
{
    if (Preset_Toggle_Dialog_Seam())
        return Preset_Toggle_Dialog_Seam()(shown_number, from_one);
    if (!Has_Windows())
        return QStringLiteral("Cancel");
    QPointer<Window_PresetToggleDialog> d = new Window_PresetToggleDialog(parent);
    d->From_One = from_one;
    d->input_text = QString();
    d->Str_Input_Text_old_Number()->Set_Text(QString::number(shown_number));
    d->ShowModal();
    const QString answer = d ? d->input_text : QStringLiteral("Cancel");
    delete d;
    return answer;
}

void Open_Multiple_Tap_Dialog(QPoint where, std::function<void()> on_cancel)
{
    if (Multiple_Tap_Dialog_Seam()) {
        if (!Multiple_Tap_Dialog_Seam()(where) && on_cancel)
            on_cancel();
        return;
    }
    if (!Has_Windows()) {
        if (on_cancel)
            on_cancel();
        return;
    }
    auto* d = Dialog_Support::Shared_Instance<Window_Multiple_Tap_Dialog>();
    d->On_Cancel = std::move(on_cancel);
    Platform::Place_Content(d, where);
    d->Show();
    d->Fill_Rows();
}

bool Open_Expression_Pedal_Config(quint8 pedal, QPoint where, const QList<Unit_Row>& units, std::function<void()> on_ok)
{
    if (units.isEmpty()) {
        Platform::Beep();
        Platform::MsgBox(QStringLiteral("You must first define at least one Unit"));
        return false;
    }
    App().Flag_PopUp_Message = true;
    if (Expression_Pedal_Config_Seam()) {
        Expression_Pedal_Config_Seam()(pedal, units);
        if (on_ok)
            on_ok();
        App().Flag_PopUp_Message = false;
        return true;
    }
    if (!Has_Windows()) {
        App().Flag_PopUp_Message = false;
        return true;
    }
    auto* d = Dialog_Support::Shared_Instance<Window_Expression_Pedal_Config>();
    d->Pedal = pedal;
    d->On_OK = std::move(on_ok);
    Platform::Place_Content(d, where);
    d->Fill(units);
    d->Show();
    return true;
}

quint8 Ask_Instant_Access_Count(QWidget* parent)
{
    KelmiranApp& app = App();
    app.Flag_PopUp_Message = true;
    quint8 value = 1;
    if (Instant_Access_Count_Seam()) {
        value = Instant_Access_Count_Seam()();
    } else if (Has_Windows()) {
        QPointer<Window_NumOf_IA_SW_used> d = new Window_NumOf_IA_SW_used(parent);
        d->ShowModal();
        if (d)
            value = d->value;
        delete d;
    }
    app.Flag_PopUp_Message = false;
    return value;
}

void Open_Display_Text_Dialog(QPoint where, QWidget* opener)
{
    if (Display_Text_Dialog_Seam()) {
        Display_Text_Dialog_Seam()(where);
        return;
    }
    if (!Has_Windows())
        return;
    auto* d = Dialog_Support::Shared_Instance<Window_Display_Text>();
    d->Follow(opener);
    Platform::Place_Content(d, where);
    d->Show();
}

void Run_Pedal_Calibration(QWidget* parent)
{
    if (Pedal_Calibration_Seam()) {
        Pedal_Calibration_Seam()();
        return;
    }
    if (!Has_Windows())
        return;
    QPointer<Window_Wah_Expression_Pedal_Calibration> d = new Window_Wah_Expression_Pedal_Calibration(parent);
    d->ShowModal();
    delete d;
}

Preset_Store_Answer Ask_Pedal_Preset_Store(const QString& number_text, const QString& name, bool sorvendix,
                                           QWidget* parent)
{
    if (Pedal_Preset_Store_Seam())
        return Pedal_Preset_Store_Seam()(number_text, name, sorvendix);
    if (!Has_Windows())
        return {QStringLiteral("Cancel"), name};
    QPointer<Window_PresetStoreDialog> d = new Window_PresetStoreDialog(parent);
    d->Sorvendix = sorvendix;
    d->Temp_Name = name;
    d->input_text = number_text;
    d->Str_Input_Preset_Name()->Set_Text(name);
    d->ShowModal();
    Preset_Store_Answer answer{QStringLiteral("Cancel"), name};
    if (d)
        answer = {d->input_text, d->Temp_Name};
    delete d;
    return answer;
}

Curve_Answer Ask_Pedal_Curve(QWidget* parent)
{
    if (Pedal_Curve_Seam())
        return Pedal_Curve_Seam()();
    Curve_Answer answer;
    answer.script_cancel = true;
    if (!Has_Windows())
        return answer;
    QPointer<Window_CurveInputDialog> d = new Window_CurveInputDialog(parent);
    d->ShowModal();
    if (d)
        answer = {d->input_text, d->curve_no, d->script_cancel};
    delete d;
    return answer;
}

}  // namespace Dialogs
