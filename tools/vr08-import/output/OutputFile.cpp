#include "tools/vr08-import/output/OutputFile.h"

#include "tools/vr08-import/command/Interruption.h"
#include "tools/vr08-import/module/LoadedModule.h"

namespace ReferenceHost {
namespace {

// A file of the same name left by a run that was killed is not taken over;
// the next name is tried.
constexpr int kAttempts = 100;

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
    const std::string where = "output file " + PathText(path_) + ": ";
    std::error_code error;
    if (std::filesystem::is_directory(path_, error)) throw OutputFileError(where + "is a folder");
    std::string reason;
    std::unique_ptr<OutputDevice> device;
    for (int attempt = 0; attempt < kAttempts && !device; ++attempt) {
        partial_ = PartialPath(path_, attempt);
        device = CreateNewFile(partial_, reason);
        if (!device && !std::filesystem::exists(partial_, error)) break;
    }
    if (!device) throw OutputFileError(where + "cannot be written: " + reason);
    Interruption::RemoveOnInterruption(partial_);
    channel_ = std::make_unique<OutputChannel>(std::move(device));
    stream_.rdbuf(channel_.get());
}

OutputFile::~OutputFile() {
    if (committed_) return;
    Interruption::RemoveOnInterruption({});
    stream_.rdbuf(nullptr);
    channel_.reset();
    std::error_code ignored;
    std::filesystem::remove(partial_, ignored);
}

void OutputFile::Commit() {
    if (!channel_->Close()) throw OutputFileError(Failure());
    stream_.rdbuf(nullptr);
    channel_.reset();
    std::error_code error;
    std::filesystem::rename(partial_, path_, error);
    if (error)
        throw OutputFileError("output file " + PathText(path_) +
                              ": cannot be written: " + error.message());
    committed_ = true;
    Interruption::RemoveOnInterruption({});
}

std::string OutputFile::Failure() const {
    return "output file " + PathText(path_) +
           ": cannot be written: " + (channel_ ? channel_->Failure() : std::string());
}

}  // namespace ReferenceHost
