// The pedal banks' factory sets and templates: the values at the rows that stand out, what they leave
// alone, and the order in which they refresh the pedal pages.
#include "Wah_Recorder.h"
#include "advanced/Window_Main.h"
#include "app/App.h"
#include "app/MenuBar.h"
#include "app/Menus.h"
#include "common_windows/Status_Windows.h"

#include <QtTest>

namespace {

// Joins all 18 fields into one text, so a whole record is compared at once and a failure prints
// both sides. The positions matter: tarnwickTemplates() splits the text and names fields by index,
// 4 being Wah_or_VCA, 9 VCA_init_Position and 12 Enable_Wah.
QString Fields(const Wah_Preset& p)
{
    // Each arg() fills the lowest marker still left, and the name goes in second. A name holding a
    // percent sign and a digit would therefore take a later field's value; the test names have
    // none.
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10|%11|%12|%13|%14|%15|%16|%17|%18")
        .arg(p.Do_not_Change).arg(p.Name).arg(p.Bypass).arg(p.Curve_Select).arg(p.Wah_or_VCA)
        .arg(p.VCA_Low_Value).arg(p.Contour_Frequency).arg(p.Wah_Coli_Rating).arg(p.Output_Gain)
        .arg(p.VCA_init_Position).arg(p.Wah_Gain).arg(p.Wah_Q).arg(p.Enable_Wah).arg(p.Wah_Frequency)
        .arg(p.Enable_Contour).arg(p.Auto_Enable).arg(p.xxxPreset_ID).arg(p.Auto_Wah_Mode);
}

QString Fields(const Sorvendix_Preset& p)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10|%11|%12|%13|%14|%15|%16|%17|%18|%19|%20|%21")
        .arg(p.PresetChange_Updates_Position).arg(p.Name).arg(p.Operation_Mode).arg(p.Curve_Select)
        .arg(p.AutoWah_DecayInvert).arg(p.Range).arg(p.Contour_Frequency).arg(p.Wah_Coli_Rating)
        .arg(p.Output_Gain).arg(p.VCA_init_Position).arg(p.Wah_InputGain).arg(p.AutoWah_Decay)
        .arg(p.AutoWah_SenseInvert).arg(p.Wah_Frequency).arg(p.AutoWah_Threshold).arg(p.Auto_Enable)
        .arg(p.AutoWah_Sense).arg(p.AutoWah_Mode).arg(p.Wah_QFactor).arg(p.AutoWah_TimeMSB).arg(p.AutoWah_TimeLSB);
}

// The result holds texts, not references, so it keeps the bank as it was while later resets
// rewrite the records. List index equals row index.
template <class Record> QStringList All(const RefList<Record>& bank)
{
    QStringList out;
    for (const auto& r : bank)
        out << Fields(*r);
    return out;
}

// Every field of every record set to something no built-in preset holds.
void Scramble(KelmiranApp& a)
{
    for (int k = 0; k < 128; ++k) {
        Wah_Preset& w = *a.Wah_Presets_Array[k];
        // The flags alternate by row, so a reset that skips one shows up on the odd or the even
        // rows.
        w.Do_not_Change = w.Bypass = w.Curve_Select = w.Wah_or_VCA = w.Enable_Wah = w.Enable_Contour = w.Auto_Enable = k % 2;
        w.VCA_Low_Value = w.Contour_Frequency = w.Wah_Coli_Rating = w.Output_Gain = w.VCA_init_Position = 7;
        w.Wah_Gain = w.Wah_Q = w.Wah_Frequency = w.Auto_Wah_Mode = 7;
        w.Name = QStringLiteral("Old %1").arg(k);
        // Distinct in each row, from 200 at row 0 down to 73 at row 127. The factory and template
        // checks expect these same numbers afterwards, because a reset must leave the ID alone:
        // row 5 still reads 195.
        w.xxxPreset_ID = byte(200 - k);
        Sorvendix_Preset& s = *a.Sorvendix_Presets_Array[k];
        s.PresetChange_Updates_Position = s.Curve_Select = s.AutoWah_DecayInvert = s.AutoWah_SenseInvert = s.Auto_Enable = true;
        s.Operation_Mode = s.Range = s.Contour_Frequency = s.Wah_Coli_Rating = s.Output_Gain = s.VCA_init_Position = 7;
        s.Wah_InputGain = s.AutoWah_Decay = s.Wah_Frequency = s.AutoWah_Threshold = s.AutoWah_Sense = 7;
        s.AutoWah_Mode = s.Wah_QFactor = s.AutoWah_TimeMSB = s.AutoWah_TimeLSB = 7;
        s.Name = QStringLiteral("Old %1").arg(k);
    }
}

}  // namespace

