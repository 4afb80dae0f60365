#include "platform/file_lock.h"

#include <windows.h>

#include "platform/utf8_windows.h"

// Windows replaces a file only while no one has it open without sharing its
// deletion, and a lock on the file itself would not survive its replacement:
// the lock is taken on a small file of its own beside it (`path`.lock),
// which stays there for the next save.
FileLock::FileLock(const std::string& path)
{
    HANDLE file = CreateFileW(WidePath(path + ".lock").c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL | FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    OVERLAPPED whole{};
    if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) {
        CloseHandle(file);
        return;
    }
    handle_ = reinterpret_cast<std::intptr_t>(file);
    held_ = true;
}

FileLock::~FileLock()
{
    if (!held_)
        return;
    const HANDLE file = reinterpret_cast<HANDLE>(handle_);
    OVERLAPPED whole{};
    UnlockFileEx(file, 0, MAXDWORD, MAXDWORD, &whole);
    CloseHandle(file);
}
