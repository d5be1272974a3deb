// Replacing a file's contents whole: readers, and a crash, see the old bytes or the new,
// never half of them.
#pragma once

#include <string>
#include <string_view>

namespace host {

struct FileReplaceResult {
    bool created = false;  // whether the temporary file beside the target could be made
    int error = 0;         // errno of the step that failed; 0 when the file was replaced
};

// Writes `bytes` to a new file beside `path` (readable and writable by the owner alone),
// syncs it to disk and renames it over `path`. On failure the temporary file is removed and
// `path` is left as it was. The directory must exist.
FileReplaceResult ReplaceFile(const std::string& path, std::string_view bytes);

}  // namespace host
