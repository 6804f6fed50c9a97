#include "../config/configtestkit.h"
#include "fuzzdir.h"
#include "fuzzexpect.h"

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

// The clock finds its skins in its working folder; the fuzzer keeps its own for its files.
class InScratchDir {
public:
    InScratchDir() : m_start(QDir::currentPath()) { QDir::setCurrent(fuzzScratchDir().path()); }
    ~InScratchDir() { QDir::setCurrent(m_start); }

private:
    QString m_start;
};

FakeMachine& machine() {
    static FakeMachine fake;
    return fake;
}

std::unique_ptr<MyClock>& theClock() {
    static std::unique_ptr<MyClock> made;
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
    theClock() = std::make_unique<MyClock>(machine().seams(fuzzScratchDir().path()));
    theClock()->loadConfig(QStringLiteral("clock.conf"));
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
    expect(MyClockProbe::volume(c) > 0, "a volume above zero");
    const QPoint home = MyClockProbe::home(c);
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
