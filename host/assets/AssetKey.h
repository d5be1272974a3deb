// Checks for keys that name a file under a folder (built-in resources). Addresses are
// keys, never paths: a key is refused before it reaches the file system when it could
// leave the folder or be read differently by it.
#pragma once

#include <string_view>

namespace host::AssetKey {

// Throws UnsafeKeyException for an empty key, NUL, a backslash, a leading '/' or drive
// letter, an empty, "." or ".." segment.
void ValidateFileKey(std::string_view key);
bool IsSafeFileKey(std::string_view key) noexcept;

}  // namespace host::AssetKey
