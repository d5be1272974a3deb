#include "framework/storage/FileSystemEntry.h"

#include <charconv>

#include "framework/core/Exceptions.h"

namespace Pallex {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

bool TryParseInt32(const std::string& text, int& value) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    if (begin < end && text[begin] == '+') {
        ++begin;
        if (begin < end && (text[begin] == '-' || text[begin] == '+')) return false;
    }
    if (begin == end) return false;
    int parsed = 0;
    const auto [ptr, ec] = std::from_chars(text.data() + begin, text.data() + end, parsed, 10);
    if (ec != std::errc() || ptr != text.data() + end) return false;
    value = parsed;
    return true;
}

FileSystemEntry::FileSystemEntry(std::string path, std::string tag, std::string versionString)
    : path_(std::move(path)), tag_(std::move(tag)), versionString_(std::move(versionString)) {}

FileSystemEntry::FileSystemEntry(std::string path, std::string tag, int version)
    : FileSystemEntry(std::move(path), std::move(tag), std::to_string(version)) {}

int FileSystemEntry::Version() const {
    int value = 0;
    if (!TryParseInt32(versionString_, value)) {
        throw InvalidOperationException("Version cannot parse to integer. Version is " + versionString_);
    }
    return value;
}

std::string FileSystemEntry::ToString() const {
    return "[FileSystemEntry: Path=" + path_ + ", Tag=" + tag_ + ", Version=" + versionString_ + "]";
}

std::string FileSystemEntry::ToCsvString() const {
    return std::string(CommandModify) + "," + path_ + "," + tag_ + "," + versionString_;
}

std::string FileSystemEntry::ToRemoveCsvString() const { return std::string(CommandRemove) + "," + path_ + ",,"; }

}  // namespace Pallex
