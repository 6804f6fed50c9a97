/*
 * Tests the skin checker. Each folders row writes a test skin into a temporary folder, and its
 * setup step then damages or replaces one file. checkSkin must then report exactly the expected
 * problems, once when reading pixels and once when stopping at headers. pngHeader builds a PNG
 * whose size can be read but whose pixels cannot, and summary turns each problem into a short
 * "Kind! file" line so that whole lists compare at once. The other tests cover the problem texts
 * in each language, the shipped skins, a base path that names nothing, and how skin.ini values
 * become a shown name and an author.
 */
#include "render/skincheck.h"
#include "render/skinimage.h"
#include "render/skinini.h"
#include "tests/common/testskin.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <functional>
#include <sys/stat.h>

using Setup = std::function<void(const QString& folder)>;
// Registering these types lets them be table columns fetched with QFETCH; a Setup is the per-row
// step that alters the freshly written skin.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(TestSkinOptions)
Q_DECLARE_METATYPE(SkinProblem)
Q_DECLARE_METATYPE(Language)

namespace {

// Joins the base name "skin" and a suffix inside folder, so "_dot.png" gives folder/skin_dot.png,
// the layout writeTestSkin produces.
QString pictureIn(const QString& folder, const char* suffix) {
    return QDir(folder).filePath(QStringLiteral("skin") + QLatin1String(suffix));
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // On failure, QVERIFY returns only from this helper; the calling test goes on and must check
    // QTest::currentTestFailed itself, as folders does.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Bitwise CRC-32 as PNG chunks carry it, taken over a chunk's type and data: it starts from all
// ones and the result is inverted at the end.
quint32 crc32(const QByteArray& bytes) {
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        // 0u - (crc & 1u) is all ones when the bit about to be shifted out is 1 and zero
        // otherwise, so the polynomial is XORed in only then, without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG file whose header declares width × height RGBA pixels, and no readable pixels: what it
// costs to learn its size is one header's read, what decoding it would cost is its size × 4.
QByteArray pngHeader(quint32 width, quint32 height) {
    QByteArray chunk("IHDR");
    const auto be32 = [](quint32 value) {
        QByteArray bytes(4, 0);
        qToBigEndian(value, bytes.data());
        return bytes;
    };
    // The header's data: width and height in big-endian order, then five fixed bytes, 13 bytes in
    // all.
    chunk += be32(width) + be32(height) + QByteArray("\x08\x06\x00\x00\x00", 5);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    // Every chunk is its data length, its type, its data, then the CRC of type and data; the
    // length counts the data only, hence 13 and not 17.
    png += be32(13) + chunk + be32(crc32(chunk));
    // Pixel data that is no deflate stream: the header reads, the pixels do not.
    const QByteArray data("IDAT\xde\xad\xbe\xef", 8);
    png += be32(4) + data + be32(crc32(data));
    const QByteArray end("IEND");
    // The end chunk carries no data, so its length is zero.
    png += be32(0) + end + be32(crc32(end));
    return png;
}

void transparentPicture(const QString& path, QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QVERIFY(image.save(path));
}

// Each problem as "Kind! file" (blocking) or "Kind? file", the file its first value.
QStringList summary(const QList<SkinProblem>& problems) {
    // Indexed by problem.kind, so these names must stay in the order of SkinProblem's kinds.
    static const char* const kinds[] = {
        "NotASkin",    "Missing",        "NotRead",       "TooLarge",   "NotAPicture",
        "EmptyAtSize", "NotTheDotsSize", "NoOpaquePixel", "NoCalendar", "DoubleNotTwice",
        "IniNotRead",  "IniTooLarge",    "IniNotText",    "IniTooLong", "NotAFolderEntry"};
    QStringList lines;
    // values.value(0) gives an empty string for a problem without values instead of reading past
    // the list.
    for (const SkinProblem& problem : problems)
        lines << QStringLiteral("%1%2 %3").arg(QLatin1String(kinds[problem.kind]),
                                               problem.blocking ? "!" : "?",
                                               problem.values.value(0));
    return lines;
}
} // namespace

class TestSkinCheck : public QObject {
    Q_OBJECT
private slots:
    void folders_data();
    void folders();
    void texts_data();
    void texts();
    void giantPictureIsNotDecoded();
    void shippedSkinsAreUsable_data();
    void shippedSkinsAreUsable();
    void baseNamesNothing();
    void iniValues_data();
    void iniValues();
};

void TestSkinCheck::folders_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<TestSkinOptions>("options");
    QTest::addColumn<QStringList>("expected");

    // A row with none leaves the written skin as it is, so its options alone decide what is wrong.
    const Setup none = [](const QString&) {};
    const TestSkinOptions plain;
    TestSkinOptions sharp;
    sharp.withDouble = true;
    TestSkinOptions noCal;
    noCal.withCal = false;
    TestSkinOptions noHands;
    noHands.withHands = false;
    TestSkinOptions tinyFace;
    tinyFace.face = QSize(3, 3);

    QTest::newRow("a good skin") << none << plain << QStringList();
    QTest::newRow("a good skin with its @2x pictures") << none << sharp << QStringList();
    // Only the calendar page may be left out: its problem ends in ?, so it does not block the
    // skin.
    QTest::newRow("without a calendar page, still usable")
        << none << noCal << QStringList{"NoCalendar? skin_cal.png"};
    QTest::newRow("no face") << Setup([](const QString& f) { QFile::remove(pictureIn(f, ".png")); })
                             << plain << QStringList{"Missing! skin.png"};
    QTest::newRow("no hands") << none << noHands
                              << QStringList{"Missing! skin_h.png", "Missing! skin_m.png",
                                             "Missing! skin_s.png"};
    QTest::newRow("no dot") << Setup([](const QString& f) {
        QFile::remove(pictureIn(f, "_dot.png"));
    }) << plain << QStringList{"Missing! skin_dot.png"};
    QTest::newRow("a face that is no picture")
        << Setup([](const QString& f) { writeFile(pictureIn(f, ".png"), "not a picture"); })
        << plain << QStringList{"NotAPicture! skin.png"};
    // Only the header of this file can be read, so TooLarge must come from the declared size
    // alone, before any pixel is decoded.
    QTest::newRow("a face of 20000 x 20000 pixels")
        << Setup([](const QString& f) { writeFile(pictureIn(f, ".png"), pngHeader(20000, 20000)); })
        << plain << QStringList{"TooLarge! skin.png"};
    QTest::newRow("a picture whose header is cut short") << Setup([](const QString& f) {
        // Twenty bytes keep the 8-byte signature, the 4-byte length, the 4-byte chunk type and the
        // 4-byte width; the height is cut off, so not even the header can be read.
        writeFile(pictureIn(f, "_m.png"), pngHeader(100, 100).left(20));
    }) << plain << QStringList{"NotAPicture! skin_m.png"};
    // The header is whole, but the pixel data is no deflate stream; only reading the pixels finds
    // this, so folders drops this line for the Headers depth.
    QTest::newRow("a picture with a header and no pixels")
        << Setup([](const QString& f) { writeFile(pictureIn(f, "_s.png"), pngHeader(100, 100)); })
        << plain << QStringList{"NotAPicture! skin_s.png"};
    // At quarter size, 3×3 becomes 0×0 because the division truncates, just as 130 / 4 gives 32 in
    // the size-code test.
    QTest::newRow("a face too small for a quarter")
        << none << tinyFace << QStringList{"EmptyAtSize! skin.png"};
    // The hand is stretched to 120×100 so that it no longer matches the dot, whose centre the
    // hands turn about.
    QTest::newRow("an hour hand larger than the dot") << Setup([](const QString& f) {
        QImage hand(pictureIn(f, "_h.png"));
        QVERIFY(hand.scaled(120, 100).save(pictureIn(f, "_h.png")));
    }) << plain << QStringList{"NotTheDotsSize! skin_h.png"};
    QTest::newRow("a minute hand without an opaque pixel") << Setup([](const QString& f) {
        transparentPicture(pictureIn(f, "_m.png"), {100, 100});
    }) << plain << QStringList{"NoOpaquePixel! skin_m.png"};
    QTest::newRow("a face without an opaque pixel") << Setup([](const QString& f) {
        transparentPicture(pictureIn(f, ".png"), {100, 100});
    }) << plain << QStringList{"NoOpaquePixel! skin.png"};
    // Unlike the face and the hands, a dot without an opaque pixel is accepted and reports
    // nothing.
    QTest::newRow("a transparent dot is a skin without a cap") << Setup([](const QString& f) {
        transparentPicture(pictureIn(f, "_dot.png"), {100, 100});
    }) << plain << QStringList();
    // At 199×200 the @2x face is no longer twice the natural face; problems with @2x pictures end
    // in ? because the skin works without them.
    QTest::newRow("an @2x face not twice the size") << Setup([](const QString& f) {
        QImage sharp(pictureIn(f, "@2x.png"));
        QVERIFY(sharp.scaled(199, 200).save(pictureIn(f, "@2x.png")));
    }) << sharp << QStringList{"DoubleNotTwice? skin@2x.png"};
    QTest::newRow("an @2x hand that is no picture")
        << Setup([](const QString& f) { writeFile(pictureIn(f, "_h@2x.png"), "junk"); }) << sharp
        << QStringList{"NotAPicture? skin_h@2x.png"};
    // The face is removed first so the link can take its name; a link to itself cannot be opened,
    // which is reported as NotRead, not Missing.
    QTest::newRow("a face that links to itself") << Setup([](const QString& f) {
        QFile::remove(pictureIn(f, ".png"));
        QVERIFY(QFile::link(pictureIn(f, ".png"), pictureIn(f, ".png")));
    }) << plain << QStringList{"NotRead! skin.png"};
    // A folder anyone may write to makes every picture in it NotRead; the calendar's line still
    // ends in ?, and folders sets the mode back after the check.
    QTest::newRow("a folder any user may change")
        << Setup([](const QString& f) { QVERIFY(::chmod(QFile::encodeName(f), 0777) == 0); })
        << plain
        << QStringList{"NotRead! skin.png",   "NotRead? skin_cal.png", "NotRead! skin_h.png",
                       "NotRead! skin_m.png", "NotRead! skin_s.png",   "NotRead! skin_dot.png"};
    // The byte after "Caf" does not begin a valid UTF-8 sequence here, so the file is reported as
    // not read.
    QTest::newRow("skin.ini not in UTF-8") << Setup([](const QString& f) {
        writeFile(QDir(f).filePath("skin.ini"), "[skin]\nname=Caf\xe9\nauthor=Ann\n");
    }) << plain << QStringList{"IniNotRead? skin.ini"};
    QTest::newRow("skin.ini with an escape sequence in the name") << Setup([](const QString& f) {
        // "\\x1b" writes a backslash followed by the letters x1b, not the control byte; the ini
        // reader's unescaping turns them into the control character that IniNotText reports.
        writeFile(QDir(f).filePath("skin.ini"), "[skin]\nname=A\\x1b[31mB\n");
    }) << plain << QStringList{"IniNotText? skin.ini"};
    QTest::newRow("skin.ini in UTF-16") << Setup([](const QString& f) {
        // The explicit length keeps the zero bytes, where the char-pointer constructor would stop.
        writeFile(QDir(f).filePath("skin.ini"),
                  QByteArray("\xff\xfe[\0s\0k\0i\0n\0]\0\n\0n\0a\0m\0e\0=\0x\0\n\0", 28));
    }) << plain << QStringList{"IniNotRead? skin.ini"};
    // A megabyte in one value is reported for the file's size, IniTooLarge, and not also for the
    // name's length.
    QTest::newRow("skin.ini of a megabyte") << Setup([](const QString& f) {
        writeFile(QDir(f).filePath("skin.ini"),
                  "[skin]\nname=" + QByteArray(1024 * 1024, 'x') + "\n");
    }) << plain << QStringList{"IniTooLarge? skin.ini"};
    QTest::newRow("skin.ini with a long name") << Setup([](const QString& f) {
        // 300 characters without a closing newline: the file is small and readable, so only the
        // name's length is reported.
        writeFile(QDir(f).filePath("skin.ini"), "[skin]\nname=" + QByteArray(300, 'n'));
    }) << plain << QStringList{"IniTooLong? skin.ini"};
    // A folder named skin.ini exists, but it cannot be read as a file.
    QTest::newRow("skin.ini that is a folder")
        << Setup([](const QString& f) { QVERIFY(QDir(f).mkdir("skin.ini")); }) << plain
        << QStringList{"IniNotRead? skin.ini"};
}

void TestSkinCheck::folders() {
    QFETCH(Setup, setup);
    QFETCH(TestSkinOptions, options);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("mine"));
    // writeTestSkin takes the base path folder/skin and names each picture from it, which is the
    // layout pictureIn expects.
    writeTestSkin(QDir(folder).filePath(QStringLiteral("skin")), options);
    setup(folder);
    // A failing QVERIFY inside setup left only the lambda; stopping here avoids checking a
    // half-prepared skin.
    if (QTest::currentTestFailed())
        return;
    // At this depth every picture's pixels are decoded.
    const QList<SkinProblem> problems = checkSkin(skinFilesAt(folder), SkinCheckDepth::Pictures);
    QCOMPARE(summary(problems), expected);
    // The headers alone find the same, less what only the pixels tell.
    QStringList fromHeaders;
    // Two findings need pixels: NoOpaquePixel, and the skin_s row whose header can be read but
    // whose pixel data cannot.
    for (const QString& line : expected)
        if (!line.startsWith(QLatin1String("NoOpaquePixel")) &&
            line != QLatin1String("NotAPicture! skin_s.png"))
            fromHeaders << line;
    QCOMPARE(summary(checkSkin(skinFilesAt(folder), SkinCheckDepth::Headers)), fromHeaders);
    // Gives the folder an owner-only mode again after the row that opened it to everyone; for the
    // other rows this changes nothing that matters.
    QVERIFY(::chmod(QFile::encodeName(folder), 0700) == 0);
}