class TestWahFactory : public QObject {
    Q_OBJECT

    Wah_Recorder m_rec;

    // What no reset may touch: bank files and names, the bank's Save item, settings, device name.
    QString Untouched()
    {
        KelmiranApp& a = App();
        // The raw settings go through hex because their bytes are not text; all 16 are covered for
        // both pedals.
        return QStringList{a.File_Wah[0], a.File_Wah[1], a.File_Name_Wah[0], a.File_Name_Wah[1],
                           QString::number(a.Item_Flag(0, QStringLiteral("FileSaveWah"))),
                           QByteArray(reinterpret_cast<const char*>(a.Wah_Basic_Settings_Array.data()), 16).toHex(),
                           QByteArray(reinterpret_cast<const char*>(a.Sorvendix_Basic_Settings_Array.data()), 16).toHex(),
                           a.Sorvendix_Device_Name}
            .join(QLatin1Char('/'));
    }

private slots:
    void init()
    {
        // Discarding first gives each test an app without the banks, names and flags of the test
        // before it.
        App_Discard_Instance();
        KelmiranApp& a = App();
        MenuBar_Main();
        a.File_Wah = {QStringLiteral("/x/Gig.hwf"), QStringLiteral("/x/Gig.hef")};
        a.File_Name_Wah = {QStringLiteral("Gig"), QStringLiteral("Gig")};
        // Raised on purpose: a reset that clears the Save item would then differ in Untouched().
        a.Set_Item_Flag(0, QStringLiteral("FileSaveWah"), true);
        a.Sorvendix_Device_Name = QStringLiteral("Board");
        Scramble(a);
        m_rec = Wah_Recorder{};
        // Starts the page on row 3, so the first reset has to move the selection to row 0.
        m_rec.tarnwick_row_preset = 3;
        m_rec.Install();
    }

    void cleanup()
    {
        // QtTest runs this after a failed test too, so the recorder's hooks never reach the next
        // one.
        Wah_Recorder::Uninstall();
        App_Discard_Instance();
    }

