#pragma once

#include <windows.h>

#include <utility>

namespace pomvane {

// Owns a global memory block until ownership passes on (to the clipboard, say).
class UniqueGlobal {
public:
    explicit UniqueGlobal(HGLOBAL handle) : handle_(handle) {}
    ~UniqueGlobal() {
        if (handle_) GlobalFree(handle_);
    }
    UniqueGlobal(const UniqueGlobal&) = delete;
    UniqueGlobal& operator=(const UniqueGlobal&) = delete;
    HGLOBAL Get() const { return handle_; }
    HGLOBAL Release() { return std::exchange(handle_, nullptr); }

private:
    HGLOBAL handle_;
};

// Keeps a global block locked for one scope.
class GlobalLockGuard {
public:
    explicit GlobalLockGuard(HGLOBAL handle) : handle_(handle), data_(GlobalLock(handle)) {}
    ~GlobalLockGuard() {
        if (data_) GlobalUnlock(handle_);
    }
    GlobalLockGuard(const GlobalLockGuard&) = delete;
    GlobalLockGuard& operator=(const GlobalLockGuard&) = delete;
    void* Data() const { return data_; }

private:
    HGLOBAL handle_;
    void* data_;
};

}  // namespace pomvane