void TestSkinCheck::texts_data() {
    QTest::addColumn<SkinProblem>("problem");
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("text");
    // values hold the file name first, then the sizes that the text quotes.
    const SkinProblem tooLarge{
        SkinProblem::TooLarge, true, {"skin.png", "20000×20000", "4096×4096"}};
    QTest::newRow("too large, English")
        << tooLarge << Language::English
        << "skin.png: 20000×20000 pixels, more than 4096×4096: not read";
    // The Chinese texts use full-width colons and commas.
    QTest::newRow("too large, simplified")
        << tooLarge << Language::Simplified << "skin.png：20000×20000 像素，大于 4096×4096：不读取";
    const SkinProblem hand{SkinProblem::NotTheDotsSize, true, {"skin_h.png", "120×100", "100×100"}};
    QTest::newRow("hand size, traditional")
        << hand << Language::Traditional
        << "skin_h.png：120×100 像素，與中心點圖片的 100×100 不同：錶針繞中心點圖片的中心轉動";
    // The file name must be put in only once: chained QString::arg calls would treat the %2 inside
    // it as the marker for the next value.
    QTest::newRow("a %2 in a file name stays")
        << SkinProblem{SkinProblem::NotRead, true, {"50%2.png", "why"}} << Language::English
        << "50%2.png: not read: why";
}

