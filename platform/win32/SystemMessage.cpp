/*
 * Fetches and trims the system's wide text for an error number, then fills its inserts and
 * converts it to UTF-8.
 */
#include "platform/win32/SystemMessage.h"

#include "platform/Utf8.h"
#include "platform/win32/WindowsHeaders.h"

namespace Platform {

std::wstring SystemMessage(unsigned long code) {
    wchar_t* text = nullptr;
    // IGNORE_INSERTS keeps "%1" in the text, as no arguments are passed; DescribeSystemError fills
    // it.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = length ? std::wstring(text, length) : std::wstring();
    // The text is copied by now; after a failure the pointer is still null, which LocalFree
    // accepts.
    LocalFree(text);
    while (!message.empty() &&
           (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
        message.pop_back();
    return message;
}

std::string DescribeSystemError(unsigned long code, std::wstring_view insert) {
    std::wstring message = SystemMessage(code);
    // Searching resumes past the inserted text, so an `insert` holding "%1" itself cannot loop
    // forever.
    for (std::size_t at = message.find(L"%1"); at != std::wstring::npos;
         at = message.find(L"%1", at + insert.size()))
        message.replace(at, 2, insert);
    return "error " + std::to_string(code) + (message.empty() ? "" : ": " + ToUtf8(message));
}

}  // namespace Platform
