#pragma once

// Diagnostic lines on standard output: "[log]" + text + "\r\n".
void zlog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// An internal check that failed: prints "[assert failed:FILE@LINE]CONDITION\r\n" and ends
// the process with exit status 255.
[[noreturn]] void zcheckFailed(const char* file, int line, const char* condition);

#define ZCHECK(condition)                                                                          \
    do {                                                                                           \
        if (!(condition))                                                                          \
            zcheckFailed(__FILE__, __LINE__, #condition);                                          \
    } while (0)
