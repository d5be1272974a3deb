/*
 * Writes the bytes to a temporary file in the target's own directory, which keeps both on one file
 * system as rename requires, and swaps it in only after a successful sync and close.
 */
#include "host/core/FileReplace.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace host {

FileReplaceResult ReplaceFile(const std::string& path, std::string_view bytes) {
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());  // created 0600
    if (fd < 0) return {false, errno};
    int error = 0;
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        // A signal interrupted the call before anything was written, so the same range is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = errno;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    // close runs even after a failure, but the first error is the one reported.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) ::unlink(temp.c_str());
    return {true, error};
}

}  // namespace host
