/*
 * Gives the two pedal pages their common list handling, message frames and bank read. Sorting and
 * the service positions change the window's no-send and loading flags through guards, so the flags
 * return to their earlier values when each scope ends. The bank read keeps a snapshot instead and
 * goes back to it when a step fails.
 */
#include "pedals/Pedal_Page_Support.h"

#include "app/App.h"
#include "app/Flag_Guard.h"
#include "link/ZubrakSerialPort.h"
#include "pedals/Pedal_Link.h"
#include "pedals/Pedal_Transfers.h"
#include "platform/Controls.h"
#include "platform/ListBox.h"

#include <QPainter>
#include <QRegularExpression>

namespace Pedals {

QByteArray Setting_Message(quint8 device, quint8 command, int data)
{
    // fromRawData only points at the literal; the first append copies the bytes into memory the
    // array owns, so the returned message stands alone. The length 4 is given because the second
    // byte is zero and would end a C string.
    QByteArray m = QByteArray::fromRawData("\xF0\x00\x6B\x3D", 4);
    m.append(char(device)).append(char(command)).append(char(data & 0x7F)).append(char(0xF7));
    return m;
}

QString Plain(double v)
{
    if (v == 0.0)
        return QStringLiteral("0");
    // A finite value always has a decimal point here, so the pattern cannot eat the zeros of a
    // whole number: 10.000000 becomes 10 and 1.500000 becomes 1.5.
    return QString::number(v, 'f', 6).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

void Enable(QWidget* w, bool on)
{
    if (w)
        w->setEnabled(on);
}

void Set_Check(Platform::Check_Box* box, bool on)
{
    if (box)
        box->setChecked(on);
}

void Set_Index(Platform::Popup_Menu* menu, int index)
{
    if (menu && index >= 0 && index < menu->List_Count())
        menu->Set_List_Index(index);
}

bool Checked(const QAbstractButton* b) { return b && b->isChecked(); }

bool Compare_Preset_Rows(Platform::List_Box* list, Platform::Event_Args& args)
{
    if (args.column != 0)
        return false;
    // Compared as numbers, because as text 10 would come before 2.
    const int a = list->Cell(args.row, 0).toInt();
    const int b = list->Cell(args.row2, 0).toInt();
    args.result = a < b ? -1 : a > b ? 1 : 0;
    return true;
}

bool Sort_Preset_Column(Platform::List_Box* list, Platform::Event_Args& args, bool& quiet)
{
    byte& sort_bits = App().Basic_Settings_Array[61];
    sort_bits = args.column == 1 ? byte(sort_bits | 0x80) : byte(sort_bits & 0x7F);
    // Nothing goes to the pedal meanwhile, and sending is as it was once the rows are in place,
    // so the list is sorted here, as it would sort itself.
    const Flag_Guard held(quiet, true);
    const int direction = list->Column_Sort_Direction(args.column);
    if (direction != 0) {
        // Choosing the sorted column again reverses it: direction 1 becomes -1. A direction of 0
        // leaves the rows alone, though the column choice is already stored above.
        if (args.column == list->Sorted_Column())
            list->Set_Column_Sort_Direction(args.column, -direction);
        list->Set_Sorted_Column(args.column);
        list->Sort();
    }
    return true;
}

bool Paint_Preset_Stripe(Platform::Event_Args& args)
{
    if (args.painter && args.row % 2 == 0)
        args.painter->fillRect(args.area, QColor(0xF0, 0xF0, 0xF0));
    return false;
}

void Play_Service_Positions(bool& quiet, bool& loading, Platform::Label* raw_value,
                            const QList<std::pair<Platform::Slider*, int>>& positions)
{
    const QString raw_text = raw_value ? raw_value->Text() : QString();
    // Held, so the pages take these moves for no edit of the user's (a byte kept beyond its
    // slider stays kept).
    const Flag_Guard filling(loading, true);
    QList<std::pair<Platform::Slider*, int>> shown;
    {
        const Flag_Guard sending(quiet, false);
        for (const auto& [slider, value] : positions) {
            if (!slider)
                continue;
            // Noted before the move, since the second loop puts this value back.
            shown.append({slider, slider->Value()});
            slider->Set_Value(value);
        }
    }
    {
        const Flag_Guard held(quiet, true);
        for (const auto& [slider, value] : shown)
            slider->Set_Value(value);
    }
    if (raw_value)
        raw_value->Set_Text(raw_text);
}

bool Read_Whole_Bank(int model, const std::function<void()>& show_settings, const std::function<bool()>& first)
{
    Pedal_Link& link = Link();
    // Lives until the function returns, so the reads and a possible restore all fall within one
    // transfer.
    const ZubrakSerialPort::Transfer transfer(App().ComPort);
    const Bank_Snapshot before(model);
    bool complete =
        (!first || first()) && (model == 0 || link.Read_Device_Name()) && link.Read_Basic_Settings(model);
    if (complete) {
        show_settings();
        complete = link.Read_All_Presets(model);
    }
    if (!complete) {
        before.Restore();
        show_settings();
    }
    return complete;
}

}  // namespace Pedals
