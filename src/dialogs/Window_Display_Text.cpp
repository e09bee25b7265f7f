#include "dialogs/Window_Display_Text.h"

#include "advanced/Window_Main.h"
#include "app/App.h"
#include "dialogs/Dialog_Openers.h"
#include "link/ZubrakSerialPort.h"
#include "platform/Dialogs.h"
#include "platform/Keyboard.h"
#include "platform/ListBox.h"

#include <QEvent>

namespace {
const char Header[] = {'\xF0', '\x00', '\x6B', '\x3D', '\x10'};

// Bits 0-3 of byte 0 of the settings record of the device selected on the foot controller page.
std::optional<quint8> Selected_Device_Target()
{
    auto* list = Window_Main()->Get<Platform::List_Box>(QStringLiteral("FC_ListBox_Footctrlr_Available_Devices"));
    if (!list || list->List_Index() < 0)
        return std::nullopt;
    bool ok = false;
    const int tag = list->Row_Tag(list->List_Index()).toInt(&ok);
    if (!ok)
        return std::nullopt;
    KelmiranApp& app = App();
    const NodeInfo* node = nullptr;
    if (tag <= -1 && tag >= -5) {
        const int i = -tag - 1;
        if (i < app.FC_default_settings_Array.size())
            node = app.FC_default_settings_Array[i].get();
    } else if (tag >= 0 && app.ComPort && tag < app.ComPort->m_i_node_info.size()) {
        node = app.ComPort->m_i_node_info[tag].get();
    }
    if (!node)
        return std::nullopt;
    return quint8(node->FC_Settings_Array[0] & 0x0F);
}
}  // namespace

Window_Display_Text::Window_Display_Text(QWidget* parent) : Dialog_Window(parent)
{
    Layout();
    CreateControls();
}

void Window_Display_Text::Layout()
{
    // A dialog's frame without a close box, as every dialog here; not a tool window, which some
    // window managers hide while another program is active, so a click where it stood would land on
    // the window under it. Not modal, so the device list can be used while it is open (set before
    // any show: Qt takes modality only then).
    Layout_Window(QStringLiteral("Write Text to Display"), 198, 302);
    setWindowModality(Qt::NonModal);
}

void Window_Display_Text::Follow(QWidget* opener)
{
    if (m_opener != opener) {
        if (m_opener)
            m_opener->removeEventFilter(this);
        m_opener = opener;
        if (opener)
            opener->installEventFilter(this);
    }
    m_follows = opener != nullptr;
    // A window child of the opener's window: kept above it and deleted with it, and that window's
    // menu keys work here as there.
    QWidget* owner = opener ? opener->window() : nullptr;
    if (owner && parentWidget() != owner)
        setParent(owner, windowFlags());
    Platform::Share_Menu_Keys(this, owner);
}

bool Window_Display_Text::Opener_Shown() const { return !m_follows || (m_opener && m_opener->isVisible()); }

bool Window_Display_Text::eventFilter(QObject* watched, QEvent* event)
{
    // The opener hidden by the program: another tab, a record that is no display, its window
    // switched away or closed. A minimise by the window system is left to it: it takes the
    // window's dialogs along and brings them back.
    if (watched == m_opener && event->type() == QEvent::Hide && !event->spontaneous() && isVisible())
        hide();
    return Dialog_Window::eventFilter(watched, event);
}

void Window_Display_Text::CreateControls()
{
    using W = Window_Display_Text;
    Build_Controls(Layout_File(), {
        PLATFORM_HANDLER(W, Str_Input_Btn_Write_Action),
        PLATFORM_HANDLER(W, Str_Input_Btn_Close_Action),
        PLATFORM_HANDLER(W, Transition_Action),
    });
    // Only 7-bit characters can be sent; the Write check names the line of any other.
    for (int i = 0; i < 4; ++i)
        Str_Input_Name(i)->Set_Mac_Roman_Only(false);
    Str_Input_Name(0)->setFocus();
}

