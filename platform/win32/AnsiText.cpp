#include "platform/AnsiText.h"

#include <cstring>
#include <memory>
#include <new>

#include "platform/HResultException.h"
#include "platform/win32/WindowsHeaders.h"

namespace Platform {
namespace {

// Lines up to 127 bytes convert without touching the heap.
constexpr int kStackUnits = 128;

[[noreturn]] void ThrowLastError() { throw HResultException(HResultFromWin32(GetLastError())); }

}  // namespace

unsigned ThreadAnsiCodePage() {
    CPINFOEXW info{};
    return GetCPInfoExW(CP_THREAD_ACP, 0, &info) ? info.CodePage : GetACP();
}

std::optional<std::string> UnmatchedLocale() { return std::nullopt; }

AnsiDecoder::AnsiDecoder() = default;

void AnsiDecoder::Decode(const char* input, std::wstring& out) const {
    // The terminating zero goes through the conversion too, so the output
    // needs as many units as the input has bytes, terminator included.
    const int units = static_cast<int>(std::strlen(input) + 1);
    wchar_t onStack[kStackUnits];
    std::unique_ptr<wchar_t[]> onHeap;
    wchar_t* buffer = onStack;
    int capacity = kStackUnits;
    auto resize = [&](int wanted) {
        if (wanted <= capacity) return;
        try {
            onHeap = std::make_unique<wchar_t[]>(static_cast<std::size_t>(wanted));
        } catch (const std::bad_alloc&) {
            throw HResultException(kOutOfMemory);
        }
        buffer = onHeap.get();
        capacity = wanted;
    };
    resize(units);

    int written = MultiByteToWideChar(CP_THREAD_ACP, 0, input, units, buffer, capacity);
    if (written == 0) {
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) ThrowLastError();
        const int needed = MultiByteToWideChar(CP_THREAD_ACP, 0, input, units, nullptr, 0);
        resize(needed);
        written = MultiByteToWideChar(CP_THREAD_ACP, 0, input, units, buffer, capacity);
        if (written == 0) ThrowLastError();
    }
    out.assign(buffer);
}

}  // namespace Platform
