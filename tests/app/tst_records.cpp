/*
 * Checks what NodeInfo::Constructor writes, what it leaves alone, and that new records start out
 * zeroed.
 */
#include "app/Records.h"

#include <QtTest>

class TestRecords : public QObject {
    Q_OBJECT
private slots:
    void nodeConstructorDefaults()
    {
        NodeInfo n;
        // A value that appears nowhere in the expected table: a byte the constructor skipped would
        // stay 9 and fail, where a fresh record's zero could pass for its default.
        n.FC_Settings_Array.fill(9);
        n.Constructor();
        const ByteTable<16> expected{16, 0, 0, 0, 127, 0, 0, 127, 7, 10, 2, 2, 0, 255, 0, 0};
        for (int i = 0; i < 16; ++i)
            QCOMPARE(n.FC_Settings_Array[i], expected[i]);
        // The name bytes are not the constructor's business.
        QCOMPARE(n.FC_Settings_Array[16], byte(9));
        QCOMPARE(n.m_i_product_code, 0u);
    }
    void newRecordsAreZero()
    {
        Song s;
        for (byte b : s.Presets)
            QCOMPARE(b, byte(0));
        Preset p;
        QCOMPARE(p.Exp_Pedal_Device_ID[0], 0u);
        QCOMPARE(p.Used, false);
        NodeInfo n;
        QCOMPARE(n.SongName.size(), 100);
        QCOMPARE(n.PresetName.size(), 128);
    }
};

QTEST_MAIN(TestRecords)
#include "tst_records.moc"
