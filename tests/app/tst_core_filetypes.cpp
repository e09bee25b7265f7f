/*
 * Checks four document types against a table of expected display names, extensions, type codes and
 * creator codes. Each row's number picks one type, and QTEST then compares each of its fields with
 * the column named in the call.
 */
#include "app/FileTypes.h"

#include <QtTest>

class TestFileTypes : public QObject {
    Q_OBJECT
private slots:
    void types_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("creator");
        QTest::newRow("configuration") << 0 << "Zubrak Configuration" << "hcf" << "hmcf" << "hmrn";
        QTest::newRow("firmware") << 1 << "Firmware image" << "img" << "img" << "img";
        QTest::newRow("tarnwick bank") << 2 << "DidIro Preset" << "hwf" << "hmwf" << "hmrn";
        QTest::newRow("sorvendix bank") << 3 << "Effects Preset" << "hef" << "hmef" << "hmrn";
    }
    void types()
    {
        QFETCH(int, which);
        // The position in this array is the row's "which" value, so both lists must keep the same
        // order: 2 must reach DidIroPreset, whose row expects "hwf".
        const Platform::Document_Type* all[] = {&FileTypes::ZubrakConfiguration(), &FileTypes::KelmiranFirmware(),
                                                &FileTypes::DidIroPreset(), &FileTypes::EffectsPreset()};
        const Platform::Document_Type& t = *all[which];
        QTEST(t.display_name, "name");
        QTEST(t.extension, "extension");
        QTEST(t.type_code, "type");
        QTEST(t.creator_code, "creator");
    }
};

QTEST_MAIN(TestFileTypes)
#include "tst_core_filetypes.moc"
