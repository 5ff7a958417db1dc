#include "tools/vr08-import/module/ModuleFailure.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "platform/HResultException.h"
#include "tools/vr08-import/module/LoadedModule.h"

namespace ReferenceHost {
namespace {

// Each line is a std::wstring of its own in one std::vector, as the module's
// standard library makes them (the program is built with the same one): the
// string itself, its characters on the heap unless they fit inside it, and a
// heap block's own bytes. The vector doubles as it fills; when it grows for
// the last time the old elements and the new ones are held at once.
constexpr double kLineString = sizeof(std::wstring);
// Characters a string holds inside itself, its terminator besides.
constexpr std::uintmax_t kCharactersInside = 16 / sizeof(wchar_t) - 1;
// What a heap block takes besides what was asked for, on average: glibc's
// header and rounding to 16 bytes; the Windows heap's header.
constexpr double kHeapBlock = 16;
// A line is held several times over while it is read, cut into fields each of
// which is a string of its own, wide and narrow. Measured (the peak resident
// size of vr08-import over generated field files read as one line, their
// lines ending in CR alone): 22.9 times the file's size on Linux and 14.0 on
// Windows under Wine, that is 18.5 and 11.6 times the line beyond what the
// file itself takes.
constexpr double kMemoryPerLineByte = 3.45 * static_cast<double>(sizeof(wchar_t)) + 4.7;

// What MSVC's std::bad_alloc says, and what the Windows module raises its own as.
constexpr std::string_view kMsvcBadAlloc = "bad allocation";

std::string Figure(double value) {
    char text[16];
    (void)std::snprintf(text, sizeof text, value < 10 ? "%.1f" : "%.0f", value);
    std::string figure = text;
    if (figure.size() > 2 && figure.compare(figure.size() - 2, 2, ".0") == 0)
        figure.resize(figure.size() - 2);
    return figure;
}

}  // namespace

std::string SizeText(double bytes) {
    static constexpr const char* kUnits[] = {"kB", "MB", "GB", "TB"};
    if (bytes < 1000) return Figure(std::round(bytes)) + (bytes == 1 ? " byte" : " bytes");
    std::size_t unit = 0;
    bytes /= 1000;
    while (bytes >= 999.5 && unit + 1 < std::size(kUnits)) {
        bytes /= 1000;
        ++unit;
    }
    return Figure(bytes) + ' ' + kUnits[unit];
}

double ModuleMemoryFor(const FileShape& file) {
    const std::uintmax_t grown = file.lines < 2 ? file.lines : std::bit_ceil(file.lines);
    const double strings = static_cast<double>(grown < 2 ? grown : grown + grown / 2) * kLineString;
    // The text widened; at most every line that is longer than a string holds
    // inside has a block of its own.
    const std::uintmax_t blocks = std::min(file.lines, file.text / (kCharactersInside + 1));
    const double characters = static_cast<double>(file.text) * sizeof(wchar_t) +
                              static_cast<double>(blocks) * (sizeof(wchar_t) + kHeapBlock);
    return strings + characters + static_cast<double>(file.longestLine) * kMemoryPerLineByte;
}

std::string OutOfMemoryReason(const std::optional<FileShape>& file) {
    if (!file)
        return "not enough memory: the module holds a whole file in memory, each line a wide "
               "string of its own, and long lines several times over";
    const double forLine = static_cast<double>(file->longestLine) * kMemoryPerLineByte;
    const double needed = ModuleMemoryFor(*file);
    const double size = static_cast<double>(std::max<std::uintmax_t>(file->size, 1));
    std::string reason = "not enough memory: the module needs about " + SizeText(needed) +
                         " for this file of " + SizeText(static_cast<double>(file->size)) + " (" +
                         Figure(needed / size) + " times its size";
    // Many short lines: what a line costs besides its text is most of it.
    const double perLine = kLineString * 1.5;
    if (static_cast<double>(file->lines) * perLine * 2 >= needed)
        reason += ", for its " + std::to_string(file->lines) + " lines, each a string of " +
                  Figure(kLineString) + " bytes besides its text";
    // A line long enough to count: one of a file whose lines end in CR alone.
    if (forLine * 10 >= needed - forLine)
        reason += ", and " + Figure(kMemoryPerLineByte) + " times its longest line, of " +
                  SizeText(static_cast<double>(file->longestLine));
    return reason + ")";
}

bool IsMsvcOutOfMemory(const char* text) { return text == kMsvcBadAlloc; }

bool IsOutOfMemoryFailure() {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return true;
    } catch (const Platform::HResultException& failure) {
        return failure.Status() == Platform::kOutOfMemory;
    } catch (const ModuleError& failure) {
        return failure.OutOfMemory();
    } catch (...) {
        return false;
    }
}

std::string DescribeModuleFailure(const std::optional<FileShape>& file) {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return OutOfMemoryReason(file);
    } catch (const Platform::HResultException& failure) {
        if (failure.Status() == Platform::kOutOfMemory) return OutOfMemoryReason(file);
        char status[16];
        (void)std::snprintf(status, sizeof status, "0x%08X",
                            static_cast<unsigned>(failure.Status()));
        return std::string("the module failed with status ") + status;
    } catch (const ModuleError& failure) {
        // A Windows module's failure, as an MSVC C++ exception (CallModule).
        if (failure.OutOfMemory()) return OutOfMemoryReason(file);
        return failure.what();
    } catch (const std::exception& failure) {
        return std::string("the module failed: ") + failure.what();
    } catch (...) {
        return "the module raised an exception";
    }
}

}  // namespace ReferenceHost
