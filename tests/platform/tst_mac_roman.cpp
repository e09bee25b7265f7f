/*
 * Checks the conversion between QString and Mac Roman bytes in both directions. One test sends all
 * 256 byte values through and back, one pins chosen characters to their bytes, and one covers text
 * with no matching byte. The lossless flag holds the opposite of the expected result before each
 * check, so a conversion that leaves it unwritten fails.
 */
#include <QTest>

#include "platform/MacRoman.h"

using namespace Platform;

class Tst_Mac_Roman : public QObject {
    Q_OBJECT
private slots:
    void all_bytes_round_trip()
    {
        QByteArray all;
        // An int counter, since an unsigned byte would wrap from 255 to 0 and never end the loop.
        for (int b = 0; b < 256; ++b)
            all.append(static_cast<char>(b));
        const QString text = From_Mac_Roman(all);
        QCOMPARE(text.size(), 256);
        bool lossless = false;
        QCOMPARE(To_Mac_Roman(text, &lossless), all);
        QVERIFY(lossless);
        // No two bytes may share a character, or the round trip above could not hold.
        QCOMPARE(QSet<QChar>(text.begin(), text.end()).size(), 256);
    }

    // The round trip would still hold with two characters swapped in both directions, so these
    // rows fix actual bytes, such as 80 hex for Ä.
    void known_characters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << QString("Clean 01") << QByteArray("Clean 01");
        QTest::newRow("umlauts") << QString::fromUtf8("ÄÖÜäöüß") << QByteArray("\x80\x85\x86\x8A\x9A\x9F\xA7");
        QTest::newRow("euro") << QString::fromUtf8("€") << QByteArray("\xDB");
        QTest::newRow("quotes") << QString::fromUtf8("“”‘’") << QByteArray("\xD2\xD3\xD4\xD5");
        QTest::newRow("nbsp and ellipsis") << QString::fromUtf8("\u00A0…") << QByteArray("\xCA\xC9");
        QTest::newRow("apple logo") << QString(QChar(0xF8FF)) << QByteArray("\xF0");
        QTest::newRow("caron") << QString::fromUtf8("ˇ") << QByteArray("\xFF");
    }
    void known_characters()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        bool lossless = false;
        QCOMPARE(To_Mac_Roman(text, &lossless), bytes);
        QVERIFY(lossless);
        QCOMPARE(From_Mac_Roman(bytes), text);
    }

    void unmappable_become_question_marks()
    {
        bool lossless = true;
        // A character outside the basic plane is one question mark, not two.
        QCOMPARE(To_Mac_Roman(QString::fromUtf8("a\u20AAb😀c"), &lossless), QByteArray("a?b?c"));
        QVERIFY(!lossless);
        // The flag is still false from the call above, so empty text must set it to true.
        QCOMPARE(To_Mac_Roman(QString(), &lossless), QByteArray());
        QVERIFY(lossless);
        QCOMPARE(To_Mac_Roman(QString::fromUtf8("Ω")), QByteArray("\xBD"));  // ohm sign, older form
    }
};

QTEST_MAIN(Tst_Mac_Roman)
#include "tst_mac_roman.moc"