void TestSkinCheck::texts() {
    QFETCH(SkinProblem, problem);
    QFETCH(Language, language);
    QFETCH(QString, text);
    QCOMPARE(skinProblemText(problem, language), text);
}

// The loader's own limit holds the picture out: reading it takes no more than its header, so
// the check of a giant picture is as quick as that of a small one, and says its size.
void TestSkinCheck::giantPictureIsNotDecoded() {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("giant"));
    writeTestSkin(QDir(folder).filePath(QStringLiteral("skin")));
    // Only the calendar page is replaced, so the one expected problem is about it.
    writeFile(pictureIn(folder, "_cal.png"), pngHeader(20000, 20000));
    const QList<SkinProblem> problems = checkSkin(skinFilesAt(folder), SkinCheckDepth::Pictures);
    QCOMPARE(problems.size(), 1);
    QCOMPARE(skinProblemText(problems[0], Language::English),
             QStringLiteral("skin_cal.png: 20000×20000 pixels, more than 4096×4096: not read"));
    // A calendar page is not needed: the skin still works in clock mode.
    QVERIFY(!anyBlocking(problems));
    // The loader itself also refuses the picture and returns a null image instead of decoding it.
    QVERIFY(readSkinPicture(pictureIn(folder, "_cal.png")).isNull());
}

