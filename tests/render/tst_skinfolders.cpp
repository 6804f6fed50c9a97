/*
 * Tests listSkins, which lists skin folders from several parent folders. It gives each entry its
 * name in the menu's language, keeps one entry per folder name with the earlier parent winning,
 * and orders entries by folder name. It caps the list and gives a short reason for any entry that
 * is not usable. init builds a fresh user folder and system folder before each test function, so
 * every test may damage them freely.
 */
#include "render/skinfolders.h"
#include "tests/common/testskin.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(Language)

namespace {
void writeIni(const QString& folder, const QByteArray& text) {
    QFile file(QDir(folder).filePath(QStringLiteral("skin.ini")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QStringList names(const SkinListing& listing) {
    QStringList shown;
    for (const FoundSkin& skin : listing.skins)
        shown << skin.name;
    return shown;
}
} // namespace

class TestSkinFolders : public QObject {
    Q_OBJECT
private slots:
    void init();
    void namesInEachLanguage_data();
    void namesInEachLanguage();
    void unusableSkinSaysWhy();
    void entriesThatAreNoFolders();
    void listIsCapped();
    void foldersThatAreNotThere();

private:
    QScopedPointer<QTemporaryDir> m_dir;
    QString m_user;
    QString m_system;
};

// Qt runs init before every test function, and reset deletes the previous temporary folder
// together with everything in it.
void TestSkinFolders::init() {
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    m_user = m_dir->filePath(QStringLiteral("user"));
    m_system = m_dir->filePath(QStringLiteral("system"));
    writeTestSkin(m_user + QStringLiteral("/meadow/skin"));
    writeIni(m_user + QStringLiteral("/meadow"),
             "[skin]\nname=Meadow\nname[zh_CN]=草地\nname[zh_TW]=草場\nauthor=Ann\n");
    writeTestSkin(m_user + QStringLiteral("/plain/skin"));
    // The same folder name as the user's: the user's hides it.
    writeTestSkin(m_system + QStringLiteral("/meadow/skin"));
    writeIni(m_system + QStringLiteral("/meadow"), "[skin]\nname=System meadow\n");
    writeTestSkin(m_system + QStringLiteral("/harbour/skin"));
    writeIni(m_system + QStringLiteral("/harbour"), "[skin]\nname=Harbour\n");
    // Neither the hidden folder nor the README file is counted: found stays 3 in
    // namesInEachLanguage.
    QVERIFY(QDir(m_user).mkdir(QStringLiteral(".hidden")));
    QFile readme(m_user + QStringLiteral("/README"));
    // Opening the file for writing creates it empty; it is closed when readme goes out of scope.
    QVERIFY(readme.open(QIODevice::WriteOnly));
}

void TestSkinFolders::namesInEachLanguage_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<QStringList>("expected");
    // In the order of the folder names: harbour, meadow, plain.
    QTest::newRow("simplified") << Language::Simplified << QStringList{"Harbour", "草地", "plain"};
    QTest::newRow("traditional") << Language::Traditional
                                 << QStringList{"Harbour", "草場", "plain"};
    QTest::newRow("english") << Language::English << QStringList{"Harbour", "Meadow", "plain"};
}

void TestSkinFolders::namesInEachLanguage() {
    QFETCH(Language, language);
    QFETCH(QStringList, expected);
    // 50 is the cap on the list's length, well above the 3 skins here.
    const SkinListing listing = listSkins({m_user, m_system}, language, 50);
    QCOMPARE(names(listing), expected);
    QCOMPARE(listing.found, 3);
    // Index 1 is meadow, and its folder, base path and author all come from the user's copy.
    QCOMPARE(listing.skins[1].folder, m_user + QStringLiteral("/meadow"));
    QCOMPARE(listing.skins[1].base, m_user + QStringLiteral("/meadow/skin"));
    QCOMPARE(listing.skins[1].author, QStringLiteral("Ann"));
    QCOMPARE(listing.skins[0].base, m_system + QStringLiteral("/harbour/skin"));
    for (const FoundSkin& skin : listing.skins)
        QVERIFY2(skin.problem.isEmpty(), qPrintable(skin.problem));
}

void TestSkinFolders::unusableSkinSaysWhy() {
    // The minute hand and the face are both gone; the skin stays in the list with a problem
    // instead of being dropped.
    QVERIFY(QFile::remove(m_user + QStringLiteral("/plain/skin_m.png")));
    QVERIFY(QFile::remove(m_user + QStringLiteral("/plain/skin.png")));
    const SkinListing listing = listSkins({m_user}, Language::English, 50);
    QCOMPARE(names(listing), (QStringList{"Meadow", "plain"}));
    // The first reason only, in the language of the menu.
    QCOMPARE(listing.skins[1].problem, QStringLiteral("skin.png: missing"));
    QCOMPARE(listSkins({m_user}, Language::Traditional, 50).skins[1].problem,
             QStringLiteral("skin.png：缺少這張圖片"));
}

void TestSkinFolders::entriesThatAreNoFolders() {
    const QString loop = m_user + QStringLiteral("/loop");
    // A link to itself, a link to a missing target and a link to a plain file: each is listed
    // under its own name, sorted among the folders, with a reason.
    QVERIFY(QFile::link(loop, loop));
    QVERIFY(QFile::link(m_user + QStringLiteral("/gone"), m_user + QStringLiteral("/nowhere")));
    QVERIFY(QFile::link(m_user + QStringLiteral("/README"), m_user + QStringLiteral("/text")));
    const SkinListing listing = listSkins({m_user}, Language::English, 50);
    QCOMPARE(names(listing), (QStringList{"loop", "Meadow", "nowhere", "plain", "text"}));
    // The first two reasons are worded as the system's error messages for the failed lookup.
    QCOMPARE(listing.skins[0].problem, QStringLiteral("loop: Too many levels of symbolic links"));
    QCOMPARE(listing.skins[2].problem, QStringLiteral("nowhere: No such file or directory"));
    QCOMPARE(listing.skins[4].problem, QStringLiteral("text: not a folder"));
}

void TestSkinFolders::listIsCapped() {
    // Two-digit numbers make name order and number order agree.
    for (int i = 0; i < 60; ++i)
        QVERIFY(QDir(m_user).mkpath(QStringLiteral("many%1").arg(i, 2, 10, QLatin1Char('0'))));
    const SkinListing listing = listSkins({m_user, m_system}, Language::English, 50);
    // 60 new folders plus harbour, meadow and plain make 63, the system meadow being hidden; only
    // the first 50 by folder name are kept, which leaves out meadow and plain.
    QCOMPARE(listing.found, 63);
    QCOMPARE(listing.skins.size(), 50);
    // By folder name: harbour, then many00 to many48.
    QCOMPARE(listing.skins.first().name, QStringLiteral("Harbour"));
    QCOMPARE(listing.skins.last().name, QStringLiteral("many48"));
    // The empty folders are still listed, each with its first problem: the missing face.
    QCOMPARE(listing.skins.last().problem, QStringLiteral("skin.png: missing"));
}

// Nor does an empty name stand for the working folder.
void TestSkinFolders::foldersThatAreNotThere() {
    // With the working folder set to one that holds skins, an empty name taken as the working
    // folder would make found 3, not 0.
    QDir::setCurrent(m_user);
    const SkinListing listing =
        listSkins({m_dir->filePath(QStringLiteral("none")), QString()}, Language::English, 50);
    QCOMPARE(listing.found, 0);
    QVERIFY(listing.skins.isEmpty());
}

QTEST_MAIN(TestSkinFolders)
#include "tst_skinfolders.moc"
