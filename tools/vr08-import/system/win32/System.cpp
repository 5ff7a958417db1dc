/*
 * Covers what the tool needs from Windows around its main work: standard streams, line input, the
 * settings path and the thread's code page. PrepareStandardStreams has to run before output is
 * written, as it changes how the C runtime passes bytes on. UseCodePage changes the locale of the
 * calling thread alone, so it must run on the thread that relies on the code page.
 */
#include <fcntl.h>
#include <io.h>

#include <windows.h>
#include <cstdlib>
#include <iostream>

#include "platform/AnsiText.h"
#include "platform/Utf8.h"
#include "tools/vr08-import/system/System.h"
#include "tools/vr08-import/system/win32/LongPath.h"

namespace ReferenceHost {
namespace {

HANDLE HandleOf(std::FILE* stream) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
}

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

// A language whose ANSI code page is the one wanted; the thread's locale
// decides what CP_THREAD_ACP means.
LANGID LanguageOf(unsigned codePage) {
    switch (codePage) {
        case 874:
            return MAKELANGID(LANG_THAI, SUBLANG_DEFAULT);
        case 1250:
            return MAKELANGID(LANG_POLISH, SUBLANG_DEFAULT);
        case 1251:
            return MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT);
        case 1252:
            return MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
        case 1253:
            return MAKELANGID(LANG_GREEK, SUBLANG_DEFAULT);
        case 1254:
            return MAKELANGID(LANG_TURKISH, SUBLANG_DEFAULT);
        case 1255:
            return MAKELANGID(LANG_HEBREW, SUBLANG_DEFAULT);
        case 1256:
            return MAKELANGID(LANG_ARABIC, SUBLANG_ARABIC_SAUDI_ARABIA);
        case 1257:
            return MAKELANGID(LANG_LITHUANIAN, SUBLANG_DEFAULT);
        case 1258:
            return MAKELANGID(LANG_VIETNAMESE, SUBLANG_DEFAULT);
        default:
            // Zero is no language here; UseCodePage turns it into an error.
            return 0;
    }
}

}  // namespace

void PrepareStandardStreams() {
    // In text mode the runtime would write "\n" as "\r\n", changing the bytes sent to a file or
    // pipe.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // The code page belongs to the console, not to a stream, so one stream on a console is enough
    // to set it.
    if (IsConsole(HandleOf(stdout)) || IsConsole(HandleOf(stderr))) SetConsoleOutputCP(CP_UTF8);
}

bool IsTerminal(std::FILE* stream) { return IsConsole(HandleOf(stream)); }

std::wstring ToModulePath(const std::string& path) { return FilePath(path); }

std::string FromModulePath(const wchar_t* path) { return path ? Platform::ToUtf8(path) : ""; }

// An empty line gives an empty string; nullopt means that input ended or failed before any
// character came.
std::optional<std::string> ReadInputLine() {
    const HANDLE input = HandleOf(stdin);
    if (IsConsole(input)) {
        // Units are gathered as UTF-16 and converted once per line, since a surrogate pair arrives
        // as two reads and its halves cannot be converted apart.
        std::wstring line;
        wchar_t unit = 0;
        DWORD read = 0;
        while (ReadConsoleW(input, &unit, 1, &read, nullptr) && read == 1) {
            if (unit == L'\n') return Platform::ToUtf8(line);
            if (unit != L'\r') line.push_back(unit);
        }
        // Input that stops without a newline still gives its last line; the next call then reports
        // the end.
        if (line.empty()) return std::nullopt;
        return Platform::ToUtf8(line);
    }
    std::string line;
    if (!std::getline(std::cin, line)) return std::nullopt;
    // Binary or piped input may keep the "\r" of a "\r\n" ending; only one is dropped.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::optional<std::filesystem::path> DefaultSettingsPath() {
    const wchar_t* appData = _wgetenv(L"APPDATA");
    // An APPDATA that is set but empty counts as unset, or the path would become relative to the
    // current folder.
    if (!appData || !*appData) return std::nullopt;
    return std::filesystem::path(appData) / "VR08" / "vr08-import.conf";
}

const char* const kNoSettingsFolder = "APPDATA is not set";

const char* DefaultSettingsPathHelp() { return "%APPDATA%\\VR08\\vr08-import.conf"; }

bool UseCodePage(unsigned codePage, std::string& error) {
    const LANGID language = LanguageOf(codePage);
    if (!language || !SetThreadLocale(MAKELCID(language, SORT_DEFAULT))) {
        error = "the system has no locale for code page " + std::to_string(codePage);
        return false;
    }
    // Success is judged by the code page the thread now reads, not by SetThreadLocale alone. On a
    // mismatch the new locale stays set.
    const unsigned now = Platform::ThreadAnsiCodePage();
    if (now != codePage) {
        error = "the thread reads code page " + std::to_string(now) + " after choosing " +
                std::to_string(codePage);
        return false;
    }
    return true;
}

}  // namespace ReferenceHost
