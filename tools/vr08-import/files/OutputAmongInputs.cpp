/*
 * Finds the input that an output path would overwrite. An output that has an identity is compared
 * by it, which sees through links; otherwise the normalised absolute paths are compared.
 */
#include "tools/vr08-import/files/OutputAmongInputs.h"

#include <algorithm>
#include <filesystem>

#include "tools/vr08-import/system/FileIdentity.h"

namespace ReferenceHost {
namespace {

// The path as the program holds it, absolute and without "." or "..".
std::filesystem::path Spelled(const std::string& path) {
    // A char8_t string is read as UTF-8 on Windows too, where plain char would go through the code
    // page.
    const std::filesystem::path given(std::u8string(path.begin(), path.end()));
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(given, error);
    // Works on the text alone and follows no link: "a/../b" becomes "b".
    return (error ? given : absolute).lexically_normal();
}

}  // namespace

bool NamesSameFile(const std::string& output, const std::string& path) {
    if (const std::optional<FileIdentity> written = IdentityOf(output))
        return IdentityOf(path) == written;
    return SameSpelling(Spelled(path), Spelled(output));
}

std::optional<std::string> InputNamedBy(const std::string& output,
                                        const std::vector<std::string>& inputs) {
    const auto named = std::find_if(inputs.begin(), inputs.end(), [&](const std::string& input) {
        return NamesSameFile(output, input);
    });
    if (named == inputs.end()) return std::nullopt;
    return *named;
}

}  // namespace ReferenceHost
