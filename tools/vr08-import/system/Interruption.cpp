#include "tools/vr08-import/system/Interruption.h"

#include <mutex>

namespace ReferenceHost {
namespace {

std::mutex& PartialLock() {
    static std::mutex lock;
    return lock;
}

std::filesystem::path& Partial() {
    static std::filesystem::path partial;
    return partial;
}

}  // namespace

void Interruption::RemoveOnInterruption(std::filesystem::path partial) {
    const std::lock_guard<std::mutex> hold(PartialLock());
    Partial() = std::move(partial);
}

void Interruption::Happened() {
    {
        const std::lock_guard<std::mutex> hold(PartialLock());
        std::error_code ignored;
        if (!Partial().empty()) std::filesystem::remove(Partial(), ignored);
    }
    lastWords_();
    EndProcess(status_);
}

}  // namespace ReferenceHost
