// A managed file directory under the app's persistent directory. A caller writes a file
// itself and registers it with Modify; the store answers queries about the registered
// files and removes files together with their entries.
//
// The table of contents is a journal, "toc": a header "1,4", then one row per change,
// each written with one write and forced to disk before the change returns. Opening a
// store replays it, writes the compact table to "toc.new", forces that to disk and swaps
// it in by renaming ("toc" becomes "toc.bak"), so a crash leaves whole files only.
//
// Stores are pooled by id. Queries hold the store's lock shared, changes exclusively;
// nothing is logged while a lock is held.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/IDisposable.h"
#include "framework/core/UnixEpoch.h"
#include "framework/storage/FileSystemEntry.h"
#include "framework/storage/FileSystemToc.h"
#include "host/core/ReaderWriterLock.h"

namespace Pallex {

struct LastAccessTimePathSet {
    LastAccessTimePathSet(std::string path, UnixEpoch::DateTime lastAccessTime)
        : Path(std::move(path)), LastAccessTime(lastAccessTime) {}
    std::string Path;
    UnixEpoch::DateTime LastAccessTime;
};

struct TaggedPathSet {
    TaggedPathSet(std::string tag, std::string path) : Tag(std::move(tag)), Path(std::move(path)) {}
    std::string Tag;
    std::string Path;
};

namespace storage_detail {
class PendingLog;
}

class FileSystem final : public IDisposable {
public:
    static constexpr const char* DefaultTag = "";
    static constexpr const char* TocFileName = "toc";
    static constexpr const char* DefaultFileSystemId = "defaultfs";

    // The pooled store of the id, opened when the pool holds none. The id is trimmed of
    // white space and "/" at both ends to name the store's sub-directory; an id that is
    // "." or "..", or holds "/", "\", NUL, a comma, CR or LF, is refused with
    // ArgumentException. IOException when the persistent directory is not known.
    static std::shared_ptr<FileSystem> Create(const std::string& id);
    // The store "defaultfs".
    static std::shared_ptr<FileSystem> Default();

    ~FileSystem() override;
    FileSystem(const FileSystem&) = delete;
    FileSystem& operator=(const FileSystem&) = delete;

    const std::string& Id() const noexcept { return id_; }
    const std::string& BasePath() const noexcept { return basePath_; }
    const std::string& TocFilePath() const noexcept { return tocFilePath_; }

    // Queries. Missing entries and files are logged at Error and answered neutrally. Entry
    // paths given to FullPath are checked as for Modify.
    int Version(const std::string& path);
    std::optional<std::string> VersionString(const std::string& path);
    std::optional<std::string> Tag(const std::string& path);
    std::string FullPath(const std::string& path);
    std::string FullPath(const std::string& path, bool strictly);
    std::int64_t UsedSize(const std::string& path);
    std::int64_t UsedSizeByTag(const std::string& tag);
    std::int64_t UsedSizeByTags(const std::vector<std::string>& tags);
    std::int64_t UsedSizeAll();
    std::optional<UnixEpoch::DateTime> LastAccessTime(const std::string& path);
    std::vector<LastAccessTimePathSet> LastAccessTimeByTag(const std::string& tag);
    std::vector<LastAccessTimePathSet> LastAccessTimeByTags(const std::vector<std::string>& tags);
    std::vector<LastAccessTimePathSet> LastAccessTimeAll();
    int Count();
    int CountByTag(const std::string& tag);
    int CountByTags(const std::vector<std::string>& tags);
    bool Contains(const std::string& path);
    bool Contains(const std::string& path, bool strictly);
    bool VerifyNeedUpdate(const std::string& path, const std::string& version);
    bool VerifyNeedUpdate(const std::string& path, int version);
    std::vector<FileSystemEntry> Entries(const std::string& tag);

    // Changes. Paths must be relative, free of ".." segments, backslashes, NUL, commas, CR
    // and LF, and stay inside the store; tags and versions free of commas, NUL, CR and LF;
    // anything else is refused with ArgumentException before the store is touched.
    // Modify registers an existing file (false and a warning when there is none).
    bool Modify(const std::string& path, const std::string& tag, const std::string& version);
    bool Modify(const std::string& path, const std::string& tag, int version);
    bool Modify(const std::string& path, const std::string& version);
    bool Modify(const std::string& path, int version);
    // Removes the entry and, in every case, the file at the path.
    bool Remove(const std::string& path);
    std::vector<std::string> RemoveByTag(const std::string& tag);
    std::vector<TaggedPathSet> RemoveByTags(const std::vector<std::string>& tags);
    std::vector<std::string> RemoveNotExistFiles();
    void Clear();

    // Every change is on disk when it returns, so there is nothing to flush.
    bool Flush() { return true; }
    void Dispose() override;

private:
    FileSystem(std::string id, const std::string& basePath, storage_detail::PendingLog& log);

    void ThrowIfDisposed() const;
    std::string FullPathCore(const std::string& path) const;
    // Refuses an entry path that is unusable or would leave the store directory.
    void CheckEntryPath(const std::string& path) const;
    // The reason a path cannot be an entry's, empty when it can.
    std::string EntryPathRefusal(const std::string& path) const;

    void RefreshToc(storage_detail::PendingLog& log);
    bool LoadToc(const std::string& path, storage_detail::PendingLog& log);
    void OpenJournal();
    // Appends whole rows with one write and forces them to disk; the caller changes the
    // table only afterwards.
    void AppendRows(const std::string& rows);

    // The entry at `path`, copied out under the read lock; nothing, with an error logged,
    // when the store has none.
    std::optional<FileSystemEntry> FindEntry(const std::string& path);
    // Under the lock: whether the store has an entry at `path`, logging that it has none.
    bool HasEntry(const std::string& path, storage_detail::PendingLog& log) const;
    template <class Select>
    std::vector<FileSystemEntry> Snapshot(Select select) const;
    // Calls `visit` with each entry whose file is there and the file's status; logs each entry
    // whose file is missing.
    template <class Visit>
    void ForEachFile(const std::vector<FileSystemEntry>& entries, storage_detail::PendingLog& log,
                     Visit visit) const;
    std::int64_t SumSizes(const std::vector<FileSystemEntry>& entries, storage_detail::PendingLog& log) const;
    std::vector<LastAccessTimePathSet> AccessTimes(const std::vector<FileSystemEntry>& entries,
                                                   storage_detail::PendingLog& log) const;
    // Takes the read lock, copies out the entries `select` picks and answers what `read`
    // (SumSizes or AccessTimes) makes of them; its log is written once the lock is released.
    template <class Read, class Select>
    auto ReadSelected(Read read, Select select) const;
    void DeleteFileIfExists(const std::string& fullPath) const;
    // Under the write lock: journals the removal of `selected`, takes each out of the table,
    // deletes its file and answers what `keep` makes of each entry the table held.
    template <class Kept, class Keep>
    std::vector<Kept> RemoveSelected(const std::vector<FileSystemEntry>& selected, Keep keep);

    std::string id_;
    std::string basePath_;
    std::string tocFilePath_;
    std::string backupFilePath_;
    std::string newFilePath_;
    mutable host::ReaderWriterLock slim_;
    std::atomic<bool> disposed_{false};
    std::unique_ptr<FileSystemToc> toc_;
    int journal_ = -1;
    // A failed write may have left part of a row; the next one starts on a new line.
    bool journalTorn_ = false;
};

}  // namespace Pallex
