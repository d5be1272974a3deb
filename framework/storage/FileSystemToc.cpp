#include "framework/storage/FileSystemToc.h"

#include <optional>

#include "framework/core/Exceptions.h"

namespace Pallex {

FileSystemEntry FileSystemToc::Item(const std::string& path) const {
    const auto found = entries_.find(path);
    if (found == entries_.end()) {
        throw KeyNotFoundException("The given key '" + path + "' was not present in the dictionary.");
    }
    return found->second;
}

void FileSystemToc::SetItem(const std::string&, const FileSystemEntry& entry) { Modify(entry); }

void FileSystemToc::Modify(const FileSystemEntry& entry) { entries_.insert_or_assign(entry.Path(), entry); }

namespace {

std::vector<std::string> SplitCommas(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            fields.emplace_back(line.substr(start));
            return fields;
        }
        fields.emplace_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

// The row width of a usable header line.
std::optional<int> HeaderWidth(std::string_view line) {
    const std::vector<std::string> header = SplitCommas(line);
    if (header.size() != 2) return std::nullopt;
    int width = 0;
    if (!TryParseInt32(header[1], width)) return std::nullopt;
    return width;
}

std::string_view FirstLine(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return text.substr(0, text.find_first_of("\r\n"));
}

}  // namespace

bool FileSystemToc::HasHeader(std::string_view text) { return HeaderWidth(FirstLine(text)).has_value(); }

bool FileSystemToc::Read(std::string_view text, FileSystemToc& toc, const PathRefusal& refusal,
                         std::vector<std::string>& notes, std::string& failure) {
    toc.Clear();
    failure.clear();
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::size_t position = 0;
    const auto nextLine = [&](std::string_view& line, bool& ended) {
        if (position >= text.size()) return false;
        const std::size_t stop = text.find_first_of("\r\n", position);
        if (stop == std::string_view::npos) {
            line = text.substr(position);
            ended = false;
            position = text.size();
            return true;
        }
        line = text.substr(position, stop - position);
        ended = true;
        position = stop + 1;
        if (text[stop] == '\r' && position < text.size() && text[position] == '\n') ++position;
        return true;
    };

    std::string_view line;
    bool ended = false;
    if (!nextLine(line, ended)) return false;
    const std::vector<std::string> header = SplitCommas(line);
    if (header.size() != 2) return false;
    int width = 0;
    if (!TryParseInt32(header[1], width)) {
        failure = "Input string was not in a correct format.";
        return false;
    }
    while (nextLine(line, ended)) {
        if (!ended) {
            notes.emplace_back("Skipped the unfinished last row");
            break;
        }
        const std::vector<std::string> fields = SplitCommas(line);
        if (static_cast<int>(fields.size()) != width) continue;
        if (fields[0] == FileSystemEntry::CommandModify) {
            if (width < 4) {
                failure = "Index was outside the bounds of the array.";
                return false;
            }
            const std::string refused = refusal ? refusal(fields[1]) : std::string();
            if (!refused.empty()) {
                notes.emplace_back("Skipped a row: " + refused);
                continue;
            }
            toc.Modify(FileSystemEntry(fields[1], fields[2], fields[3]));
        } else if (fields[0] == FileSystemEntry::CommandRemove) {
            if (width < 2) {
                failure = "Index was outside the bounds of the array.";
                return false;
            }
            toc.Remove(fields[1]);
        }
    }
    return true;
}

}  // namespace Pallex
