/*
 * Writes diagnostics to standard output and flushes after each line, so it appears at once even
 * when output goes to a pipe; a failed check prints only the file's base name and ends the
 * process.
 */
#include "platform/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

void zlog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::fputs("[log]", stdout);
    std::vprintf(format, args);
    std::fputs("\r\n", stdout);
    va_end(args);
    std::fflush(stdout);
}

void zcheckFailed(const char* file, int line, const char* condition) {
    const char* base = std::strrchr(file, '/');
    std::printf("[assert failed:%s@%d]%s\r\n", base ? base + 1 : file, line, condition);
    std::fflush(stdout);
    std::exit(-1);
}
