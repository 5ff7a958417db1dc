#include "platform/AnsiText.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace Platform {
namespace {

struct CodePageTable {
    unsigned codePage;
    char16_t upperHalf[128];
};

#define VR08_CODE_PAGE(number, ...) {number, {__VA_ARGS__}},
constexpr CodePageTable kCodePages[] = {
#include "platform/posix/CodePageTables.inc"
};
#undef VR08_CODE_PAGE

constexpr unsigned kFallbackCodePage = 1252;

struct LanguageCodePage {
    std::string_view language;
    // Empty for the script a plain locale name of the language stands for
    // (glibc: sr_RS is Cyrillic, uz_UZ and az_AZ are Latin).
    std::string_view script;
    unsigned codePage;
};

// The ANSI code page Windows gives each language, and where a language is
// written in more than one script, each script (sr-Latn 1250, sr-Cyrl 1251);
// a language not listed gets 1252, as the western languages do.
constexpr LanguageCodePage kLanguageCodePages[] = {
    {"ru", "", 1251},         {"uk", "", 1251},         {"be", "", 1251},         {"bg", "", 1251},
    {"sr", "", 1251},         {"sr", "latin", 1250},    {"mk", "", 1251},         {"kk", "", 1251},
    {"ky", "", 1251},         {"mn", "", 1251},         {"tt", "", 1251},         {"ba", "", 1251},
    {"sah", "", 1251},        {"tg", "", 1251},         {"cs", "", 1250},         {"pl", "", 1250},
    {"hu", "", 1250},         {"sk", "", 1250},         {"sl", "", 1250},         {"hr", "", 1250},
    {"bs", "", 1250},         {"bs", "cyrillic", 1251}, {"ro", "", 1250},         {"sq", "", 1250},
    {"tk", "", 1250},         {"el", "", 1253},         {"tr", "", 1254},         {"az", "", 1254},
    {"az", "cyrillic", 1251}, {"uz", "", 1254},         {"uz", "cyrillic", 1251}, {"he", "", 1255},
    {"yi", "", 1255},         {"ar", "", 1256},         {"fa", "", 1256},         {"ur", "", 1256},
    {"ug", "", 1256},         {"et", "", 1257},         {"lv", "", 1257},         {"lt", "", 1257},
    {"vi", "", 1258},         {"th", "", 874},
};

// The languages Windows gives 1252, which the table above leaves out.
constexpr std::string_view kWesternLanguages[] = {
    "af", "br", "ca", "co", "cy", "da", "de", "en", "es", "eu", "fi", "fil", "fo",
    "fr", "fy", "ga", "gd", "gl", "id", "is", "it", "kl", "lb", "ms", "nb",  "nl",
    "nn", "no", "oc", "pt", "rm", "rw", "se", "sv", "sw", "tn", "wo", "xh",  "zu",
};

const char* LocaleName() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return value;
    }
    return "";
}

// glibc names the script in the modifier (sr_RS@latin, sr_RS.UTF-8@latin);
// a BCP 47 name in a script subtag (sr-Latn-RS). Empty when neither is there.
std::string_view ScriptOf(std::string_view locale) {
    if (const auto at = locale.find('@'); at != std::string_view::npos) {
        const std::string_view modifier = locale.substr(at + 1);
        return modifier.substr(0, modifier.find('.'));
    }
    const std::string_view tags = locale.substr(0, locale.find_first_of("_."));
    for (auto dash = tags.find('-'); dash != std::string_view::npos;) {
        const auto next = tags.find('-', dash + 1);
        const std::string_view tag = tags.substr(dash + 1, next - dash - 1);
        if (tag == "Latn") return "latin";
        if (tag == "Cyrl") return "cyrillic";
        dash = next;
    }
    return {};
}

unsigned CodePageOfLocale(std::string_view locale) {
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@-"));
    const std::string_view script = ScriptOf(locale);
    const LanguageCodePage* found = nullptr;
    for (const auto& entry : kLanguageCodePages) {
        if (entry.language != language) continue;
        if (entry.script == script) return entry.codePage;
        if (entry.script.empty()) found = &entry;
    }
    return found ? found->codePage : kFallbackCodePage;
}

const CodePageTable* FindTable(unsigned codePage) {
    for (const auto& table : kCodePages)
        if (table.codePage == codePage) return &table;
    return nullptr;
}

}  // namespace

unsigned ThreadAnsiCodePage() {
    if (const char* chosen = std::getenv(kCodePageVariable)) {
        const unsigned codePage = static_cast<unsigned>(std::strtoul(chosen, nullptr, 10));
        if (FindTable(codePage)) return codePage;
    }
    const unsigned codePage = CodePageOfLocale(LocaleName());
    return FindTable(codePage) ? codePage : kFallbackCodePage;
}

std::optional<std::string> UnmatchedLocale() {
    if (const char* chosen = std::getenv(kCodePageVariable)) {
        if (FindTable(static_cast<unsigned>(std::strtoul(chosen, nullptr, 10))))
            return std::nullopt;
    }
    const std::string_view locale = LocaleName();
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@-"));
    for (const auto& entry : kLanguageCodePages)
        if (entry.language == language && FindTable(entry.codePage)) return std::nullopt;
    for (const std::string_view western : kWesternLanguages)
        if (western == language) return std::nullopt;
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return std::string(variable) + '=' + value;
    }
    return std::string();
}

AnsiDecoder::AnsiDecoder() : upperHalf_(FindTable(ThreadAnsiCodePage())->upperHalf) {}

// ASCII, most of a field file, is widened run by run in a loop the compiler
// turns into vector code; only the bytes above 0x7F look at the table.
void AnsiDecoder::Decode(const char* text, std::wstring& out) const {
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text);
    const std::size_t length = std::strlen(text);
    out.resize(length);
    wchar_t* const units = out.data();
    std::size_t i = 0;
    for (;;) {
        std::size_t run = i;
        for (std::uint64_t eight = 0; length - run >= sizeof eight; run += sizeof eight) {
            std::memcpy(&eight, bytes + run, sizeof eight);
            if ((eight & kHighBits) != 0) break;
        }
        while (run < length && bytes[run] < 0x80) ++run;
        for (; i < run; ++i) units[i] = bytes[i];
        if (i == length) return;
        units[i] = upperHalf_[bytes[i] - 0x80];
        ++i;
    }
}

}  // namespace Platform
