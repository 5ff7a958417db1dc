#include "tools/vr08-import/module/ModuleFailure.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <new>
#include <string_view>

#include "platform/HResultException.h"
#include "tools/vr08-import/module/LoadedModule.h"

namespace ReferenceHost {
namespace {

// Every byte of the file becomes one wide character (four bytes on Linux, two
// on Windows), and each line keeps a string of its own: measured, the module
// holds about 4.4 times a field file's size on Linux.
constexpr double kMemoryPerFileByte = static_cast<double>(sizeof(wchar_t)) + 0.4;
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

std::string OutOfMemoryReason(std::optional<std::uintmax_t> fileSize, std::uintmax_t longestLine) {
    const std::string factor = Figure(kMemoryPerFileByte);
    if (!fileSize)
        return "not enough memory: the module holds a whole file in memory, about " + factor +
               " times its size, and more for long lines";
    const double forFile = static_cast<double>(*fileSize) * kMemoryPerFileByte;
    const double forLine = static_cast<double>(longestLine) * kMemoryPerLineByte;
    std::string reason = "not enough memory: the module needs about " +
                         SizeText(forFile + forLine) + " for this file of " +
                         SizeText(static_cast<double>(*fileSize)) + " (" + factor +
                         " times its size";
    // A line long enough to count: one of a file whose lines end in CR alone.
    if (forLine * 10 >= forFile)
        reason += ", and " + Figure(kMemoryPerLineByte) + " times its longest line, of " +
                  SizeText(static_cast<double>(longestLine));
    return reason + ")";
}

bool IsMsvcOutOfMemory(const char* text) { return text == kMsvcBadAlloc; }

std::string DescribeModuleFailure(std::optional<std::uintmax_t> fileSize,
                                  std::uintmax_t longestLine) {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return OutOfMemoryReason(fileSize, longestLine);
    } catch (const Platform::HResultException& failure) {
        if (failure.Status() == Platform::kOutOfMemory)
            return OutOfMemoryReason(fileSize, longestLine);
        char status[16];
        (void)std::snprintf(status, sizeof status, "0x%08X",
                            static_cast<unsigned>(failure.Status()));
        return std::string("the module failed with status ") + status;
    } catch (const ModuleError& failure) {
        // A Windows module's failure, as an MSVC C++ exception (CallModule).
        if (failure.OutOfMemory()) return OutOfMemoryReason(fileSize, longestLine);
        return failure.what();
    } catch (const std::exception& failure) {
        return std::string("the module failed: ") + failure.what();
    } catch (...) {
        return "the module raised an exception";
    }
}

}  // namespace ReferenceHost
