// Shared fixture of the tests that read and write against the simulated unit: a unit with a bus,
// the user's own edits and a fingerprint of everything a read may change.
#pragma once

#include "app/App.h"
#include "app/MenuBar.h"
#include "link/ZubrakSerialPort.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"
#include "UnitSim.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace SyncFixture {

inline const QString Err_Text = QStringLiteral("Error communicating with PNR | JWF | Zubrak");
inline const QString Timeout_Text = QStringLiteral("Error: Timeout while communicating with PNR | JWF | Zubrak");

inline QString Hex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex(' ').toUpper()); }

inline QByteArray Bytes_At(int size, const QList<QPair<int, int>>& values)
{
    QByteArray b(size, '\0');
    for (const auto& [at, value] : values)
        b[at] = char(value);
    return b;
}

inline QString Name16(const char* text) { return Hex(QByteArray(text)); }

// A unit with firmware 2.05, a V62, a V68 holding a set list of three songs and a display with names.
inline QJsonObject Rich_Unit()
{
    QJsonObject tables;
    tables["pc_tbl"] = Hex(Bytes_At(8, {{0, 50}}));
    tables["con_tbl"] = Hex(Bytes_At(16, {{0, 130}, {1, 120}}));
    tables["sf_array"] = Hex(Bytes_At(24, {{0, 0x80}, {4 * 5, 0x81}}));
    tables["pc_sett"] = Hex(Bytes_At(8, {{0, 0xC4}, {1, 5}}));
    tables["song_select_tbl"] = Hex(Bytes_At(4, {{1, 7}, {2, 8}, {3, 255}}));

    QByteArray set_list(1024, '\0');
    for (int i = 10; i < 40; ++i)
        set_list[i] = char(i);
    set_list[1023] = 3;
    QJsonArray preset_names, song_names;
    preset_names.append(Name16("Clean"));
    song_names.append(QString());
    song_names.append(Name16("Opener"));

    QJsonArray nodes;
    nodes.append(QJsonObject{{"type", "V62"}, {"unique_id", "00000001"}});
    nodes.append(QJsonObject{{"type", "V68"}, {"unique_id", "0012A0B1"}, {"set_list", Hex(set_list)}});
    nodes.append(QJsonObject{{"type", "display"}, {"unique_id", "0000FF02"}, {"preset_names", preset_names},
                             {"song_names", song_names}});
    return QJsonObject{{"tables", tables}, {"nodes", nodes}};
}

// Everything a read may change in the configuration, as one comparable text.
inline QString Fingerprint()
{
    const KelmiranApp& app = App();
    QString f;
    auto bytes = [&f](const auto& table) {
        for (byte b : table)
            f += QString::number(b) + QLatin1Char(',');
        f += QLatin1Char('|');
    };
    for (const Ref<Preset>& p : app.Presets_Array) {
        f += p->Name + QString::number(p->Used) + QString::number(p->R_Values) + QString::number(p->R_Local_Values);
        bytes(p->PC_Numbers_Array);
        bytes(p->CC_Numbers_Array);
        bytes(p->CC_Values_Array);
        bytes(p->PC_Special_Function_Array);
        bytes(p->BPM_Numbers_Array);
        bytes(p->CC_Scale_Percent_Array);
        bytes(p->CC_Scale_Lowest_Val_Array);
    }
    bytes(app.Basic_Settings_Array);
    bytes(app.SW_Settings_Array);
    bytes(app.PC_Settings_Array);
    bytes(app.R_Settings_Array);
    bytes(app.Song_Select_CC_Array);
    bytes(app.FC_Setlist_Array);
    for (const Ref<Song>& s : app.Songs_Array) {
        f += s->Name + QString::number(s->ID);
        bytes(s->Presets);
    }
    for (const Ref<Setlist>& s : app.Setlists_Array) {
        f += s->Name + QString::number(s->ID);
        bytes(s->Song_ID);
    }
    return f;
}

// The user's own edits, which a read replaces or a failed read must keep.
inline void Edit_Model()
{
    KelmiranApp& app = App();
    for (int p = 0; p < 128; ++p) {
        Preset& s = *app.Presets_Array[p];
        s.Name = QStringLiteral("Mine %1").arg(p);
        s.Used = true;
        s.PC_Numbers_Array.fill(byte(p));
        s.CC_Values_Array.fill(9);
        s.PC_Special_Function_Array.fill(0x80);
        s.R_Values = byte(p);
    }
    app.Basic_Settings_Array.fill(1);
    app.PC_Settings_Array.fill(3);
    app.SW_Settings_Array.fill(4);
    app.Song_Select_CC_Array.fill(5);
    app.FC_Setlist_Array.fill(6);
    app.Songs_Array.clear();
    auto song = std::make_shared<Song>();
    song->ID = 41;
    song->Name = QStringLiteral("My song");
    app.Songs_Array.append(song);
    app.Setlists_Array.clear();
    auto list = std::make_shared<Setlist>();
    list->ID = 12;
    list->Name = QStringLiteral("Friday");
    app.Setlists_Array.append(list);
}

}  // namespace SyncFixture

// Starts a fresh application object and a simulated unit per test.
class Sim_Test {
protected:
    UnitSim* m_sim = nullptr;

    void Start_Sim(const QStringList& options, const QJsonObject& state = {})
    {
        QStringList all{QStringLiteral("--unpaced")};
        if (!state.isEmpty())
            all << QStringLiteral("--state") << m_sim->Write_State(state);
        all << options;
        QVERIFY2(m_sim->Start(all), qPrintable(m_sim->Error()));
    }

    static bool Asked(const QString& text) { return Platform::Seam::Asked_Messages().contains(text); }

    void Init_Test()
    {
        App_Discard_Instance();
        KelmiranApp& app = App();
        if (!app.Menu_Bar_Main)
            app.Menu_Bar_Main = new MenuBar(&app);
        if (!app.Menu_Bar_Easy_Setup)
            app.Menu_Bar_Easy_Setup = new MenuBar(&app);
        app.m_i_last_selected_window = 1;
        app.Highest_Setlist_Index_Number = -1;
        // No real dialog may ever wait for a click in a test.
        Platform::Seam::Enable();
        Platform::Seam::Clear();
        Platform::Seam::Enable_Files();
        Platform::Seam::Clear_Files();
        m_sim = new UnitSim;
    }
    void Cleanup_Test()
    {
        App().Zubrak_Close_Communication();
        delete m_sim;
        m_sim = nullptr;
        App_Discard_Instance();
        Platform::Seam::Clear();
    }
};
