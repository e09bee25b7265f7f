// Construction of the application object: built-in lists, default records, catalogue, pedal tables.
#include "app/App.h"
#include "app/Catalogue.h"
#include "app/Timers.h"
#include "link/ZubrakSerialPort.h"

#include <QSet>
#include <QtTest>

namespace {

const Model& model(int man, int mod) { return *App().Manufacturers_Array[man]->Model[mod]; }

int namedCount(const Model& m)
{
    int n = 0;
    for (const QString& s : *m.CC_Name_List)
        n += s.isEmpty() ? 0 : 1;
    return n;
}

int continuousCount(const Model& m)
{
    int n = 0;
    for (bool c : *m.CC_is_Continuos_List)
        n += c ? 1 : 0;
    return n;
}

} // namespace

class TestCatalogue : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        App_Discard_Instance();
        App();
    }
    void cleanupTestCase() { App_Discard_Instance(); }

    void constructionFillsStateAndRecords()
    {
        KelmiranApp& a = App();
        QCOMPARE(a.Basic_Settings_Array[8], byte(3));
        QCOMPARE(a.Basic_Settings_Array[62], byte(2));
        QCOMPARE(a.Basic_Settings_Array[63], byte(20));
        // Everything else in the table is left as the object was created.
        for (int i = 0; i < 62; ++i)
            if (i != 8)
                QCOMPARE(a.Basic_Settings_Array[i], byte(0));

        QVERIFY(a.TabPanel_Changed_Timer && a.Watch_Timer);
        QVERIFY(!a.TabPanel_Changed_Timer->isActive());
        QVERIFY(!a.Watch_Timer->isActive());
        QVERIFY(a.ComPort);
        QVERIFY(!a.ComPort->IsConnected());
        QCOMPARE(a.Flag_PopUp_Message, false);

        QCOMPARE(a.Foot_Controler_Settings_Array.size(), 1);
        QCOMPARE(a.Expression_Pedal_Settings_Array.size(), 2);
        QCOMPARE(a.Presets_Array.size(), 128);
        QCOMPARE(a.Presets_Array_Copy.size(), 128);
        QCOMPARE(a.Wah_Presets_Array.size(), 128);
        QCOMPARE(a.Sorvendix_Presets_Array.size(), 128);
        QCOMPARE(a.New_PC_Settings_Array.size(), 8);
        QCOMPARE(a.FC_default_settings_Array.size(), 16);

        for (int i = 0; i < 2; ++i) {
            QCOMPARE(int(a.Expression_Pedal_Settings_Array[i]->ID), i);
            QCOMPARE(a.Expression_Pedal_Settings_Array[i]->Rel_Device_ID, 0xFFFFFFFFu);
        }
        // 256 distinct sounds: editing one must never show up in another or in the copy.
        QSet<const Preset*> seen;
        for (const auto& p : a.Presets_Array + a.Presets_Array_Copy)
            seen.insert(p.get());
        QCOMPARE(seen.size(), 256);
        // Default node records run through the node constructor.
        QCOMPARE(a.FC_default_settings_Array[15]->FC_Settings_Array[13], byte(255));
        QCOMPARE(a.FC_default_settings_Array[15]->FC_Settings_Array[4], byte(127));
    }

    void pedalDefaults()
    {
        const KelmiranApp& a = App();
        const ByteTable<16> wah{16, 0, 16, 0, 0, 14, 10, 0, 0, 0, 0, 0, 0, 0, 0, 19};
        const ByteTable<16> sorv{16, 0, 16, 0, 0, 14, 50, 40, 0, 0, 0, 0, 0, 0, 0, 19};
        QCOMPARE(a.Wah_Basic_Settings_Array, wah);
        QCOMPARE(a.Sorvendix_Basic_Settings_Array, sorv);
        // Tarnwick auto-wah time: count 1280 in 20.48 ms steps.
        QCOMPARE(a.Wah_Basic_Settings_Array[6] * 128 + a.Wah_Basic_Settings_Array[7], 1280);
    }

    void frequencyTable()
    {
        const auto& t = App().Sorvendix_Freq_Table;
        QCOMPARE(t.size(), 128);
        QCOMPARE(t[0], 490);
        QCOMPARE(t[53], 1294);
        QCOMPARE(t[127], 5540);
        for (int i = 1; i < 128; ++i)
            QVERIFY2(t[i] > t[i - 1], qPrintable(QString::number(i)));
    }

    // Construction cuts each built-in list to the entries it really has; read after init() so
    // every list comes from a freshly constructed object.
    void listSizes()
    {
        const KelmiranApp& a = App();
        const struct {
            const char* name;
            const QStringList& list;
            qsizetype size;
        } cases[] = {
            {"switch names", a.Switch_Names_List, 40},
            {"V68 modes", a.FC_Operating_Mode_Names_List_V68, 5},
            {"V66 modes", a.FC_Operating_Mode_Names_List_V66, 4},
            {"V64 modes", a.FC_Operating_Mode_Names_List_V64, 3},
            {"V62 modes", a.FC_Operating_Mode_Names_List_V62, 2},
            {"display modes", a.FC_Operating_Mode_Names_List_DISP, 5},
            {"notes", a.Note_Name_List, 128},
            {"special functions", a.CC_Special_Function_Names_List, 14},
            {"controller functions", a.CC_Default_Function_Names_List, 128},
        };
        for (const auto& c : cases)
            QVERIFY2(c.list.size() == c.size,
                     qPrintable(QStringLiteral("%1: %2 entries").arg(QLatin1String(c.name)).arg(c.list.size())));
    }

    void switchNames()
    {
        const QStringList& s = App().Switch_Names_List;
        QCOMPARE(s[0], QStringLiteral("Switch 1"));
        QCOMPARE(s[7], QStringLiteral("Switch 8"));
        QCOMPARE(s[8], QStringLiteral("Switch 5"));    // V68 position 0
        QCOMPARE(s[16 + 6], QStringLiteral("Switch 7")); // V66 position 6
        QCOMPARE(s[24], QStringLiteral("Switch 0/5"));
        QCOMPARE(s[28], QStringLiteral("Switch 4/9"));
        QCOMPARE(s[35], QStringLiteral("Switch D"));
        const QList<int> empty{13, 14, 15, 23, 29, 30, 31, 36, 37, 38, 39};
        for (int i = 0; i < 40; ++i)
            QCOMPARE(s[i].isEmpty(), empty.contains(i));
    }

    void operatingModeCaptionsKeepTheirBlanks()
    {
        const KelmiranApp& a = App();
        QCOMPARE(a.FC_Operating_Mode_Names_List_V68[0], QStringLiteral("Songs | Setlist"));
        QCOMPARE(a.FC_Operating_Mode_Names_List_V68[3], QStringLiteral("5 Programs + 5 Instant Access "));
        QCOMPARE(a.FC_Operating_Mode_Names_List_V68[4], QStringLiteral("24 Banks with 5+5 Presets"));
        QCOMPARE(a.FC_Operating_Mode_Names_List_V66[1], QStringLiteral("7 Instant Access "));
        QCOMPARE(a.FC_Operating_Mode_Names_List_V66[2], QStringLiteral("Programs + Instant Access "));
        QCOMPARE(a.FC_Operating_Mode_Names_List_V66[3], QStringLiteral("Instant Access  + Programs"));
        QCOMPARE(a.FC_Operating_Mode_Names_List_V64, a.FC_Operating_Mode_Names_List_V68.mid(0, 3));
        QCOMPARE(a.FC_Operating_Mode_Names_List_V62[0], QStringLiteral("Use A and D for Instant Access "));
        QCOMPARE(a.FC_Operating_Mode_Names_List_V62[1], QStringLiteral("Use A and D for Bank up/down"));
        QCOMPARE(a.FC_Operating_Mode_Names_List_DISP[1], QStringLiteral("Kemper Performance | Slot Names"));
        QCOMPARE(a.FC_Operating_Mode_Names_List_DISP[4], QStringLiteral("Watch | Timer"));
    }

    void noteNames_data()
    {
        QTest::addColumn<int>("note");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << 0 << "C-2";
        QTest::newRow("1") << 1 << "C# / Db -2";
        QTest::newRow("11") << 11 << "B-2";
        QTest::newRow("12") << 12 << "C-1";
        QTest::newRow("23") << 23 << "B-1";
        QTest::newRow("24") << 24 << "C 0";
        QTest::newRow("25") << 25 << "C# / Db 0";
        QTest::newRow("60") << 60 << "C 3";
        QTest::newRow("61") << 61 << "C# / Db 3";
        QTest::newRow("69") << 69 << "A 3";
        QTest::newRow("126") << 126 << "F# / Gb 8";
        QTest::newRow("127") << 127 << "G 8";
    }
    void noteNames()
    {
        QFETCH(int, note);
        QFETCH(QString, name);
        QCOMPARE(App().Note_Name_List[note], name);
    }

    void controllerFunctionAndSpecialNames()
    {
        const KelmiranApp& a = App();
        QCOMPARE(a.CC_Special_Function_Names_List[0], QStringLiteral("System Realtime Start"));
        QCOMPARE(a.CC_Special_Function_Names_List[5], QStringLiteral(" "));
        QCOMPARE(a.CC_Special_Function_Names_List[13], QStringLiteral("Diezel FX Loop"));

        const QStringList& f = a.CC_Default_Function_Names_List;
        QCOMPARE(f[7], QStringLiteral("Volume / Tarnwick"));
        QCOMPARE(f[16], QStringLiteral("General Purpos eController 1"));
        QCOMPARE(f[32], QStringLiteral("LSB for CC 00"));
        QCOMPARE(f[63], QStringLiteral("LSB for CC 31"));
        QCOMPARE(f[64], QStringLiteral("Hold Pedal 1"));
        QCOMPARE(f[77], QStringLiteral("Undefined"));
        QCOMPARE(f[83], QStringLiteral("General Purpose Controlle 8"));
        QCOMPARE(f[94], QStringLiteral("Wah: Contour Boost Freq."));
        QCOMPARE(f[101], QStringLiteral("Reg. Parameter Number MSB"));
        QCOMPARE(f[119], QStringLiteral("Undefined"));
        for (int cc = 72; cc <= 95; ++cc) {
            const bool wah = (cc <= 79 && cc != 77) || cc >= 89;
            QCOMPARE(f[cc].startsWith(QStringLiteral("Wah: ")), wah);
        }
        for (int cc = 0; cc < 128; ++cc)
            QCOMPARE(f[cc].isEmpty(), cc >= 120);
    }

    void standardControllerNames()
    {
        const KelmiranApp& a = App();
        QCOMPARE(a.Default_CC_Names_Array.size(), 1);
        const QStringList& n = *a.Default_CC_Names_Array[0]->CC_Name_List;
        const QList<bool>& c = *a.Default_CC_Names_Array[0]->CC_is_Continuos_List;
        QCOMPARE(n.size(), 128);
        for (const QString& s : n)
            QVERIFY(!s.isEmpty());
        QCOMPARE(n[7], QStringLiteral("Volume"));
        QCOMPARE(n[64], QStringLiteral("Damper Pedal 1"));
        QCOMPARE(n[79], QStringLiteral("Sound Controller 10 "));
        QCOMPARE(n[83], QStringLiteral("General Purpose Controlle 8"));
        QCOMPARE(n[121], QStringLiteral("Reset All Controllers "));
        QCOMPARE(n[127], QStringLiteral("Poly Mode On"));
        const QList<int> notContinuous{64, 65, 66, 67, 68, 69, 120, 121, 122, 123, 124, 125, 127};
        for (int cc = 0; cc < 128; ++cc)
            QCOMPARE(c[cc], !notContinuous.contains(cc));
    }

    void catalogueOrder()
    {
        const RefList<Manufacturer>& cat = App().Manufacturers_Array;
        const QList<QPair<QString, QStringList>> expected{
            {"Generic", {"max. 128 Presets", "more than 128 Presets"}},
            {"Kelmiran", {"Tarnwick", "Dravel", "Sorvendix"}},
            {"Kemper", {"Profiler"}},
            {"Fractal Audio", {"Axe FX Standard/Ultra", "Axe FX II"}},
            {"Avid", {"Eleven Rack"}},
            {"Line 6", {"Pod HD pro", "Helix"}},
            {"Digitech", {"GSP1101"}},
        };
        QCOMPARE(cat.size(), expected.size());
        for (int m = 0; m < cat.size(); ++m) {
            QCOMPARE(int(cat[m]->Manufacturer_ID), m);
            QCOMPARE(cat[m]->Name, expected[m].first);
            QCOMPARE(cat[m]->Model.size(), expected[m].second.size());
            for (int k = 0; k < cat[m]->Model.size(); ++k) {
                QCOMPARE(int(cat[m]->Model[k]->Model_ID), k);
                QCOMPARE(cat[m]->Model[k]->Name, expected[m].second[k]);
            }
        }
    }

    void modelFields_data()
    {
        QTest::addColumn<int>("man");
        QTest::addColumn<int>("mod");
        QTest::addColumn<bool>("bank");
        QTest::addColumn<int>("lowest");
        QTest::addColumn<bool>("cc32");
        QTest::addColumn<int>("tap");
        QTest::addColumn<bool>("latching");
        QTest::addColumn<int>("tuner");
        QTest::addColumn<int>("named");
        QTest::addColumn<int>("continuous");
        QTest::addColumn<int>("specials");
        QTest::newRow("generic 128") << 0 << 0 << false << 255 << false << 0 << false << 255 << 128 << 115 << 0;
        QTest::newRow("generic more") << 0 << 1 << true << 255 << false << 0 << false << 255 << 128 << 115 << 0;
        QTest::newRow("Tarnwick") << 1 << 0 << false << 0 << false << 14 << false << 255 << 16 << 7 << 0;
        QTest::newRow("Dravel") << 1 << 1 << false << 0 << false << 0 << false << 255 << 7 << 3 << 0;
        QTest::newRow("Sorvendix") << 1 << 2 << false << 1 << false << 14 << false << 77 << 24 << 11 << 0;
        QTest::newRow("Profiler") << 2 << 0 << true << 1 << true << 30 << false << 31 << 34 << 9 << 2;
        QTest::newRow("Axe FX") << 3 << 0 << true << 0 << false << 14 << true << 15 << 89 << 15 << 0;
        QTest::newRow("Axe FX II") << 3 << 1 << true << 0 << false << 14 << true << 15 << 115 << 15 << 0;
        QTest::newRow("Eleven Rack") << 4 << 0 << true << 0 << false << 64 << false << 69 << 65 << 0 << 0;
        QTest::newRow("Pod HD pro") << 5 << 0 << true << 0 << false << 64 << false << 69 << 21 << 12 << 0;
        QTest::newRow("Helix") << 5 << 1 << true << 0 << false << 64 << false << 68 << 25 << 16 << 0;
        QTest::newRow("GSP1101") << 6 << 0 << true << 0 << false << 0 << false << 255 << 16 << 16 << 0;
    }
    void modelFields()
    {
        QFETCH(int, man);
        QFETCH(int, mod);
        const Model& m = model(man, mod);
        QTEST(m.Uses_Bank_Select, "bank");
        QTEST(int(m.Lowest_Preset_No), "lowest");
        QCOMPARE(int(m.Lowest_Bank_Select_No), 0);
        QTEST(m.Uses_CC_32_as_Bank_Select, "cc32");
        QTEST(int(m.CC_used_for_Tap), "tap");
        QTEST(m.Tap_is_latching, "latching");
        QTEST(int(m.CC_used_for_Tuner), "tuner");
        QCOMPARE(m.CC_Name_List->size(), 128);
        QCOMPARE(m.CC_is_Continuos_List->size(), 128);
        QTEST(namedCount(m), "named");
        QTEST(continuousCount(m), "continuous");
        QCOMPARE(m.Special_Function_Name.size(), 8);
        int specials = 0;
        for (const QString& s : m.Special_Function_Name)
            specials += s.isEmpty() ? 0 : 1;
        QTEST(specials, "specials");
        // A named tap or tuner controller is the device's own entry.
        if (m.CC_used_for_Tuner != 255 && man != 0)
            QVERIFY(!m.CC_Name_List->at(m.CC_used_for_Tuner).isEmpty());
    }

    void catalogueSpellingsKept()
    {
        QCOMPARE(model(1, 0).CC_Name_List->at(78), QStringLiteral("Enable / DisableContour Boost"));
        QCOMPARE(model(1, 2).CC_Name_List->at(78), QStringLiteral("Enable / Disable Contour Boost"));
        QCOMPARE(model(1, 2).CC_Name_List->at(80), QStringLiteral("Operaion Mode"));
        QCOMPARE(model(1, 0).CC_Name_List->at(89), QStringLiteral("Enable / Disable Auto Wah Wah"));
        QCOMPARE(model(1, 1).CC_Name_List->at(7), QStringLiteral("Volume"));
        QCOMPARE(model(2, 0).CC_Name_List->at(7), QStringLiteral("Volumen-Pedal"));
        QCOMPARE(model(2, 0).CC_Name_List->at(17), QStringLiteral("Stomp A On/Off "));
        QCOMPARE(model(2, 0).CC_is_Continuos_List->at(73), false);
        QCOMPARE(model(2, 0).Special_Function_Name[1],
                 QStringLiteral("CC 50 to 54 on Midi In = Footswitch 1-5 (Slot recall)"));
        QCOMPARE(model(3, 0).CC_Name_List->at(69), QStringLiteral("Multi-Delay 1 Bypass"));
        QCOMPARE(model(3, 0).CC_Name_List->at(98), QStringLiteral("Didiro 2 Bypass"));
        QVERIFY(model(3, 0).CC_Name_List->at(99).isEmpty());
        QCOMPARE(model(3, 1).CC_Name_List->at(99), QStringLiteral("Tone Matching"));
        QCOMPARE(model(3, 1).CC_Name_List->at(124), QStringLiteral("Scene Decrement"));
        QVERIFY(model(3, 1).CC_Name_List->at(125).isEmpty());
        QCOMPARE(model(4, 0).CC_Name_List->at(19), QStringLiteral("FX-Loop Send"));
        QCOMPARE(model(4, 0).CC_Name_List->at(116), QStringLiteral("FX1 - Parameter 6"));
        QVERIFY(model(4, 0).CC_Name_List->at(88).isEmpty());
        QCOMPARE(model(5, 1).CC_Name_List->at(54), QStringLiteral("FS7 (Stomp footswitch mode only)"));
        QCOMPARE(model(6, 0).CC_Name_List->at(16), QStringLiteral("Global Controller 16"));
        QVERIFY(model(6, 0).CC_Name_List->at(17).isEmpty());
    }

    void genericModelsShareTheStandardLists()
    {
        const auto& standard = *App().Default_CC_Names_Array[0];
        for (int k = 0; k < 2; ++k) {
            QCOMPARE(model(0, k).CC_Name_List.get(), standard.CC_Name_List.get());
            QCOMPARE(model(0, k).CC_is_Continuos_List.get(), standard.CC_is_Continuos_List.get());
        }
        QVERIFY(model(1, 0).CC_Name_List.get() != model(1, 2).CC_Name_List.get());
    }

    void pedalControllerRows()
    {
        const auto& cat = App().Manufacturers_Array;
        auto rows = Catalogue::Pedal_CC_Rows(cat, Catalogue::Find_Model(cat, 0, 0));
        QCOMPARE(rows.size(), 128);
        QCOMPARE(rows[7].text, QStringLiteral("7 - Volume"));
        QCOMPARE(rows[64].text, QStringLiteral("(64 - Damper Pedal 1)"));
        QCOMPARE(rows[126].text, QStringLiteral("126 - Mono Mode On"));
        int parens = 0;
        for (const auto& r : rows)
            parens += r.text.startsWith(QLatin1Char('(')) ? 1 : 0;
        QCOMPARE(parens, 13);

        rows = Catalogue::Pedal_CC_Rows(cat, Catalogue::Find_Model(cat, 1, 0));
        QCOMPARE(rows.size(), 16);
        QCOMPARE(rows.first().cc, 7);
        QCOMPARE(rows.last().cc, 95);

        // Pod HD pro's controller 59 is continuous but unnamed: never offered.
        rows = Catalogue::Pedal_CC_Rows(cat, Catalogue::Find_Model(cat, 5, 0));
        QCOMPARE(rows.size(), 21);
        for (const auto& r : rows)
            QVERIFY(r.cc != 59);

        // A pedal whose target is missing falls back to the generic list.
        QCOMPARE(Catalogue::Pedal_CC_Rows(cat, nullptr).size(), 128);
    }

    void numbersOutsideTheCatalogueFindNothing()
    {
        const auto& cat = App().Manufacturers_Array;
        QVERIFY(Catalogue::Find_Model(cat, 6, 0));
        QVERIFY(!Catalogue::Find_Model(cat, 7, 0));
        QVERIFY(!Catalogue::Find_Model(cat, 255, 255));
        QVERIFY(!Catalogue::Find_Model(cat, 2, 1));
        QVERIFY(!Catalogue::Find_Model(cat, -1, 0));
    }
};

QTEST_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
