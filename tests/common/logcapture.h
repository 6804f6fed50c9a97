#pragma once

#include <QByteArray>
#include <QStringList>

// Collects what is printed on standard output while it lives; "[log]" lines only.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    QStringList lines();

private:
    int m_pipe[2] = {-1, -1};
    int m_savedStdout = -1;
    QByteArray m_text;
    bool m_open = true;
    void finish();
};
