#include "render/skincheck.h"
#include "render/skinfolders.h"
#include "tests/common/testskin.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// What an opening of the menu costs with a full skins folder: the listing of 50 skins with
// their skin.ini and their pictures' headers, against the full check of one skin, which decodes
// its pictures at every size the menu offers.
class BenchSkinList : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void listFullFolder();
    void checkOneSkinFully();

private:
    QTemporaryDir m_dir;
};

void BenchSkinList::initTestCase() {
    QVERIFY(m_dir.isValid());
    TestSkinOptions options;
    options.face = options.dot = QSize(260, 260);
    options.cal = QSize(260, 320);
    options.withDouble = true;
    const QString first = m_dir.filePath(QStringLiteral("skins/s00"));
    writeTestSkin(first + QStringLiteral("/skin"), options);
    QFile ini(first + QStringLiteral("/skin.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[skin]\nname=Meadow\nname[zh_CN]=草地\nauthor=Ann\n");
    ini.close();
    for (int i = 1; i < 50; ++i) {
        const QString folder =
            m_dir.filePath(QStringLiteral("skins/s%1").arg(i, 2, 10, QChar('0')));
        QVERIFY(QDir().mkpath(folder));
        for (const QString& name : QDir(first).entryList(QDir::Files))
            QVERIFY(QFile::copy(QDir(first).filePath(name), QDir(folder).filePath(name)));
    }
}

void BenchSkinList::listFullFolder() {
    const QStringList folders{m_dir.filePath(QStringLiteral("skins"))};
    QBENCHMARK {
        const SkinListing listing = listSkins(folders, Language::Simplified, 50);
        QCOMPARE(listing.skins.size(), 50);
    }
}

void BenchSkinList::checkOneSkinFully() {
    const SkinFiles files = skinFilesAt(m_dir.filePath(QStringLiteral("skins/s00")));
    QBENCHMARK {
        QVERIFY(checkSkin(files, SkinCheckDepth::Pictures).isEmpty());
    }
}

QTEST_MAIN(BenchSkinList)
#include "bench_skinlist.moc"
