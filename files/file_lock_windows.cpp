#include "files/file_lock.h"

#include <windows.h>

#include "files/utf8_windows.h"

// Windows replaces a file only while no one has it open without sharing its
// deletion, and a lock on the file itself would not survive its replacement:
// the lock is taken on a small hidden file of its own beside it
// (`path`.lock). Every save opens it to be deleted once the last handle of
// it closes, so that no file is left beside the player's once the saves are
// done.
//
// While the last holder's lock file is being deleted Windows refuses to open
// it again ("access denied" on a file that is still there); the next save
// waits for it to go and makes a new one.
FileLock::FileLock(const std::string& path, const GiveUp& giveUp)
{
    const std::wstring lockPath = WidePath(path + ".lock");
    // Bounded, though a loop of more than a few turns would take a save
    // finishing between every two of our own steps.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        HANDLE file = CreateFileW(lockPath.c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            const DWORD openError = GetLastError();
            const bool stillThere = GetFileAttributesW(lockPath.c_str()) != INVALID_FILE_ATTRIBUTES ||
                                    GetLastError() == ERROR_ACCESS_DENIED;
            if (openError == ERROR_ACCESS_DENIED && stillThere) {
                Sleep(1);
                continue;
            }
            return; // a folder that takes no new file: the save says why
        }
        const DWORD flags = LOCKFILE_EXCLUSIVE_LOCK | (giveUp ? LOCKFILE_FAIL_IMMEDIATELY : 0);
        for (;;) {
            OVERLAPPED whole{};
            if (LockFileEx(file, flags, 0, MAXDWORD, MAXDWORD, &whole)) {
                handle_ = reinterpret_cast<std::intptr_t>(file);
                held_ = true;
                return;
            }
            const bool busy = GetLastError() == ERROR_LOCK_VIOLATION;
            if (!busy || giveUp()) {
                gaveUp_ = busy;
                CloseHandle(file);
                return;
            }
            Sleep(LockRetryMilliseconds);
        }
    }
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
