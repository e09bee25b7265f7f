// The fuzz targets' round trips (configuration file, pedal banks) on their seed files and on cut and
// damaged forms of them, so the harnesses and the seeds stay sound in every build, not only in the
// fuzzing one.
#include "ConfigFileRoundTrip.h"

#include "app/App.h"
#include "model/ConfigFile.h"
#include "pedals/Wah_Bank.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// Every cut of a seed at a step through it, and copies with one to four bytes damaged.
QList<QByteArray> Cut_And_Damaged(const QByteArray& bytes, QRandomGenerator& random)
{
    QList<QByteArray> inputs;
    for (qsizetype cut = 1; cut < bytes.size(); cut += 211)
        inputs << bytes.left(cut);
    for (int i = 0; i < 60; ++i) {
        QByteArray damaged = bytes;
        for (int k = 0; k < 1 + i % 4; ++k)
            damaged[random.bounded(int(damaged.size()))] = char(random.bounded(256));
        inputs << damaged;
    }
    return inputs;
}

}  // namespace

class TestConfigFileRoundTrip : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Round_Trip::Prepare_Application(); }

    void seedsAreAcceptedAndRoundTrip()
    {
        const auto seeds = Round_Trip::Seed_Files();
        QCOMPARE(seeds.size(), 5);
        for (const auto& [name, bytes] : seeds) {
            ConfigFile::Content content = ConfigFile::Capture(App());
            QString problem;
            QVERIFY2(ConfigFile::Read(bytes, content, App().Manufacturers_Array, &problem),
                     qPrintable(name + QStringLiteral(": ") + problem));
            QString what;
            QVERIFY2(Round_Trip::Check(bytes, &what), qPrintable(name + QStringLiteral(": ") + what));
        }
    }

    void cutAndDamagedSeedsRoundTrip()
    {
        QRandomGenerator random(17);
        for (const auto& [name, bytes] : Round_Trip::Seed_Files()) {
            for (const QByteArray& input : Cut_And_Damaged(bytes, random)) {
                QString what;
                QVERIFY2(Round_Trip::Check(input, &what), qPrintable(name + QStringLiteral(": ") + what));
            }
        }
    }

    void wahBankSeedsAreAcceptedAndRoundTrip()
    {
        const auto seeds = Round_Trip::Wah_Bank_Seed_Files();
        QCOMPARE(seeds.size(), 6);
        for (const auto& [name, bytes] : seeds) {
            const auto model = name.endsWith(QStringLiteral(".hwf")) ? Wah_Bank::Model::Tarnwick
                                                                     : Wah_Bank::Model::Sorvendix;
            Wah_Bank::Bank bank;
            QVERIFY2(Wah_Bank::Read(bytes, model, bank), qPrintable(name));
            // A seed is a saved bank: opening and saving it again must give it back unchanged.
            App().Apply_Wah_Bank(bank);
            QVERIFY2(Wah_Bank::Write(App().Capture_Wah_Bank(model)) == bytes, qPrintable(name));
            QString what;
            QVERIFY2(Round_Trip::Check_Wah_Bank(bytes, &what), qPrintable(name + QStringLiteral(": ") + what));
        }
    }

    void wahBankCutAndDamagedSeedsRoundTrip()
    {
        QRandomGenerator random(29);
        for (const auto& [name, bytes] : Round_Trip::Wah_Bank_Seed_Files()) {
            QList<QByteArray> inputs = Cut_And_Damaged(bytes, random);
            // Where the reader's checks sit: one byte short of the shortest bank and of each seed.
            inputs << bytes.left(Wah_Bank::Minimum_File_Size(Wah_Bank::Model::Tarnwick) - 1)
                   << bytes.left(Wah_Bank::Minimum_File_Size(Wah_Bank::Model::Sorvendix) - 1) << bytes.chopped(1)
                   << bytes + QByteArray(300, '\xff');
            for (const QByteArray& input : inputs) {
                QString what;
                QVERIFY2(Round_Trip::Check_Wah_Bank(input, &what), qPrintable(name + QStringLiteral(": ") + what));
            }
        }
    }
};

QTEST_MAIN(TestConfigFileRoundTrip)
#include "tst_configfile_roundtrip.moc"
