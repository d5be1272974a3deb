// One record of a managed file store's table of contents: a file's path relative to the
// store directory, a tag that groups entries and the caller's version text.
#pragma once

#include <string>

namespace Pallex {

class FileSystemEntry {
public:
    // The row format: a header "1,4", then rows of exactly four comma-separated fields.
    static constexpr int CurrentFormat = 1;
    static constexpr int CurrentFormatColumn = 4;
    static constexpr const char* CommandModify = "M";
    static constexpr const char* CommandRemove = "R";

    FileSystemEntry(std::string path, std::string tag, std::string versionString);
    FileSystemEntry(std::string path, std::string tag, int version);
    FileSystemEntry(const FileSystemEntry&) = default;
    FileSystemEntry& operator=(const FileSystemEntry&) = default;
    virtual ~FileSystemEntry() = default;

    const std::string& Path() const noexcept { return path_; }
    const std::string& Tag() const noexcept { return tag_; }
    const std::string& VersionString() const noexcept { return versionString_; }
    // The version text as a base-10 integer (optional sign and surrounding white space);
    // InvalidOperationException when it is none.
    int Version() const;

    // "[FileSystemEntry: Path=..., Tag=..., Version=...]".
    virtual std::string ToString() const;
    // "M,path,tag,version" and "R,path,,".
    std::string ToCsvString() const;
    std::string ToRemoveCsvString() const;

private:
    std::string path_;
    std::string tag_;
    std::string versionString_;
};

// Parses a base-10 int with optional sign and surrounding white space; false when the
// text is none or out of range.
bool TryParseInt32(const std::string& text, int& value);

}  // namespace Pallex
