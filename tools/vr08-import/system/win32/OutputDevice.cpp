#include "tools/vr08-import/system/OutputDevice.h"

#include <algorithm>

#include <windows.h>

#include "platform/Utf8.h"
#include "platform/win32/SystemMessage.h"
#include "tools/vr08-import/system/win32/FileHandle.h"
#include "tools/vr08-import/system/win32/LongPath.h"

namespace ReferenceHost {
namespace {

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

HANDLE HandleOf(StandardStream stream) {
    return GetStdHandle(stream == StandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

// Bytes as they are, for a file or a pipe.
class FileDevice final : public OutputDevice {
public:
    // Closes `handle` at the end when it `owns` it.
    explicit FileDevice(HANDLE handle, bool owns = false) : handle_(handle), owns_(owns) {}
    ~FileDevice() override {
        std::string ignored;
        (void)FileDevice::Close(ignored);
    }
    FileDevice(const FileDevice&) = delete;
    FileDevice& operator=(const FileDevice&) = delete;

    bool Write(std::string_view text, std::string& error) override {
        while (!text.empty()) {
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size(), 1 << 30));
            DWORD written = 0;
            if (!WriteFile(handle_, text.data(), chunk, &written, nullptr)) {
                error = Platform::DescribeSystemError(GetLastError());
                return false;
            }
            text.remove_prefix(written);
        }
        return true;
    }

    bool IsTerminal() const override { return false; }

    bool Close(std::string& error) override {
        if (!owns_) return true;
        owns_ = false;
        if (CloseHandle(handle_)) return true;
        error = Platform::DescribeSystemError(GetLastError());
        return false;
    }

private:
    HANDLE handle_;
    bool owns_;
};

// A console shows UTF-16 written through its own API whatever its code page,
// and takes "\n" as a new line by itself.
class ConsoleDevice final : public OutputDevice {
public:
    // Closes `handle` at the end when it `owns` it.
    explicit ConsoleDevice(HANDLE handle, bool owns = false) : handle_(handle), owns_(owns) {}
    ~ConsoleDevice() override {
        if (owns_) CloseHandle(handle_);
    }
    ConsoleDevice(const ConsoleDevice&) = delete;
    ConsoleDevice& operator=(const ConsoleDevice&) = delete;

    bool Write(std::string_view text, std::string& error) override {
        const std::wstring wide = Platform::FromUtf8(text);
        std::wstring_view rest = wide;
        while (!rest.empty()) {
            // Old consoles refuse one large write; a pair is never parted.
            std::size_t chunk = std::min<std::size_t>(rest.size(), 8192);
            if (chunk < rest.size() && rest[chunk - 1] >= 0xD800 && rest[chunk - 1] <= 0xDBFF)
                --chunk;
            DWORD written = 0;
            if (!WriteConsoleW(handle_, rest.data(), static_cast<DWORD>(chunk), &written,
                               nullptr) ||
                written == 0) {
                error = Platform::DescribeSystemError(GetLastError());
                return false;
            }
            rest.remove_prefix(written);
        }
        return true;
    }

    bool IsTerminal() const override { return true; }

private:
    HANDLE handle_;
    bool owns_;
};

// A handle opened for writing only may not tell which file it is (Wine's do
// not); two such files are taken to be one, which costs a few writes at most.
bool MaybeSameFile(HANDLE first, HANDLE second) {
    BY_HANDLE_FILE_INFORMATION a{};
    BY_HANDLE_FILE_INFORMATION b{};
    if (!GetFileInformationByHandle(first, &a) || !GetFileInformationByHandle(second, &b))
        return true;
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
           a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
}

}  // namespace

std::unique_ptr<OutputDevice> OpenStandardDevice(StandardStream stream) {
    const HANDLE handle = HandleOf(stream);
    if (IsConsole(handle)) return std::make_unique<ConsoleDevice>(handle);
    return std::make_unique<FileDevice>(handle);
}

// Others may read it meanwhile; it may be deleted while open, which an
// interruption does.
std::unique_ptr<OutputDevice> CreateNewFile(const std::filesystem::path& path, std::string& error) {
    const HANDLE handle =
        CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = Platform::DescribeSystemError(GetLastError());
        return nullptr;
    }
    return std::make_unique<FileDevice>(handle, true);
}

// Opened with no sharing at all, which fails while any run has it open.
bool HeldByAnotherRun(const std::filesystem::path& path) {
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_SHARING_VIOLATION;
    const UniqueFile file(handle);
    return false;
}

// A name the system takes for a device (NUL, CON, \\.\pipe\name), or a
// file that opens as something else than a file on disk: Wine shows a Linux
// FIFO or device that way. Opened for no access, which does not wait.
bool LeadsToDevice(const std::filesystem::path& path) {
    if (NamesDevice(Platform::ToUtf8(path.wstring()))) return true;
    const HANDLE opened =
        CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return false;
    const UniqueFile file(opened);
    const DWORD type = GetFileType(file.Get());
    return type != FILE_TYPE_DISK && type != FILE_TYPE_UNKNOWN;
}

std::unique_ptr<OutputDevice> OpenDevice(const std::filesystem::path& path, std::string& error) {
    const HANDLE handle =
        CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = Platform::DescribeSystemError(GetLastError());
        return nullptr;
    }
    if (IsConsole(handle)) return std::make_unique<ConsoleDevice>(handle, true);
    return std::make_unique<FileDevice>(handle, true);
}

// Two pipes cannot be told apart here; keeping their order costs a few writes.
bool StandardStreamsShareDestination() {
    const HANDLE output = HandleOf(StandardStream::Output);
    const HANDLE error = HandleOf(StandardStream::Error);
    if (IsConsole(output) && IsConsole(error)) return true;
    const DWORD type = GetFileType(output);
    if (type != GetFileType(error)) return false;
    if (type == FILE_TYPE_PIPE) return true;
    return type == FILE_TYPE_DISK && MaybeSameFile(output, error);
}

int TerminalColumns() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(HandleOf(StandardStream::Error), &info)) return 0;
    return info.srWindow.Right - info.srWindow.Left + 1;
}

}  // namespace ReferenceHost
