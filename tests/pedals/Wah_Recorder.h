// A stand-in for the Advanced Settings window's pedal pages: fills every pedal hook with a recorder that
// logs each call in order, with the no-send flag's state where it matters, and behaves like the real
// lists where the order depends on it (a list's change handling clears the no-send flag).
#pragma once

#include "pedals/Wah_Hooks.h"

#include <QStringList>

struct Wah_Recorder {
    QStringList log;
    bool no_send = false;
    int model = 1;                // the model selector's list index
    qint64 last_selected = 0;     // the preset the shown page last selected
    int tarnwick_row_preset = 0;  // the preset whose row the Tarnwick list has selected
    QStringList tarnwick_names = QStringList(128);
    std::function<void(int)> on_store;  // what the page's store does to the record, if anything

    QString State() const { return no_send ? QStringLiteral("quiet") : QStringLiteral("live"); }

    void Install()
    {
        Pedals::Wah_Hook_Set& h = Pedals::Wah_Hooks();
        h.Window.Selected_Model = [this] { return model; };
        h.Window.Set_Do_not_send_Data_to_Wah = [this](bool on) {
            no_send = on;
            log << QStringLiteral("nosend=%1").arg(on ? 1 : 0);
        };
        h.Window.Last_Selected_Preset = [this](int) { return last_selected; };

        h.Tarnwick.Set_Title = [this](const QString& t) { log << QStringLiteral("T.title ") + t; };
        h.Tarnwick.Set_List_Name = [this](int preset, const QString& name) {
            tarnwick_names[preset] = name;
            if (log.isEmpty() || log.last() != QStringLiteral("T.names"))
                log << QStringLiteral("T.names");
        };
        h.Tarnwick.Select_Preset = [this](int preset) {
            log << QStringLiteral("T.select %1").arg(preset);
            if (preset != tarnwick_row_preset) {
                tarnwick_row_preset = preset;
                last_selected = preset;
                no_send = false;
            }
        };
        h.Tarnwick.Rewrite_Preset = [this](int p) { log << QStringLiteral("T.rewrite %1 %2").arg(p).arg(State()); };
        h.Tarnwick.Store_Preset = [this](int p) {
            log << QStringLiteral("T.store %1").arg(p);
            if (on_store)
                on_store(p);
        };
        h.Tarnwick.Distribute_Basic_Settings = [this] { log << QStringLiteral("T.basic"); };

        h.Sorvendix.Set_Title = [this](const QString& t) { log << QStringLiteral("S.title ") + t; };
        h.Sorvendix.Rebuild_Presets_Listbox = [this](int p) {
            log << QStringLiteral("S.rebuild %1").arg(p);
            last_selected = p;
            no_send = false;
        };
        h.Sorvendix.Rewrite_Preset = [this](int p) { log << QStringLiteral("S.rewrite %1 %2").arg(p).arg(State()); };
        h.Sorvendix.Store_Preset = [this](int p) {
            log << QStringLiteral("S.store %1").arg(p);
            if (on_store)
                on_store(p);
        };
        h.Sorvendix.Distribute_Basic_Settings = [this] { log << QStringLiteral("S.basic"); };
    }

    static void Uninstall() { Pedals::Wah_Hooks() = Pedals::Wah_Hook_Set{}; }
};
