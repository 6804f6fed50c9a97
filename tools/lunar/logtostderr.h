#pragma once

#include <cstdio>
#include <unistd.h>

// Runs work with standard output sent to standard error, so that the log lines of the
// library's file readers stay out of the tool's own lines.
template <typename Work> auto withLogOnStderr(Work work) {
    std::fflush(stdout);
    const int savedStdout = ::dup(STDOUT_FILENO);
    if (savedStdout >= 0)
        ::dup2(STDERR_FILENO, STDOUT_FILENO);
    auto result = work();
    std::fflush(stdout);
    if (savedStdout >= 0) {
        ::dup2(savedStdout, STDOUT_FILENO);
        ::close(savedStdout);
    }
    return result;
}
