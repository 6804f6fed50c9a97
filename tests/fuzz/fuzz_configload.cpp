#include "../config/configtestkit.h"
#include "fuzzdir.h"
#include "fuzzexpect.h"
#include "tests/common/clockprobe.h"
#include "tests/common/testclock.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

// The input is a settings file. One clock, made once, loads each input, saves, loads what it
// saved and saves again: whatever the file held, the clock keeps a face and sane settings,
// and what it saves is read back to the very same record.
namespace {
bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// The clock's machine and folder, in the scratch folder so that saving never waits for a disk.
TestClock& fixture() {
    static TestClock fake(TestSkinOptions(),
                          fuzzScratchDir().path() + QStringLiteral("/clock-XXXXXX"));
    return fake;
}

// The clock finds its skins in its working folder.
class InScratchDir {
public:
    InScratchDir() : m_start(QDir::currentPath()) { QDir::setCurrent(fixture().path()); }
    ~InScratchDir() { QDir::setCurrent(m_start); }

private:
    QString m_start;
};

MyClock*& theClock() {
    static MyClock* made = nullptr;
    return made;
}

void checkSaved(const QByteArray& saved) {
    expect(saved.size() == kConfigRecordSize, "a saved file holds one whole record");
    const ConfigRecord record = decodeConfigRecord(saved);
    expect(!record.skin.isEmpty(), "a saved skin");
    expect(record.volume > 0, "a saved volume above zero");
    for (qint32 flag : {record.chime, record.calMode, record.sticky, record.monthPage,
                        record.autoHide, record.plainMask})
        expect(flag == 0 || flag == 1, "saved switches are 0 or 1");
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_configload";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    // Every load prints a few "[log]" lines; the fuzzer reports on standard error.
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    close(null);

    InScratchDir here;
    writeTestSkins();
    fixture().now = 1700000000;
    ClockOptions options;
    options.settingsFile = QStringLiteral("clock.conf");
    theClock() = &fixture().make(options);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    InScratchDir here;
    MyClock& c = *theClock();
    const QString path = QStringLiteral("clock.conf");
    expect(writeBytes(path, input), "the input file is written");

    c.loadConfig(path);
    if (input.size() >= kConfigTextSize)
        expect(MyClockProbe::hasFace(c), "a face after loading");
    const ConfigRecord held = MyClockProbe::settings(c);
    expect(held.volume > 0, "a volume above zero");
    const QPoint home(held.homeX, held.homeY);
    expect(home.x() >= -32768 && home.x() <= 32767 && home.y() >= -32768 && home.y() <= 32767,
           "the home position in 16-bit coordinates");

    c.saveConfig();
    QFile first(path);
    expect(first.open(QIODevice::ReadOnly), "the saved file is there");
    const QByteArray saved = first.readAll();
    first.close();
    checkSaved(saved);

    c.loadConfig(path);
    c.saveConfig();
    QFile second(path);
    expect(second.open(QIODevice::ReadOnly), "the saved file is there again");
    expect(second.readAll() == saved, "what the clock saves it loads and saves unchanged");
    return 0;
}
