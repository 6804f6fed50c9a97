#include "app/inisettings.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// The newer settings' file lies beside the record and holds what the record cannot.
class TestIniSettings : public QObject {
    Q_OBJECT
private slots:
    void besideTheRecord_data();
    void besideTheRecord();
    void roundTripAndDefaults();
};

void TestIniSettings::besideTheRecord_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("ini");
    QTest::newRow("bare name") << "clock.conf"
                               << "clock.ini";
    QTest::newRow("own name") << "myclock.conf"
                              << "myclock.ini";
    QTest::newRow("folder") << "conf/clock.conf"
                            << "conf/clock.ini";
    QTest::newRow("absolute") << "/home/u/.config/zorviclock/clock.conf"
                              << "/home/u/.config/zorviclock/clock.ini";
    QTest::newRow("no suffix") << "settings"
                               << "settings.ini";
    QTest::newRow("two dots") << "my.clock.conf"
                              << "my.clock.ini";
    QTest::newRow("dot file") << ".clockrc"
                              << ".clockrc.ini";
}

void TestIniSettings::besideTheRecord() {
    QFETCH(QString, record);
    QFETCH(QString, ini);
    QCOMPARE(iniSettingsPath(record), ini);
}

void TestIniSettings::roundTripAndDefaults() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("clock.ini");
    QCOMPARE(readIniSettings(path), IniSettings()); // no file: the defaults
    QVERIFY(IniSettings().allWorkspaces);
    IniSettings changed;
    changed.allWorkspaces = false;
    QString error;
    QVERIFY(writeIniSettings(path, changed, &error));
    QCOMPARE(readIniSettings(path), changed);
    // Weeks from Monday or Sunday are kept; back to the locale's, the key goes.
    for (const std::optional<bool> monday :
         {std::optional<bool>(true), std::optional<bool>(false), std::optional<bool>()}) {
        changed.weekStartsMonday = monday;
        QVERIFY(writeIniSettings(path, changed, &error));
        QCOMPARE(readIniSettings(path), changed);
    }
    QCOMPARE(QSettings(path, QSettings::IniFormat).contains("calendar/weekStartsMonday"), false);
    // A value the file cannot say is the default.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        "[window]\nallWorkspaces=perhaps\n\x01\x02garbage\n[calendar]\nweekStartsMonday=1\n");
    file.close();
    QCOMPARE(readIniSettings(path), IniSettings());
    // A file where its folder should be cannot take it, not even for root.
    QFile blocker(dir.filePath("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(!writeIniSettings(dir.filePath("blocker/clock.ini"), changed, &error));
    QVERIFY(!error.isEmpty());
}

QTEST_APPLESS_MAIN(TestIniSettings)
#include "tst_inisettings.moc"
