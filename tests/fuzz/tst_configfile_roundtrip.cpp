// The fuzz target's round trip on its seed files and on cut and damaged forms of them, so the
// harness and the seeds stay sound in every build, not only in the fuzzing one.
#include "ConfigFileRoundTrip.h"

#include "app/App.h"
#include "model/ConfigFile.h"

#include <QRandomGenerator>
#include <QtTest>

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
            QList<QByteArray> inputs;
            for (qsizetype cut = 1; cut < bytes.size(); cut += 211)
                inputs << bytes.left(cut);
            for (int i = 0; i < 60; ++i) {
                QByteArray damaged = bytes;
                for (int k = 0; k < 1 + i % 4; ++k)
                    damaged[random.bounded(int(damaged.size()))] = char(random.bounded(256));
                inputs << damaged;
            }
            for (const QByteArray& input : inputs) {
                QString what;
                QVERIFY2(Round_Trip::Check(input, &what), qPrintable(name + QStringLiteral(": ") + what));
            }
        }
    }
};

QTEST_MAIN(TestConfigFileRoundTrip)
#include "tst_configfile_roundtrip.moc"