void TestSkinCheck::shippedSkinsAreUsable_data() {
    QTest::addColumn<QString>("base");
    // One row per shipped skin, each a base path relative to ZORVI_RUNDIR.
    for (const char* name : {"flower", "diner", "modern", "square", "color", "skeleton"})
        QTest::newRow(name) << QStringLiteral("skin/%1").arg(QLatin1String(name));
}

// The shipped skins are base paths, not folders, and have no skin.ini; at every size the
// menu offers they have every picture with its @2x picture, and hands that show.
void TestSkinCheck::shippedSkinsAreUsable() {
    QFETCH(QString, base);
    const SkinFiles files = skinFilesAt(QDir(ZORVI_RUNDIR).filePath(base));
    QVERIFY(files.ini.isEmpty());
    // Any problem at all fails the row, even a non-blocking one ending in ?, because the list must
    // be empty.
    QCOMPARE(summary(checkSkin(files, SkinCheckDepth::Pictures)), QStringList());
}

void TestSkinCheck::baseNamesNothing() {
    QTemporaryDir dir;
    // The base path names neither a file nor a folder; the expected result is a single blocking
    // NotASkin that carries the whole path, not one Missing line per picture.
    const QList<SkinProblem> problems =
        checkSkin(skinFilesAt(dir.filePath("nothing")), SkinCheckDepth::Pictures);
    QCOMPARE(summary(problems), QStringList{"NotASkin! " + dir.filePath("nothing")});
}

