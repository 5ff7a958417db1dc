#include "tools/vr08-import/output/OutputFile.h"

#include "platform/Config.h"
#include "tools/vr08-import/module/LoadedModule.h"
#include "tools/vr08-import/system/Interruption.h"
#include "tools/vr08-import/system/WriteAccess.h"

namespace ReferenceHost {
namespace {

// A file of the same name left by a run that was killed is not taken over;
// the next name is tried.
constexpr int kAttempts = 100;

// As the system resolves a symbolic link in the last part of a path; other
// parts stay as they are, since the file beside is made in the same folder.
constexpr int kMostLinks = 40;

// Where `path` leads when its last part is a link, followed to the end: the
// file to replace, or to make where a link leads nowhere yet.
std::filesystem::path LinkTarget(const std::filesystem::path& path) {
    std::filesystem::path target = path;
    std::error_code error;
    for (int hop = 0; hop < kMostLinks && std::filesystem::is_symlink(target, error); ++hop) {
        const std::filesystem::path next = std::filesystem::read_symlink(target, error);
        if (error) break;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

}  // namespace

std::filesystem::path OutputFile::PartialPath(const std::filesystem::path& path, int attempt) {
    std::filesystem::path partial = path;
    if (attempt > 0) {
        partial += ".";
        partial += std::to_string(attempt);
    }
    partial += ".part";
    return partial;
}

OutputFile::OutputFile(std::filesystem::path path) : path_(std::move(path)), stream_(nullptr) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path_, error);
    if (std::filesystem::is_directory(status))
        throw OutputFileError("output file " + PathText(path_) + ": is a folder");
    // A link that loops, or leads through what cannot be entered: the shell's
    // `>` would fail on it too, and replacing it would lose the link.
    if (error && status.type() != std::filesystem::file_type::not_found)
        throw OutputFileError("output file " + PathText(path_) +
                              ": cannot be written: " + error.message());
    if (LeadsToDevice(path_))
        OpenDirect();
    else
        OpenBeside();
    stream_.rdbuf(channel_.get());
}

// Nothing to put in place and nothing to remove: the device takes the
// records as they come.
void OutputFile::OpenDirect() {
    std::string reason;
    std::unique_ptr<OutputDevice> device = OpenDevice(path_, reason);
    if (!device)
        throw OutputFileError("output file " + PathText(path_) + ": cannot be written: " + reason);
    channel_ = std::make_unique<OutputChannel>(std::move(device));
}

void OutputFile::OpenBeside() {
    target_ = LinkTarget(path_);
    // Renaming over it needs only the folder's permission; the owner's word
    // on the file itself is kept, as the shell's `>` keeps it.
    if (const std::optional<std::string> why = WhyReadOnly(target_))
        throw OutputFileError("output file " + PathText(path_) + ": is read-only (" + *why +
                              "); it is left as it is");
    std::error_code error;
    const std::filesystem::file_status existing = std::filesystem::status(target_, error);
    if (std::filesystem::is_regular_file(existing)) {
        permissions_ = existing.permissions();
        existed_ = true;
    }
    std::string reason;
    std::unique_ptr<OutputDevice> device;
    for (int attempt = 0; attempt < kAttempts && !device; ++attempt) {
        partial_ = PartialPath(target_, attempt);
        device = CreateNewFile(partial_, reason);
        if (device) break;
        std::error_code ignored;
        if (!std::filesystem::exists(partial_, ignored)) break;
        // Another run writing the same file has its own; one that is no
        // one's was left by a run that was killed, and is named.
        if (!HeldByAnotherRun(partial_)) leftovers_.push_back(partial_);
    }
    if (!device)
        throw OutputFileError("output file " + PathText(path_) + ": cannot be written: " + reason);
    Interruption::RemoveOnInterruption(partial_);
    channel_ = std::make_unique<OutputChannel>(std::move(device));
}

OutputFile::~OutputFile() {
    if (!committed_) Discard();
}

void OutputFile::Discard() {
    stream_.rdbuf(nullptr);
    channel_.reset();
    committed_ = true;
    if (partial_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove(partial_, ignored);
    Interruption::KeepOnInterruption(partial_);
}

void OutputFile::Commit() {
    if (!channel_->Close()) throw OutputFileError(Failure());
    stream_.rdbuf(nullptr);
    channel_.reset();
    if (partial_.empty()) {
        committed_ = true;
        return;
    }
    std::error_code error;
    // The file replaced keeps its permissions; a new one has what the umask
    // left when it was made. Windows keeps no such bits.
    if (permissions_ && !VR08_WINDOWS) std::filesystem::permissions(partial_, *permissions_, error);
    if (!error) std::filesystem::rename(partial_, target_, error);
    if (error)
        throw OutputFileError("output file " + PathText(path_) +
                              ": cannot be written: " + error.message());
    committed_ = true;
    Interruption::KeepOnInterruption(partial_);
}

std::string OutputFile::Failure() const {
    return "output file " + PathText(path_) +
           ": cannot be written: " + (channel_ ? channel_->Failure() : std::string());
}

}  // namespace ReferenceHost
