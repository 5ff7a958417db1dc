#include <random>
#include <system_error>

#include "tools/vr08-import/module/LoadedModule.h"
#include "tools/vr08-import/module/SettingsFile.h"
#include "tools/vr08-import/system/FileLock.h"
#include "tools/vr08-import/system/Interruption.h"
#include "tools/vr08-import/system/OutputDevice.h"
#include "tools/vr08-import/system/Rename.h"
#include "tools/vr08-import/system/WholeFile.h"
#include "tools/vr08-import/system/WriteAccess.h"

// Reading and writing the settings file, apart from its text so that the
// text alone can be fuzzed.
namespace ReferenceHost {
namespace {

constexpr int kAttempts = 100;

std::string Where(const std::filesystem::path& path) {
    return "settings file " + PathText(path) + ": ";
}

// The file `path` names: a symbolic link is followed to the file it leads to
// (which need not exist yet), so that writing keeps the link.
std::filesystem::path LinkTarget(std::filesystem::path path) {
    constexpr int kMostLinks = 40;  // as the system gives up on a loop
    std::error_code error;
    for (int links = 0; links < kMostLinks && std::filesystem::is_symlink(path, error); ++links) {
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

// What `path` is, where it is no file to read or replace: a folder, a device
// or FIFO (which would be waited on), a link that cannot be followed. None
// for a file, or for nothing there yet.
std::optional<std::string> NotAFile(const std::filesystem::path& path) {
    // First: a name Windows takes for a device (NUL) reads as no file at all.
    if (LeadsToDevice(path)) return "is a device or a FIFO, not a file";
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
    if (error) return error.message();
    if (std::filesystem::is_directory(status)) return "is a folder";
    return std::nullopt;
}

// A name beside `file` that no one else can have claimed: made here, new.
std::unique_ptr<OutputDevice> CreateBeside(const std::filesystem::path& file,
                                           std::filesystem::path& made, std::string& reason) {
    std::random_device random;
    std::error_code error;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        made = file;
        made += ".new-" + std::to_string(random());
        if (std::unique_ptr<OutputDevice> device = CreateNewFile(made, reason)) return device;
        if (!std::filesystem::exists(made, error)) break;
    }
    made.clear();
    return nullptr;
}

// A file of this run's own, removed if the run is interrupted while it is.
class RemovedOnInterruption {
public:
    explicit RemovedOnInterruption(std::filesystem::path path) : path_(std::move(path)) {
        if (!path_.empty()) Interruption::RemoveOnInterruption(path_);
    }
    ~RemovedOnInterruption() {
        if (!path_.empty()) Interruption::KeepOnInterruption(path_);
    }
    RemovedOnInterruption(const RemovedOnInterruption&) = delete;
    RemovedOnInterruption& operator=(const RemovedOnInterruption&) = delete;

private:
    std::filesystem::path path_;
};

}  // namespace

SettingsFile SettingsFile::Read(const std::filesystem::path& path) {
    if (const std::optional<std::string> what = NotAFile(path))
        throw SettingsError(Where(path) + (what->rfind("is ", 0) == 0 ? "" : "cannot be read: ") +
                            *what);
    std::string bytes;
    std::string reason;
    switch (ReadWholeFile(path, bytes, reason)) {
        case WholeFile::Missing:
            return {};
        case WholeFile::Failed:
            throw SettingsError(Where(path) + "cannot be read: " + reason);
        case WholeFile::Read:
            break;
    }
    return Parse(bytes);
}

void SettingsFile::CheckWritable(const std::filesystem::path& path) {
    const std::string where = Where(path);
    if (const std::optional<std::string> what = NotAFile(path))
        throw SettingsError(where + (what->rfind("is ", 0) == 0 ? "" : "cannot be written: ") +
                            *what);
    const std::filesystem::path file = LinkTarget(path);
    if (const std::optional<std::string> why = WhyReadOnly(file))
        throw SettingsError(where + "is read-only (" + *why + "); it is left as it is");
}

void SettingsFile::Write(const std::filesystem::path& path) const {
    CheckWritable(path);
    const std::string where = Where(path);
    const std::filesystem::path file = LinkTarget(path);
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    std::string reason;
    std::filesystem::path lockPath = file;
    lockPath += ".lock";
    const std::unique_ptr<FileLock> lock = FileLock::Take(lockPath, reason);
    if (!lock) throw SettingsError(where + "cannot be written: " + reason);
    // An interruption leaves neither behind; a run waiting on the lock file
    // finds that it went, and takes the lock anew.
    const RemovedOnInterruption lockGoes(lockPath);
    // Another save may have come between this run's reading and now: what it
    // wrote stays, and only the keys set here are put in.
    SettingsFile current = Read(file);
    for (const auto& [key, value] : set_) current.Set(key, value);

    std::filesystem::path partial;
    std::unique_ptr<OutputDevice> device = CreateBeside(file, partial, reason);
    const RemovedOnInterruption partialGoes(partial);
    if (device && device->Write(current.Text(), reason) && device->Close(reason)) {
        device.reset();
        // The file keeps the mode its owner gave it (0600 for a private one).
        std::error_code absent;
        const std::filesystem::file_status old = std::filesystem::status(file, absent);
        if (std::filesystem::is_regular_file(old))
            std::filesystem::permissions(partial, old.permissions(), error);
        if (error)
            reason = error.message();
        else if (RenameOver(partial, file, reason))
            return;
    }
    device.reset();
    if (!partial.empty()) std::filesystem::remove(partial, error);
    throw SettingsError(where + "cannot be written: " + reason);
}

}  // namespace ReferenceHost