Platform::Text_Field* Window_Display_Text::Str_Input_Name(int index) const
{
    return Get<Platform::Text_Field>(QStringLiteral("Str_Input_Name"), index);
}
Platform::Radio_Button* Window_Display_Text::Transition(int index) const
{
    return Get<Platform::Radio_Button>(QStringLiteral("Transition"), index);
}
Platform::Check_Box* Window_Display_Text::Send_to_all_Displays() const
{
    return Get<Platform::Check_Box>(QStringLiteral("Send_to_all_Displays"));
}
Platform::Push_Button* Window_Display_Text::Str_Input_Btn_Write() const
{
    return Get<Platform::Push_Button>(QStringLiteral("Str_Input_Btn_Write"));
}
Platform::Push_Button* Window_Display_Text::Str_Input_Btn_Close() const
{
    return Get<Platform::Push_Button>(QStringLiteral("Str_Input_Btn_Close"));
}

void Window_Display_Text::Transition_Action(Platform::Radio_Button*) {}

QByteArray Window_Display_Text::Text_Message(quint8 target, int line, int effect, const QString& text)
{
    QByteArray m(Header, sizeof Header);
    m.append(char(target));
    quint8 b = line == 1 ? 0x01 : 0x02;
    if (effect == 1)
        b |= 0x10;
    else if (effect == 2)
        b |= 0x20;
    m.append(char(b));
    for (int i = 0; i < text.size() && i < 16; ++i)
        m.append(char(text[i].unicode() & 0x7F));
    m.append('\xF7');
    return m;
}

QByteArray Window_Display_Text::Finish_Message(quint8 target)
{
    QByteArray m(Header, sizeof Header);
    m.append(char(target));
    m.append('\x00');
    m.append('\xF7');
    return m;
}

std::optional<quint8> Window_Display_Text::Target()
{
    if (Send_to_all_Displays()->Value())
        return quint8(0x10);
    const auto& hook = Dialogs::Display_Target_Hook();
    const std::optional<quint8> target = hook ? hook() : Selected_Device_Target();
    if (!target)
        Platform::MsgBox(QStringLiteral("Please select a Display or check \"Send to all Displays\"."));
    return target ? std::optional<quint8>(quint8(*target & 0x0F)) : std::nullopt;
}

void Window_Display_Text::Send(const QList<QByteArray>& messages)
{
    if (ZubrakSerialPort* port = App().ComPort)
        port->Send_Dornaline_Sysex_Together(messages, &Tell_Failures);
    else
        Tell_Failures(QList<bool>(messages.size(), false));
}

void Window_Display_Text::Tell_Failures(const QList<bool>& taken)
{
    for (bool ok : taken)
        if (!ok)
            Platform::MsgBox(QStringLiteral("Not connected to Zubrak"));
}

void Window_Display_Text::Str_Input_Btn_Write_Action()
{
    if (!Opener_Shown())
        return;
    // Every line is checked before anything is sent, so a display never shows half a text.
    for (int line = 1; line <= 4; ++line) {
        Platform::Text_Field* field = Str_Input_Name(line - 1);
        const QString text = field->Text();
        for (QChar c : text) {
            if (c.unicode() > 127) {
                field->setFocus();
                field->selectAll();
                Platform::MsgBox(QStringLiteral("Invalid Character in Line ") + QString::number(line));
                return;
            }
        }
    }
    bool any = false;
    for (int line = 1; line <= 4; ++line)
        any = any || !Str_Input_Name(line - 1)->Text().isEmpty();
    if (!any)
        return;
    const std::optional<quint8> target = Target();
    if (!target)
        return;
    const int effect = Transition(1)->Value() ? 1 : Transition(2)->Value() ? 2 : 0;
    QList<QByteArray> messages;
    for (int line = 1; line <= 4; ++line) {
        const QString text = Str_Input_Name(line - 1)->Text();
        if (!text.isEmpty())
            messages.append(Text_Message(*target, line, effect, text));
    }
    // The lines go to the link together: a press made while they are on the way (Finish, another
    // Write, a turn of the page that hides this window) comes after the last of them. The send
    // runs the event loop, and the window may be gone when it returns: nothing of it is used then.
    Send(messages);
}

void Window_Display_Text::Str_Input_Btn_Close_Action()
{
    // Finish is the only way out: with no display chosen it closes without sending.
    if (!Opener_Shown())
        return;
    const QPointer<Window_Display_Text> self(this);
    const std::optional<quint8> target = Target();
    // Closed before the finish message goes out: no later press of this window can follow it.
    if (self)
        Close();
    if (target)
        Send({Finish_Message(*target)});
}