    void tarnwickFactorySet()
    {
        KelmiranApp& a = App();
        const QString untouched = Untouched();
        const QStringList sorvendix = All(a.Sorvendix_Presets_Array);
        a.Reset_Wah_Factory_Presets();

        // Names, selection and redraw all happen while sending is held off. The title carries no
        // bank name, although File_Name_Wah still holds "Gig".
        QCOMPARE(m_rec.log, (QStringList{"nosend=1", "T.names", "T.select 0", "T.rewrite 0 live", "nosend=0",
                                         "T.title Preset:"}));
        // A reference, so it shows the bank after every later reset; earlier states have to be
        // kept with All().
        const auto& bank = a.Wah_Presets_Array;
        //                                 DnC Name         Byp Crv VCA Low Con Coil Out Pos Gain Q Wah Freq Cont AuEn ID AutoWah
        QCOMPARE(Fields(*bank[0]), QStringLiteral("0|Bypass|0|0|0|0|64|95|0|127|100|58|1|113|0|0|200|0"));
        // Contour 97 with its switch on, output 11 and auto wah mode 2; the ID is 200 - 5 = 195
        // from Scramble().
        QCOMPARE(Fields(*bank[5]), QStringLiteral("0|Auto ConWah peak|1|0|0|0|97|95|11|127|100|58|1|113|1|0|195|2"));
        QCOMPARE(Fields(*bank[9]), QStringLiteral("1|Volume|1|1|1|0|64|95|0|127|100|58|0|113|0|0|191|0"));
        QCOMPARE(Fields(*bank[11]), QStringLiteral("0|Buffered Bypass|1|1|1|127|64|95|0|127|100|58|0|113|0|0|189|0"));
        // From row 12 on the set is filled with plain wah presets named after the row counted from
        // zero, so row 12 is "Preset 12". The templates count from one instead.
        QCOMPARE(Fields(*bank[12]), QStringLiteral("1|Preset 12|1|1|0|0|64|95|0|0|100|58|1|113|0|0|188|0"));
        QCOMPARE(Fields(*bank[127]), QStringLiteral("1|Preset 127|1|1|0|0|64|95|0|0|100|58|1|113|0|0|73|0"));
        // Row 0 is left out because it is the one factory preset with the flag at 0. A 1 in Bypass
        // means the preset is active, the reverse of what the name suggests.
        for (int k = 1; k < 128; ++k)
            QVERIFY2(bank[k]->Bypass, qPrintable(QString::number(k)));
        // The page's list must have received all 128 names, not just the selected row's.
        for (int k = 0; k < 128; ++k)
            QCOMPARE(m_rec.tarnwick_names[k], bank[k]->Name);
        QCOMPARE(Untouched(), untouched);
        QCOMPARE(All(a.Sorvendix_Presets_Array), sorvendix);

        // Twice gives the same bank; with row 0 already selected the editor is redrawn without sending.
        const QStringList once = All(bank);
        m_rec.log.clear();
        a.Reset_Wah_Factory_Presets();
        QCOMPARE(All(bank), once);
        QCOMPARE(m_rec.log, (QStringList{"nosend=1", "T.names", "T.select 0", "T.rewrite 0 quiet", "nosend=0",
                                         "T.title Preset:"}));
    }

    void tarnwickTemplates()
    {
        KelmiranApp& a = App();
        const QString untouched = Untouched();
        const auto& bank = a.Wah_Presets_Array;

        a.Reset_Wah_All_Volume();
        // The volume template leaves the flag alone: the user's reset is shown as a user's edit would be.
        QCOMPARE(m_rec.log, (QStringList{"T.names", "T.select 0", "T.rewrite 0 live"}));
        // Volume rows have Wah_or_VCA at 1, the initial position at 127 and the wah switch at 0.
        QCOMPARE(Fields(*bank[0]), QStringLiteral("1|Preset 1|1|1|1|0|64|95|0|127|100|58|0|113|0|0|200|0"));
        QCOMPARE(bank[127]->Name, QStringLiteral("Preset 128"));
        QCOMPARE(m_rec.tarnwick_names[127], QStringLiteral("Preset 128"));
        // Kept as text for the field-by-field comparison below, since the next reset overwrites
        // the records.
        const QStringList volume = All(bank);

        m_rec.log.clear();
        a.Reset_Wah_All_Wah();
        // Unlike the factory set, only the names are refreshed with sending held off; selection
        // and redraw come after the flag is cleared. Both pedals' titles are written, though only
        // this bank changes.
        QCOMPARE(m_rec.log, (QStringList{"nosend=1", "T.names", "nosend=0", "T.select 0", "T.rewrite 0 live",
                                         "T.title Preset:", "S.title Preset:"}));
        // No progress window may be left open once the reset returns.
        QCOMPARE(Window_ProgressWheel::Shared_If_Open(), nullptr);
        QCOMPARE(Fields(*bank[64]), QStringLiteral("1|Preset 65|1|1|0|0|64|95|0|0|100|58|1|113|0|0|136|0"));
        // From volume to wah only the mode, the initial position and the wah switch change.
        for (int k = 0; k < 128; ++k) {
            QStringList was = volume[k].split(QLatin1Char('|')), now = All(bank)[k].split(QLatin1Char('|'));
            QStringList changed;
            // Collects the indexes that differ. In every row Wah_or_VCA goes from 1 to 0, the
            // position from 127 to 0 and the wah switch from 0 to 1.
            for (int f = 0; f < was.size(); ++f)
                if (was[f] != now[f])
                    changed << QString::number(f);
            QCOMPARE(changed, (QStringList{"4", "9", "12"}));
        }
        QCOMPARE(Untouched(), untouched);
    }

