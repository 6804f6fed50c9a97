#include "tests/common/fifoline.h"

#include <fcntl.h>
#include <unistd.h>

bool FifoLine::send() {
    if (m_sent)
        return true;
    // O_NONBLOCK makes open fail at once while no reader has the FIFO open, so send can be asked
    // again later.
    const int end = ::open(m_fifo.constData(), O_WRONLY | O_NONBLOCK);
    if (end < 0)
        return false;
    m_sent = ::write(end, "\n", 1) == 1;
    ::close(end);
    return m_sent;
}
