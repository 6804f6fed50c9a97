#pragma once

#include <QByteArray>
#include <QString>

// A data file the user keeps by hand in the clock's folder (holidays.txt, reminders.txt).
struct UserFileBytes {
    bool exists = false;
    // False for a file that exists but was not read: not the user's own, not a plain file,
    // or unreadable. The reason is logged, under the file's role ("holidays not read: ...").
    bool read = false;
    // The file held more than the limit: bytes end after the last whole line within it.
    bool cut = false;
    QByteArray bytes; // without a UTF-8 byte order mark
};

// Reads at most limit bytes of the file, in steps, so that a device that never ends stops
// there too. A missing file is silent.
UserFileBytes readUserFile(const QString& path, qint64 limit, const char* role);

// Log lines for the lines of a file that cannot be used, each with the file and its number;
// past a few, one line counts the rest, so that a file that is mostly wrong does not flood
// the log.
class LineSkipLog {
public:
    explicit LineSkipLog(const QString& path) : m_path(path.toUtf8()) {}
    ~LineSkipLog();
    LineSkipLog(const LineSkipLog&) = delete;
    LineSkipLog& operator=(const LineSkipLog&) = delete;

    void skip(int line, const QString& why);

private:
    static constexpr int kLoggedLineLimit = 20;
    QByteArray m_path;
    int m_count = 0;
};