    void sorvendixFactorySet()
    {
        KelmiranApp& a = App();
        const QString untouched = Untouched();
        const QStringList tarnwick = All(a.Wah_Presets_Array);
        a.Reset_Sorvendix_Factory_Presets();

        // The flag is raised twice but cleared once, so it is a plain switch and not a count of
        // nested holds.
        QCOMPARE(m_rec.log, (QStringList{"nosend=1", "S.title Preset:", "S.rebuild 0", "nosend=1",
                                         "S.rewrite 0 quiet", "nosend=0"}));
        const auto& bank = a.Sorvendix_Presets_Array;
        //                     Upd Name      Op Crv DInv Rng Con Coil Out Pos InG Dec SInv Freq Thr AuEn Sen AWM Q MSB LSB
        QCOMPARE(Fields(*bank[0]), QStringLiteral("0|Cry DidIro|0|0|0|37|64|109|0|127|91|127|0|79|0|0|0|0|30|5|0"));
        // Threshold 30 and auto wah mode 7 stand out here, with range 28 in place of row 0's 37.
        QCOMPARE(Fields(*bank[4]), QStringLiteral("0|Touch Wah|0|0|0|28|64|109|0|127|91|127|0|79|30|0|0|7|30|5|0"));
        QCOMPARE(Fields(*bank[14]), QStringLiteral("1|Volume Boost|5|0|0|95|64|109|48|0|91|127|0|79|0|0|0|0|30|5|0"));
        QCOMPARE(Fields(*bank[18]), QStringLiteral("1|Tuner|8|1|0|127|64|109|0|0|91|127|0|79|0|0|0|0|30|5|0"));
        QCOMPARE(Fields(*bank[127]), QStringLiteral("1|Buffered Bypass|7|1|0|127|64|109|0|127|91|127|0|79|0|0|0|0|30|5|0"));
        // Rows 16 and 127 share a name and differ only in the curve. The name's tail is part of
        // the pattern, so nothing but that one field is swapped.
        QCOMPARE(Fields(*bank[16]), QString(Fields(*bank[127])).replace(QStringLiteral("Bypass|7|1|"), QStringLiteral("Bypass|7|0|")));
        QStringList named;
        for (int k = 0; k < 128; ++k)
            if (!bank[k]->Name.isEmpty())
                named << QString::number(k);
        // Rows 0 to 18 make 19 names, and row 127 is the twentieth.
        QCOMPARE(named.size(), 20);
        QCOMPARE(named.last(), QStringLiteral("127"));
        // The unnamed rows in between are copies of row 0 with an empty name, so cutting the name
        // out of row 0's text must give the same text.
        for (int k = 19; k <= 126; ++k)
            QCOMPARE(Fields(*bank[k]), QString(Fields(*bank[0])).replace(QStringLiteral("Cry DidIro"), QString()));
        QCOMPARE(Untouched(), untouched);
        QCOMPARE(All(a.Wah_Presets_Array), tarnwick);

        const QStringList once = All(bank);
        m_rec.no_send = true;  // whatever the flag was, it ends cleared
        a.Reset_Sorvendix_Factory_Presets();
        QCOMPARE(All(bank), once);
        QCOMPARE(m_rec.no_send, false);
    }

