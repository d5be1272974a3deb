// A store's table of contents in memory: entries by exact, case-sensitive path. It hands
// out copies and keeps copies.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/storage/FileSystemEntry.h"

namespace Pallex {

class FileSystemToc {
public:
    using Map = std::unordered_map<std::string, FileSystemEntry>;
    // Why a path cannot be an entry's; empty when it can.
    using PathRefusal = std::function<std::string(const std::string& path)>;

    // Replays the text of a table-of-contents file into the table, which is emptied first:
    // a header of two fields whose second is the row width, then rows of exactly that many
    // comma-separated fields ("M" sets, "R" removes; others, and rows of another width, are
    // skipped). Lines end with LF, CR or both; a leading byte-order mark is read over; a
    // last line without its ending is a row cut short and is left out, as is a row whose
    // path is refused (both noted). False without a usable header, and false with the
    // reason in `failure` when a row cannot be applied; the rows applied before stay.
    static bool Read(std::string_view text, FileSystemToc& toc, const PathRefusal& refusal,
                     std::vector<std::string>& notes, std::string& failure);
    // Whether the text's first line is a header that Read can use.
    static bool HasHeader(std::string_view text);

    // A copy of the entry of the path; KeyNotFoundException when none is held.
    FileSystemEntry Item(const std::string& path) const;
    // Stores a copy under the entry's own path; the path given is not used.
    void SetItem(const std::string& path, const FileSystemEntry& entry);
    // Stores a copy under the entry's own path, adding or replacing.
    void Modify(const FileSystemEntry& entry);

    bool Contains(const std::string& path) const { return entries_.count(path) != 0; }
    // Whether the path was held.
    bool Remove(const std::string& path) { return entries_.erase(path) != 0; }
    void Clear() { entries_.clear(); }
    std::size_t Count() const { return entries_.size(); }

    // The held entries in the map's order.
    class const_iterator {
    public:
        explicit const_iterator(Map::const_iterator it) : it_(it) {}
        const FileSystemEntry& operator*() const { return it_->second; }
        const FileSystemEntry* operator->() const { return &it_->second; }
        const_iterator& operator++() {
            ++it_;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return it_ == other.it_; }

    private:
        Map::const_iterator it_;
    };
    const_iterator begin() const { return const_iterator(entries_.begin()); }
    const_iterator end() const { return const_iterator(entries_.end()); }

private:
    Map entries_;
};

}  // namespace Pallex
