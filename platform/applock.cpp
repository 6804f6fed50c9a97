/*
 * AppLock is one process-wide recursive mutex, so a thread may nest locks freely.
 */
#include "platform/applock.h"

#include <QRecursiveMutex>

namespace {
QRecursiveMutex& appMutex() {
    static QRecursiveMutex mutex;
    return mutex;
}
} // namespace

void AppLock::lock() {
    appMutex().lock();
}

void AppLock::unlock() {
    appMutex().unlock();
}
