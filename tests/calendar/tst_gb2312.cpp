/*
 * Checks that decodeGb2312 turns GB2312 bytes into the same text as the toolkit's QStringDecoder
 * for GB2312. A few fixed rows pin the exact expected strings, including empty input, a trailing
 * half character that is dropped, and a pair that the row name says the C library reads
 * differently. The other tests only compare the two decoders. They run first on chosen joins
 * between characters, then on all 65,792 one- and two-byte inputs, then on 20,000 random short
 * texts. Each comparison counts mismatches, prints only the first few, and fails if there are any.
 */
#include "calendar/gb2312.h"

#include <QStringDecoder>
#include <QTest>
#include <random>

namespace {
// The toolkit's own reading, which the clock's decoding must give for any bytes.
QString toolkitReading(const QByteArray& bytes) {
    // A new decoder for each call, so nothing from an earlier input carries into this one. This
    // matches the stateless converter under test.
    QStringDecoder decoder("GB2312");
    return decoder.decode(bytes);
}
} // namespace

class TestGb2312 : public QObject {
    Q_OBJECT

private slots:
    void knownText_data();
    void knownText();
    void sameAsToolkit_data();
    void sameAsToolkit();
    void everyByteAndPairAsToolkit();
    void mixedTextsAsToolkit();
};

void TestGb2312::knownText_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing") << QByteArray() << QString();
    QTest::newRow("festival line") << QByteArray::fromHex("b4babdda0a") << QStringLiteral("春节\n");
    QTest::newRow("ASCII and Chinese")
        << QByteArray("M5 ") + QByteArray::fromHex("c4b8c7d7bdda") << QStringLiteral("M5 母亲节");
    QTest::newRow("line cut after a first byte drops that half")
        << QByteArray::fromHex("d6d0c7efbd") << QStringLiteral("中秋");
    QTest::newRow("acute accent, read apart from the C library's apostrophe")
        << QByteArray::fromHex("a3a7") << QStringLiteral("\u00b4");
}

void TestGb2312::knownText() {
    QFETCH(QByteArray, bytes);
    QTEST(decodeGb2312(bytes), "text");
}

void TestGb2312::sameAsToolkit_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("invalid bytes before a character") << QByteArray::fromHex("ffff80bdda0a");
    QTest::newRow("first byte followed by ASCII") << QByteArray::fromHex("b441bdda");
    QTest::newRow("unassigned pair in a text") << QByteArray::fromHex("b4baa2a1bdda");
    QTest::newRow("single-shift byte at the end") << QByteArray::fromHex("b4ba8e");
    QTest::newRow("single-shift byte inside") << QByteArray::fromHex("b4ba8ebdda");
    QTest::newRow("accent inside a text") << QByteArray::fromHex("b4baa3a7bdda");
    QTest::newRow("NUL inside") << QByteArray("a\0b", 3);
    // Thirty-one copies of the two-byte pair give 62 bytes. The last hex pair adds a 63rd byte
    // that starts a character the input never finishes.
    QTest::newRow("63 bytes cut inside a character")
        << QByteArray::fromHex(QByteArray("b4ba").repeated(31) + "bd");
}

void TestGb2312::sameAsToolkit() {
    QFETCH(QByteArray, bytes);
    QCOMPARE(decodeGb2312(bytes), toolkitReading(bytes));
}

// The converters are stateless, so agreement on every one- and two-byte text carries over to
// longer ones; the cases above check the joins.
void TestGb2312::everyByteAndPairAsToolkit() {
    int differing = 0;
    // Each outer pass tests the single byte first, then all 256 two-byte texts that begin with it.
    for (int first = 0; first < 256; ++first) {
        const QByteArray single(1, char(first));
        if (decodeGb2312(single) != toolkitReading(single)) {
            ++differing;
            qWarning("differs for %s", single.toHex().constData());
        }
        for (int second = 0; second < 256; ++second) {
            const QByteArray pair = single + char(second);
            if (decodeGb2312(pair) != toolkitReading(pair)) {
                ++differing;
                // Single-byte differences are always printed, but pair differences are printed
                // only while the count is below 20, so at most 19 of them.
                if (differing < 20)
                    qWarning("differs for %s", pair.toHex().constData());
            }
        }
    }
    QCOMPARE(differing, 0);
}

// Texts of up to eight bytes drawn from the bytes where the readings part: first bytes, the
// disputed accent, single shifts, bytes that are no GB2312, ASCII, line breaks and NULs.
void TestGb2312::mixedTextsAsToolkit() {
    const QByteArray pool = QByteArray::fromHex("a1a3a7b4baf7fe8e8f80ff410a00d6d0");
    // A fixed seed means every run draws the same 20,000 texts, so a failure can be reproduced.
    std::mt19937 random(20071204);
    int differing = 0;
    for (int i = 0; i < 20000; ++i) {
        QByteArray text;
        // random() % 9 gives lengths 0 to 8, so the empty text is among the inputs. Each byte is
        // picked from the pool by index.
        for (int length = int(random() % 9); length > 0; --length)
            text += pool[int(random() % pool.size())];
        // The increment sits after &&, so differing counts only real mismatches. As in the pair
        // test, at most 19 are printed.
        if (decodeGb2312(text) != toolkitReading(text) && ++differing < 20)
            qWarning("differs for %s", text.toHex().constData());
    }
    QCOMPARE(differing, 0);
}

QTEST_APPLESS_MAIN(TestGb2312)
#include "tst_gb2312.moc"
