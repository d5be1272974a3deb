// A store's table of contents in memory: entries by exact, case-sensitive path. It hands
// out copies and keeps copies.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "framework/storage/FileSystemEntry.h"

namespace Pallex {

class FileSystemToc {
public:
    using Map = std::unordered_map<std::string, FileSystemEntry>;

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
