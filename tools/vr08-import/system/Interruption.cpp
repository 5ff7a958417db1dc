/*
 * Keeps one process-wide list of paths to delete on interruption, behind a mutex because the
 * listening thread reads it while other threads may change it. Happened deletes them, runs the
 * last words and ends the process, in that order.
 */
#include "tools/vr08-import/system/Interruption.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace ReferenceHost {
namespace {

std::mutex& RemovedLock() {
    static std::mutex lock;
    return lock;
}

std::vector<std::filesystem::path>& Removed() {
    static std::vector<std::filesystem::path> removed;
    return removed;
}

}  // namespace

void Interruption::RemoveOnInterruption(const std::filesystem::path& path) {
    const std::lock_guard<std::mutex> hold(RemovedLock());
    Removed().push_back(path);
}

void Interruption::KeepOnInterruption(const std::filesystem::path& path) {
    const std::lock_guard<std::mutex> hold(RemovedLock());
    std::vector<std::filesystem::path>& removed = Removed();
    removed.erase(std::remove(removed.begin(), removed.end(), path), removed.end());
}

void Interruption::Happened(int status) {
    {
        const std::lock_guard<std::mutex> hold(RemovedLock());
        for (const std::filesystem::path& path : Removed()) {
            // Taking the error code lets the loop go on to the remaining paths when one cannot be
            // removed.
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    }
    lastWords_();
    EndProcess(status);
}

}  // namespace ReferenceHost
