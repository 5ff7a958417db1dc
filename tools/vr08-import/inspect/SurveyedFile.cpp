#include "tools/vr08-import/inspect/SurveyedFile.h"

#include <cstring>
#include <new>
#include <system_error>

namespace ReferenceHost {

std::optional<TextBytesFindings> SurveyedFile::Survey(const std::filesystem::path& path) {
    Forget();
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    path_ = path;
    size_ = std::filesystem::file_size(path, error);
    if (!error) written_ = std::filesystem::last_write_time(path, error);
    if (error) return std::nullopt;
    file_.open(path, std::ios::binary);
    if (!file_) return std::nullopt;
    const TextBytesFindings found = ScanTextBytes(file_, &index_);
    surveyed_ = true;
    // Read through while the size stood, it is the file whose size was taken.
    changed_ = found.size != size_;
    return found;
}

void SurveyedFile::Forget() noexcept {
    if (file_.is_open()) file_.close();
    file_.clear();
    index_.Clear();
    surveyed_ = changed_ = false;
    path_.clear();
}

bool SurveyedFile::Changed() const {
    if (!surveyed_) return false;
    if (changed_) return true;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path_, error);
    if (error || size != size_) return true;
    const std::filesystem::file_time_type written = std::filesystem::last_write_time(path_, error);
    return error || written != written_;
}

std::optional<std::string_view> SurveyedFile::Line(std::size_t line) {
    if (!surveyed_ || line >= index_.Lines()) return std::nullopt;
    // Its size is asked before each line, its time of writing only at the
    // end (Changed): a file rewritten in place to the same size is mostly
    // caught by its LFs below.
    if (!changed_) {
        std::error_code error;
        changed_ = std::filesystem::file_size(path_, error) != size_ || error;
    }
    if (changed_) return std::nullopt;
    const std::uint64_t start = index_.Start(line);
    const auto size = static_cast<std::size_t>(index_.End(line) - start);
    try {
        line_.resize(size);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    file_.clear();
    file_.seekg(static_cast<std::streamoff>(start));
    file_.read(line_.data(), static_cast<std::streamsize>(size));
    if (static_cast<std::size_t>(file_.gcount()) != size) return std::nullopt;
    // The line's LF where the survey found it, and no other: a file changed
    // in place too quickly for its time of writing to tell is mostly caught
    // so.
    std::string_view bytes = line_;
    if (line + 1 < index_.Lines() || index_.EndsInLineFeed()) {
        if (bytes.empty() || bytes.back() != '\n') return std::nullopt;
        bytes.remove_suffix(1);
        if (!bytes.empty() && bytes.back() == '\r') bytes.remove_suffix(1);
    }
    if (std::memchr(bytes.data(), '\n', bytes.size())) return std::nullopt;
    line_.resize(bytes.size());
    return std::string_view(line_);
}

}  // namespace ReferenceHost
