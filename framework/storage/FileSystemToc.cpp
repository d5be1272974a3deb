#include "framework/storage/FileSystemToc.h"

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

}  // namespace Pallex
