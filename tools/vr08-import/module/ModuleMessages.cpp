/*
 * Puts an English explanation in brackets after the module's Russian messages and sorts them into
 * short reasons. Messages are told apart by exact comparison with the texts below, so one that
 * differs in a single byte counts as unknown.
 */
#include "tools/vr08-import/module/ModuleMessages.h"

#include "platform/AnsiText.h"

namespace ReferenceHost {
namespace {

// The module's texts, as its string table holds them.
constexpr std::string_view kCannotOpen = "Ошибка при открытии файла";
constexpr std::string_view kUnknownFormat = "Неизвестный формат файла";
constexpr std::string_view kOutOfRange = "Позиция должна быть числом в интервале от 1 до 39";

}  // namespace

// `noRecord` is used only for the unknown format, and `reason` only when the file cannot be opened
// or the message is not one of the three.
std::string Glossed(std::string message, const std::optional<std::string>& reason,
                    const std::optional<std::string>& noRecord) {
    std::string gloss;
    if (message == kCannotOpen) {
        gloss = "cannot open the file";
        if (reason) gloss += ": " + *reason;
    } else if (message == kUnknownFormat && noRecord) {
        gloss = "no line is a record: " + *noRecord;
    } else if (message == kUnknownFormat) {
        // The usual cause: a file in another encoding, whose lines then read
        // as no record at all.
        gloss = "no line is a record; is the file in code page " +
                std::to_string(Platform::ThreadAnsiCodePage()) + "?";
    } else if (message == kOutOfRange) {
        gloss = "the position must be a whole number from 1 to 39";
    } else if (reason) {
        gloss = *reason;
    }
    // An unknown message without a reason goes back unchanged.
    if (!gloss.empty()) message += " (" + gloss + ')';
    return message;
}

bool SaysNoRecord(std::string_view message) { return message == kUnknownFormat; }

// The views point at string literals, so they outlast `message`.
std::string_view WhyNotImported(std::string_view message) {
    if (message == kCannotOpen) return "unreadable";
    if (message == kUnknownFormat) return "no records";
    return "error";
}

}  // namespace ReferenceHost
