#pragma once
// The module's failures that carry a Windows status code, such as running out
// of memory while converting text or the thread's last error.

#include <cstdint>
#include <exception>

#include "platform/Types.h"

namespace Platform {

inline constexpr HRESULT kOutOfMemory = static_cast<HRESULT>(0x8007000EL);

// HRESULT_FROM_WIN32, spelled out so that both builds share it.
constexpr HRESULT HResultFromWin32(std::uint32_t error) noexcept {
    return static_cast<std::int32_t>(error) <= 0
               ? static_cast<HRESULT>(error)
               : static_cast<HRESULT>((error & 0x0000FFFFu) | 0x80070000u);
}

class HResultException : public std::exception {
public:
    explicit HResultException(HRESULT status) noexcept : status_(status) {}
    HRESULT Status() const noexcept { return status_; }
    const char* what() const noexcept override { return "VR08: operation failed with an HRESULT"; }

private:
    HRESULT status_;
};

}  // namespace Platform
