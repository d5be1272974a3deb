/*
 * Decides whether a key may serve as a relative file path; the throwing and the noexcept check
 * both rest on Problem, so they cannot disagree.
 */
#include "host/assets/AssetKey.h"

#include <string>

#include "host/assets/AssetErrors.h"

namespace host::AssetKey {
namespace {

// Answers the reason for the first rule broken, or null for an acceptable key. The empty test
// comes first because front() needs a character.
const char* Problem(std::string_view key) {
    if (key.empty()) return "it is empty";
    if (key.find('\0') != std::string_view::npos) return "it contains NUL";
    if (key.find('\\') != std::string_view::npos) return "it contains a backslash";
    if (key.front() == '/') return "it is an absolute path";
    if (key.size() >= 2 && key[1] == ':') return "it names a drive";
    size_t start = 0;
    // "<=" lets a trailing slash be seen: for "a/" the second round starts at 2, the key's size,
    // finds an empty segment and refuses the key. For "a/b" start becomes 4, past the size of 3,
    // and the loop ends.
    while (start <= key.size()) {
        size_t end = key.find('/', start);
        if (end == std::string_view::npos) end = key.size();
        const std::string_view seg = key.substr(start, end - start);
        if (seg.empty()) return "it has an empty segment";
        if (seg == "." || seg == "..") return "it has a '.' or '..' segment";
        start = end + 1;
    }
    return nullptr;
}

}  // namespace

void ValidateFileKey(std::string_view key) {
    if (const char* why = Problem(key)) throw UnsafeKeyException(std::string(key), why);
}

bool IsSafeFileKey(std::string_view key) noexcept { return Problem(key) == nullptr; }

}  // namespace host::AssetKey
