#pragma once

#include <QByteArray>

// Lets a program that reads a FIFO go on: sends it one line once a reader waits, and at the
// latest at the end of the scope, so that a waiting program never outlives a failed test.
// Asking again after the line went is no error: QTRY_VERIFY asks more than once, and by then
// the reader may be gone.
class FifoLine {
public:
    explicit FifoLine(const QByteArray& fifo) : m_fifo(fifo) {}
    ~FifoLine() { send(); }
    FifoLine(const FifoLine&) = delete;
    FifoLine& operator=(const FifoLine&) = delete;
    bool send();

private:
    QByteArray m_fifo;
    bool m_sent = false;
};