    void sorvendixTemplates()
    {
        KelmiranApp& a = App();
        const QString untouched = Untouched();
        const auto& bank = a.Sorvendix_Presets_Array;
        const QStringList tarnwick = All(a.Wah_Presets_Array);
        // One sequence serves both templates, and it equals that of the factory set.
        const QStringList refresh{"nosend=1", "S.title Preset:", "S.rebuild 0", "nosend=1", "S.rewrite 0 quiet", "nosend=0"};

        a.Reset_Sorvendix_All_Volume();
        QCOMPARE(m_rec.log, refresh);
        QCOMPARE(Fields(*bank[0]), QStringLiteral("1|Preset 1|5|1|0|0|64|95|0|127|100|127|0|113|0|0|0|0|58|5|0"));
        QCOMPARE(Fields(*bank[127]), QStringLiteral("1|Preset 128|5|1|0|0|64|95|0|127|100|127|0|113|0|0|0|0|58|5|0"));

        m_rec.log.clear();
        a.Reset_Sorvendix_All_Wah();
        QCOMPARE(m_rec.log, refresh);
        // Row 9 is "Preset 10". Compared with the volume rows checked above, only the mode, 5 to
        // 0, and the range, 0 to 40, differ apart from the name.
        QCOMPARE(Fields(*bank[9]), QStringLiteral("1|Preset 10|0|1|0|40|64|95|0|127|100|127|0|113|0|0|0|0|58|5|0"));
        for (int k = 0; k < 128; ++k)
            QCOMPARE(bank[k]->Name, QStringLiteral("Preset %1").arg(k + 1));
        QCOMPARE(Untouched(), untouched);
        QCOMPARE(All(a.Wah_Presets_Array), tarnwick);
    }

    // Without pedal pages every hook is empty and the banks still fill.
    void emptyHooksAreSkipped()
    {
        // init() has installed the recorder, so it is taken out here; cleanup() then uninstalls a
        // second time, which has to work as well.
        Wah_Recorder::Uninstall();
        KelmiranApp& a = App();
        a.Reset_Wah_Factory_Presets();
        a.Reset_Wah_All_Volume();
        a.Reset_Wah_All_Wah();
        a.Reset_Sorvendix_Factory_Presets();
        a.Reset_Sorvendix_All_Volume();
        // Only the last reset of each bank counts: the wah template for this one, the volume
        // template for the other. The factory sets would have left "Bypass" and mode 0.
        QCOMPARE(a.Wah_Presets_Array[0]->Name, QStringLiteral("Preset 1"));
        QCOMPARE(a.Sorvendix_Presets_Array[0]->Operation_Mode, byte(5));
    }

    // The Advanced Settings window starts both banks with their factory sets and answers the model.
    void windowStartsWithFactorySets()
    {
        // The recorder has to go so that Connect_Windows() can supply the real pages' hooks.
        Wah_Recorder::Uninstall();
        Window_Main_Discard();
        Connect_Windows();
        Window_Main();
        KelmiranApp& a = App();
        // Scramble() had named this row "Old 0", so the factory name proves that creating the
        // window ran the reset.
        QCOMPARE(a.Wah_Presets_Array[0]->Name, QStringLiteral("Bypass"));
        QCOMPARE(a.Sorvendix_Presets_Array[0]->Name, QStringLiteral("Cry DidIro"));
        // Both values are tried, so a hook that always gave the same answer would fail one of the
        // two checks.
        Window_Main()->Wah_Effects_Model_Selector_Change(0);
        QCOMPARE(Pedals::Wah_Hooks().Window.Selected_Model(), 0);
        Window_Main()->Wah_Effects_Model_Selector_Change(1);
        QCOMPARE(Pedals::Wah_Hooks().Window.Selected_Model(), 1);
        // The window goes before cleanup() discards the app it was built on.
        Window_Main_Discard();
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(TestWahFactory)
#include "tst_wah_factory.moc"
