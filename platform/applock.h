#pragma once

// The toolkit's global application lock, taken around drawing into the back buffer and
// around the blit. The clock starts no threads, so the lock is never contended; it stays
// so that drawing code keeps its brackets if a helper thread ever appears.
namespace AppLock {
void lock();
void unlock();
} // namespace AppLock

class AppLockGuard {
public:
    AppLockGuard() { AppLock::lock(); }
    ~AppLockGuard() { AppLock::unlock(); }
    AppLockGuard(const AppLockGuard&) = delete;
    AppLockGuard& operator=(const AppLockGuard&) = delete;
};
