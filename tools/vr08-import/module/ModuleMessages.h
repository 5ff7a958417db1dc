#pragma once
// The module's messages are Russian, as its host shows them. They stay as the
// module sent them, and an English gloss after them says what each means for
// the file at hand.

#include <optional>
#include <string>
#include <string_view>

namespace ReferenceHost {

// `message` as sent, then in brackets its gloss and the program's own reason
// (`reason`: why the file does not open for the program either, if known).
// `noRecord` is why no line of the file is a record, where the program can
// tell it from the file's bytes; else a file in another code page is asked
// about.
std::string Glossed(std::string message, const std::optional<std::string>& reason,
                    const std::optional<std::string>& noRecord = std::nullopt);

// Whether `message` is the module's "no line of the file is a record".
bool SaysNoRecord(std::string_view message);

// Why a file the module sent `message` of was not imported, in a word, for
// the run's total: "unreadable", "no records", or "error".
std::string_view WhyNotImported(std::string_view message);

}  // namespace ReferenceHost
