/*
 * Checks that opening a settings file or a wah bank and saving it again settles at once: the bytes
 * of a second save must equal those of the first. Input is read, put into the one application
 * object, captured and written, and then the result goes through the same path again. The seed
 * functions build valid files to start from. Everything works on that shared application, so
 * Prepare_Application has to run first, and each check leaves the model as its last open set it.
 */
#include "ConfigFileRoundTrip.h"

#include "app/App.h"
#include "model/ConfigFile.h"
#include "pedals/Wah_Bank.h"

namespace Round_Trip {

namespace {

const ConfigFile::Content& Base()
{
    // Captured once, on the first call, and kept for the whole process. Later opens change the
    // application, but the snapshot is not taken again.
    static const ConfigFile::Content base = ConfigFile::Capture(App());
    return base;
}

// What the open command leaves in the model, then what a save writes of it.
QByteArray Open_Then_Save(ConfigFile::Content content)
{
    KelmiranApp& app = App();
    // Entry 62 holds the major version, so a 1.40 or 0.9 file is converted before it reaches the
    // model, while 2.20 goes in as read.
    if (content.Basic_Settings[62] < 2)
        ConfigFile::Convert_Older(content);
    ConfigFile::Apply(content, app);
    app.Constructor_Set_Version();
    return ConfigFile::Write(ConfigFile::Capture(app));
}

// One length byte plus the encoded text, so the size follows the encoded form and not the count of
// QChars.
qsizetype Name_Bytes(const QString& name) { return 1 + ConfigFile::Encode_Name(name).size(); }

QString First_Difference(const QByteArray& first, const QByteArray& second)
{
    qsizetype at = 0;
    // Stops at the end of the shorter array, so when one save is a prefix of the other, say 10 and
    // 12 bytes, the reported position is 10 and the sizes show the rest.
    while (at < first.size() && at < second.size() && first[at] == second[at])
        ++at;
    return QStringLiteral("the second save differs from the first at byte %1 (sizes %2 and %3)")
        .arg(at).arg(first.size()).arg(second.size());
}

// What the bank open leaves in the model, then what a save writes of it.
QByteArray Open_Then_Save(const Wah_Bank::Bank& bank)
{
    App().Apply_Wah_Bank(bank);
    // Captures with the bank's own model, so a bank is saved in the format it was read as.
    return Wah_Bank::Write(App().Capture_Wah_Bank(bank.model));
}

QString Model_Name(Wah_Bank::Model model)
{
    return model == Wah_Bank::Model::Tarnwick ? QStringLiteral("Tarnwick") : QStringLiteral("Sorvendix");
}

}  // namespace

void Prepare_Application()
{
    KelmiranApp& app = App();
    app.Reset_All();
    app.Reset_FC_Defaults();
    // Seed_Files and the checks index presets up to Sound_Count, so the list is filled before the
    // snapshot is taken.
    while (app.Presets_Array.size() < ConfigFile::Sound_Count)
        app.Presets_Array.append(std::make_shared<Preset>());
    if (app.Foot_Controler_Settings_Array.isEmpty())
        app.Foot_Controler_Settings_Array.append(std::make_shared<Foot_Controler_Settings>());
    while (app.Expression_Pedal_Settings_Array.size() < 2)
        app.Expression_Pedal_Settings_Array.append(std::make_shared<Expression_Pedal_Settings>());
    // Called for its effect: the first call fixes the snapshot, so it must stay after the resets
    // and the filling above.
    Base();
}

// Returns true when the rule holds, which includes input that is properly refused. The text in
// what is written only on failure, and the pointer must not be null.
bool Check(const QByteArray& input, QString* what)
{
    // The open command refuses these before reading.
    if (input.isEmpty() || input.size() > ConfigFile::Max_File_Size)
        return true;
    const ConfigFile::Catalogue& catalogue = App().Manufacturers_Array;
    ConfigFile::Content content = Base();
    QString problem;
    if (!ConfigFile::Read(input, content, catalogue, &problem)) {
        // A refusal is a valid outcome only with a message; one made of blanks counts as none.
        if (problem.trimmed().isEmpty()) {
            *what = QStringLiteral("refused without a reason for the user");
            return false;
        }
        return true;
    }
    const QByteArray first = Open_Then_Save(content);
    ConfigFile::Content again = Base();
    if (!ConfigFile::Read(first, again, catalogue, &problem)) {
        *what = QStringLiteral("the saved file is refused: ") + problem;
        return false;
    }
    const QByteArray second = Open_Then_Save(again);
    // The two saves are compared with each other and not with the input, because an older file is
    // converted on opening and may rightly be saved as different bytes.
    if (second != first) {
        *what = First_Difference(first, second);
        return false;
    }
    return true;
}

bool Check_Wah_Bank(const QByteArray& input, QString* what)
{
    // The same bytes are tried as both models. A refusal by one moves on to the other, and input
    // that neither accepts passes.
    for (const Wah_Bank::Model model : {Wah_Bank::Model::Tarnwick, Wah_Bank::Model::Sorvendix}) {
        // The open reads no further than the longest bank; a refused file changes nothing.
        Wah_Bank::Bank bank;
        if (!Wah_Bank::Read(input.left(Wah_Bank::Maximum_Read_Size(model)), model, bank))
            continue;
        const QByteArray first = Open_Then_Save(bank);
        Wah_Bank::Bank again;
        if (!Wah_Bank::Read(first, model, again)) {
            *what = Model_Name(model) + QStringLiteral(": the saved bank is refused");
            return false;
        }
        const QByteArray second = Open_Then_Save(again);
        if (second != first) {
            *what = Model_Name(model) + QStringLiteral(": ") + First_Difference(first, second);
            return false;
        }
    }
    return true;
}

QList<std::pair<QString, QByteArray>> Wah_Bank_Seed_Files()
{
    using Wah_Bank::Model;
    KelmiranApp& app = App();
    QList<std::pair<QString, QByteArray>> seeds;
    // Writes whatever the application holds at the moment of the call, so each reset must come
    // directly before its save.
    auto save = [&](const QString& name, Model model) {
        seeds.append({name, Wah_Bank::Write(app.Capture_Wah_Bank(model))});
    };
    app.Reset_Wah_Factory_Presets();
    save(QStringLiteral("tarnwick-factory.hwf"), Model::Tarnwick);
    app.Reset_Sorvendix_Factory_Presets();
    save(QStringLiteral("sorvendix-factory.hef"), Model::Sorvendix);
    app.Reset_Wah_All_Volume();
    save(QStringLiteral("tarnwick-all-volume.hwf"), Model::Tarnwick);
    app.Reset_Sorvendix_All_Volume();
    save(QStringLiteral("sorvendix-all-volume.hef"), Model::Sorvendix);

    // The longest name a length byte counts, one the writer must cut inside a character, Mac Roman
    // letters, and characters of several UTF-8 lengths.
    const QStringList names = {
        QString(255, QLatin1Char('x')),
        QString(200, QChar(0x00e9)),
        QStringLiteral("Crème Brûlée Ångström"),
        QStringLiteral("Ω ∂ ≠  €"),
        QStringLiteral("Lead 🎸"),
    };
    for (int p = 0; p < Wah_Bank::Preset_Count; ++p) {
        // Five names repeat over the presets: preset 7 takes index 2, the accented one. Both
        // models get the same name.
        app.Wah_Presets_Array[p]->Name = app.Sorvendix_Presets_Array[p]->Name = names[p % names.size()];
    }
    save(QStringLiteral("tarnwick-names.hwf"), Model::Tarnwick);
    save(QStringLiteral("sorvendix-names.hef"), Model::Sorvendix);
    // Puts the factory presets back so the test names do not stay in the shared application.
    app.Reset_Wah_Factory_Presets();
    app.Reset_Sorvendix_Factory_Presets();
    return seeds;
}

QList<std::pair<QString, QByteArray>> Seed_Files()
{
    const ConfigFile::Catalogue& catalogue = App().Manufacturers_Array;
    ConfigFile::Content c = Base();
    // Something in every part: names with Mac Roman letters, a record in each list.
    for (int s = 0; s < ConfigFile::Sound_Count; s += 9) {
        c.Presets[s].Name = QStringLiteral("Lead %1 \u00dcber").arg(s);
        c.Presets[s].Used = true;
        c.Presets[s].R_Values = byte(s);
        // Steps of 9 move the slot on by one each time: sound 9 fills slot 1, sound 18 slot 2, and
        // sound 72 is back at slot 0. The byte cast keeps the low eight bits of s.
        c.Presets[s].PC_Numbers_Array[s % 8] = byte(s);
    }
    c.Slot_Names[0] = QStringLiteral("Amp");
    c.R_Names[1] = QStringLiteral("Delay \u00e9");
    c.R_Local_Names[2] = QStringLiteral("Tap");
    // With an empty catalogue no device is added, and the list stays as Base has it.
    if (!catalogue.isEmpty() && catalogue[0] && !catalogue[0]->Model.isEmpty()) {
        auto device = std::make_shared<Device_Settings>();
        device->ID = 1;
        device->Name = QStringLiteral("Rack");
        device->Midi_Channel = 3;
        c.Devices = {device};
    }
    auto song = std::make_shared<Song>();
    song->ID = 1;
    song->Name = QStringLiteral("Opener");
    // The fill comes first, or it would overwrite entry 0 set on the next line.
    song->Presets.fill(255);
    song->Presets[0] = 0;
    song->Song_Select_CC_No = 255;
    c.Songs = {song};
    auto setlist = std::make_shared<Setlist>();
    setlist->ID = 1;
    setlist->Name = QStringLiteral("Friday");
    setlist->Song_ID.fill(255);
    // Refers to the song above by its ID, so the two values must stay equal.
    setlist->Song_ID[0] = 1;
    c.Setlists = {setlist};

    // Where the older layouts end: after the loop names (1.39), after the loop state of each sound,
    // after the tap relay names (1.40 and 0.x).
    qsizetype end_of_names = 4352;
    // Measured from the names as set above; changing one after this point would shift the real
    // ends and make the cuts fall inside a record.
    for (const Preset& p : c.Presets)
        end_of_names += Name_Bytes(p.Name);
    for (const QStringList* names : {&c.Slot_Names, &c.R_Names})
        for (const QString& n : *names)
            end_of_names += Name_Bytes(n);
    // One byte of loop state for each sound.
    const qsizetype end_of_loops = end_of_names + ConfigFile::Sound_Count;
    qsizetype end_of_tap_names = end_of_loops;
    for (const QString& n : c.R_Local_Names)
        end_of_tap_names += Name_Bytes(n);

    // Works on a copy, so the versions do not affect each other. A negative cut keeps the whole
    // file; otherwise the tail is dropped, as for 1.39, which loses the loop state and all that
    // follows it.
    auto version = [&c](int major, int minor, qsizetype cut) {
        ConfigFile::Content v = c;
        v.Basic_Settings[62] = byte(major);
        v.Basic_Settings[63] = byte(minor);
        const QByteArray all = ConfigFile::Write(v);
        return cut < 0 ? all : all.left(cut);
    };
    return {
        {QStringLiteral("current.hcf"), version(2, 20, -1)},
        {QStringLiteral("v1.40.hcf"), version(1, 40, end_of_tap_names)},
        {QStringLiteral("v1.40-no-tap-names.hcf"), version(1, 40, end_of_loops)},
        {QStringLiteral("v1.39.hcf"), version(1, 39, end_of_names)},
        {QStringLiteral("v0.9.hcf"), version(0, 9, end_of_tap_names)},
    };
}

}  // namespace Round_Trip