void TestSkinCheck::iniValues_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QStringList>("names"); // simplified, traditional, English
    QTest::addColumn<QString>("author");

    QTest::newRow("a name in each language")
        << QByteArray("[skin]\nname=Meadow\nname[zh_CN]=草地\nname[zh_TW]=草場\nauthor=Ann\n")
        << QStringList{"草地", "草場", "Meadow"} << "Ann";
    QTest::newRow("only the plain name")
        << QByteArray("[skin]\nname=Meadow\n") << QStringList{"Meadow", "Meadow", "Meadow"} << "";
    // A null QByteArray makes iniValues write no file at all, unlike an empty array.
    QTest::newRow("no file: the folder's name")
        << QByteArray() << QStringList{"mine", "mine", "mine"} << "";
    QTest::newRow("a comma stays in the name")
        << QByteArray("[skin]\nname=Night, day\n")
        << QStringList{"Night, day", "Night, day", "Night, day"} << "";
    // One value in another encoding discards the whole file: even the valid author is lost.
    QTest::newRow("a name in another encoding: the folder's name")
        << QByteArray("[skin]\nname=Tea\nname[zh_CN]=\xb2\xe8\nauthor=Ann\n")
        << QStringList{"mine", "mine", "mine"} << "";
    // Here only the name is dropped, and the author from the same file is kept, unlike in the
    // encoding row.
    QTest::newRow("a control character is no text")
        << QByteArray("[skin]\nname=A\\x1b[31mB\nauthor=Bo\n")
        << QStringList{"mine", "mine", "mine"} << "Bo";
    // 45 characters are cut to 39 plus the ellipsis, 40 in all, in every language.
    QTest::newRow("a long name is cut, ending in an ellipsis")
        << QByteArray("[skin]\nname=" + QByteArray(45, 'a') + "\n")
        << QStringList(3, QString(39, 'a') + QChar(0x2026)) << "";
    // Keys outside the [skin] group are not read.
    QTest::newRow("no [skin] group")
        << QByteArray("name=Loose\n") << QStringList{"mine", "mine", "mine"} << "";
}

void TestSkinCheck::iniValues() {
    QFETCH(QByteArray, ini);
    QFETCH(QStringList, names);
    QFETCH(QString, author);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("skin.ini"));
    // Null, not empty, means no file, so readSkinIni is given a path that does not exist.
    if (!ini.isNull())
        writeFile(path, ini);
    const SkinIni read = readSkinIni(path);
    // The third argument is the folder name, which is used whenever the file gives no usable name.
    QCOMPARE(skinShownName(read, Language::Simplified, "mine"), names[0]);
    QCOMPARE(skinShownName(read, Language::Traditional, "mine"), names[1]);
    QCOMPARE(skinShownName(read, Language::English, "mine"), names[2]);
    QCOMPARE(read.author, author);
}

QTEST_MAIN(TestSkinCheck)
#include "tst_skincheck.moc"
