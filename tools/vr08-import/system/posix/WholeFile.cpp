/*
 * Reads a file to its end in blocks of up to 65536 bytes, appended to what the caller's string
 * already holds; a failure midway leaves the blocks read so far in it.
 */
#include "tools/vr08-import/system/WholeFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace ReferenceHost {

WholeFile ReadWholeFile(const std::filesystem::path& path, std::string& bytes, std::string& error) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        // ENOTDIR means that an earlier part of the path is not a folder, so no file can be there
        // either.
        if (errno == ENOENT || errno == ENOTDIR) return WholeFile::Missing;
        error = std::generic_category().message(errno);
        return WholeFile::Failed;
    }
    char buffer[65536];
    ssize_t got = 0;
    while ((got = ::read(descriptor, buffer, sizeof buffer)) != 0) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = std::generic_category().message(errno);
            (void)::close(descriptor);
            return WholeFile::Failed;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    (void)::close(descriptor);
    return WholeFile::Read;
}

}  // namespace ReferenceHost
