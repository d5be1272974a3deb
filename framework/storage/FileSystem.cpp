#include "framework/storage/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "framework/core/Exceptions.h"
#include "framework/core/Logger.h"
#include "framework/platform/Platform.h"

namespace Pallex {

namespace storage_detail {

// Log lines written once the locks of an operation are released: a log call may wait for
// the main thread, which must never happen while a store or the pool is locked. Declared
// before the lock scopes so that it is destroyed after them.
class PendingLog {
public:
    PendingLog() = default;
    PendingLog(const PendingLog&) = delete;
    PendingLog& operator=(const PendingLog&) = delete;
    ~PendingLog() {
        for (auto& [level, text] : lines_) {
            try {
                ILogger& logger = Logger::Get<FileSystem>();
                switch (level) {
                    case LogLevel::Error: logger.Error(text); break;
                    case LogLevel::Warn: logger.Warn(text); break;
                    default: logger.Info(text); break;
                }
            } catch (...) {
                // Nothing to report a failed log line to.
            }
        }
    }
    void Error(std::string text) { lines_.emplace_back(LogLevel::Error, std::move(text)); }
    void Warn(std::string text) { lines_.emplace_back(LogLevel::Warn, std::move(text)); }
    void Info(std::string text) { lines_.emplace_back(LogLevel::Info, std::move(text)); }

private:
    std::vector<std::pair<LogLevel, std::string>> lines_;
};

}  // namespace storage_detail

using storage_detail::PendingLog;

namespace {

constexpr const char* kBackupFileName = "toc.bak";
constexpr const char* kNewFileName = "toc.new";
constexpr const char* kCommma = "Commma can not be used.";

// The entry selections the queries, counts and removals share.
auto TagIs(const std::string& tag) {
    return [&tag](const FileSystemEntry& e) { return e.Tag() == tag; };
}
auto TagIn(const std::vector<std::string>& tags) {
    return [&tags](const FileSystemEntry& e) {
        return std::find(tags.begin(), tags.end(), e.Tag()) != tags.end();
    };
}
constexpr auto AnyEntry = [](const FileSystemEntry&) { return true; };

template <class Select>
int CountOf(const FileSystemToc& toc, Select select) {
    int count = 0;
    for (const FileSystemEntry& entry : toc) count += select(entry) ? 1 : 0;
    return count;
}

// The journal rows that remove `entries`, one a line.
std::string RemoveRows(const std::vector<FileSystemEntry>& entries) {
    std::string rows;
    for (const FileSystemEntry& entry : entries) rows += entry.ToRemoveCsvString() + "\n";
    return rows;
}

std::string ErrnoText(int error) { return std::system_category().message(error); }

[[noreturn]] void ThrowIo(const std::string& what, const std::string& path, int error) {
    throw IOException(what + " " + path + ": " + ErrnoText(error));
}

enum class Kind { Missing, File, Directory };

// What is at a path; a failure other than a missing path or parent is an IOException.
Kind KindOf(const std::string& path, struct stat* info = nullptr) {
    struct stat local {};
    struct stat* target = info ? info : &local;
    if (::stat(path.c_str(), target) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return Kind::Missing;
        ThrowIo("Cannot look at", path, errno);
    }
    return S_ISDIR(target->st_mode) ? Kind::Directory : Kind::File;
}

bool FileExists(const std::string& path) { return KindOf(path) == Kind::File; }

void DeleteIfExists(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) ThrowIo("Cannot delete", path, errno);
}

bool WriteAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Forces the directory's entries (creations, renames) to disk.
void SyncDirectory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) ThrowIo("Cannot open", directory, errno);
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (result != 0) ThrowIo("Cannot sync", directory, error);
}

// Moves a file over another; nothing happens when the source does not exist.
void MoveFile(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0 && errno != ENOENT) ThrowIo("Cannot move", from, errno);
}

// The whole file; false with the reason when it cannot be read.
bool ReadAll(const std::string& path, std::string& content, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = ErrnoText(errno);
        return false;
    }
    content.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = ErrnoText(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        content.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

bool HoldsLineBreakOrNul(const std::string& text) { return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos; }

void CheckField(const std::string& text, const char* field) {
    if (text.find(',') != std::string::npos) throw ArgumentException(kCommma);
    if (HoldsLineBreakOrNul(text)) {
        throw ArgumentException(std::string(field) + " must not hold NUL, CR or LF.", field);
    }
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The id as it names the store's directory: trimmed of white space, then of "/".
std::string TrimmedId(const std::string& id) {
    std::size_t begin = 0;
    std::size_t end = id.size();
    while (begin < end && IsBlank(id[begin])) ++begin;
    while (end > begin && IsBlank(id[end - 1])) --end;
    while (begin < end && id[begin] == '/') ++begin;
    while (end > begin && id[end - 1] == '/') --end;
    return id.substr(begin, end - begin);
}

void CheckStoreId(const std::string& id) {
    if (id.find(',') != std::string::npos) throw ArgumentException(kCommma);
    const std::string trimmed = TrimmedId(id);
    if (trimmed == "." || trimmed == "..") throw ArgumentException("id must not be \".\" or \"..\".", "id");
    if (trimmed.find_first_of(std::string("/\\\0\r\n", 5)) != std::string::npos) {
        throw ArgumentException("id must not hold \"/\", \"\\\", NUL, CR or LF.", "id");
    }
}

std::string Normalised(const std::string& path) {
    std::string text = std::filesystem::absolute(std::filesystem::path(path)).lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

std::mutex& LifecycleLock() {
    static std::mutex lock;
    return lock;
}

std::unordered_map<std::string, std::shared_ptr<FileSystem>>& Pool() {
    static std::unordered_map<std::string, std::shared_ptr<FileSystem>> pool;
    return pool;
}

std::string Header() {
    return std::to_string(FileSystemEntry::CurrentFormat) + "," + std::to_string(FileSystemEntry::CurrentFormatColumn) +
           "\n";
}

}  // namespace

std::shared_ptr<FileSystem> FileSystem::Create(const std::string& id) {
    CheckStoreId(id);
    // Finding the persistent directory may wait for the main thread: never under the pool
    // lock, which the main thread may be waiting for itself.
    const std::string basePath = Platform::GetPersistentDirectoryPath(id);
    if (basePath.empty()) {
        throw IOException("The persistent directory is not known, so the file store '" + id + "' cannot be opened.");
    }
    PendingLog log;
    std::lock_guard pool(LifecycleLock());
    const auto found = Pool().find(id);
    if (found != Pool().end()) return found->second;
    std::shared_ptr<FileSystem> store(new FileSystem(id, basePath, log));
    Pool().emplace(id, store);
    return store;
}

std::shared_ptr<FileSystem> FileSystem::Default() { return Create(DefaultFileSystemId); }

FileSystem::FileSystem(std::string id, const std::string& basePath, PendingLog& log)
    : id_(std::move(id)), basePath_(Normalised(basePath)) {
    tocFilePath_ = FullPathCore(TocFileName);
    backupFilePath_ = FullPathCore(kBackupFileName);
    newFilePath_ = FullPathCore(kNewFileName);
    RefreshToc(log);
    OpenJournal();
}

FileSystem::~FileSystem() {
    if (journal_ >= 0) ::close(journal_);
}

void FileSystem::OpenJournal() {
    const bool existed = FileExists(tocFilePath_);
    journal_ = ::open(tocFilePath_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (journal_ < 0) ThrowIo("Cannot open", tocFilePath_, errno);
    if (!existed) {
        try {
            AppendRows(Header());
            SyncDirectory(basePath_);
        } catch (...) {
            ::close(journal_);
            journal_ = -1;
            throw;
        }
    }
}

void FileSystem::RefreshToc(PendingLog& log) {
    host::WriteLockScope lock(slim_);
    toc_ = std::make_unique<FileSystemToc>();
    if (!LoadToc(tocFilePath_, log)) {
        DeleteIfExists(tocFilePath_);
        if (!LoadToc(backupFilePath_, log)) {
            DeleteIfExists(backupFilePath_);
            return;
        }
    }

    // Appending keeps whatever an interrupted refresh left in "toc.new" ahead of the new
    // content; the replay skips its second header and lets the later rows win.
    std::string content;
    struct stat info {};
    if (KindOf(newFilePath_, &info) == Kind::File && info.st_size > 0) {
        std::string leftover;
        std::string error;
        if (!ReadAll(newFilePath_, leftover, error)) ThrowIo("Cannot read", newFilePath_, EIO);
        if (!FileSystemToc::HasHeader(leftover)) {
            // Cut off inside its own header, the leftover holds no row; kept ahead of the new
            // content it would make the new "toc" unreadable, and the next opening would fall
            // back to the older backup.
            log.Info("[" + id_ + "] Dropped a torn " + newFilePath_);
            DeleteIfExists(newFilePath_);
        } else if (leftover.back() != '\n' && leftover.back() != '\r') {
            // A leftover cut off inside a row must not run into the new header.
            content += "\n";
        }
    }
    content += Header();
    for (const FileSystemEntry& entry : *toc_) content += entry.ToCsvString() + "\n";

    const int fd = ::open(newFilePath_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) ThrowIo("Cannot open", newFilePath_, errno);
    const bool written = WriteAll(fd, content) && ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    if (!written) ThrowIo("Cannot write", newFilePath_, error);

    MoveFile(tocFilePath_, backupFilePath_);
    MoveFile(newFilePath_, tocFilePath_);
    SyncDirectory(basePath_);
}

bool FileSystem::LoadToc(const std::string& path, PendingLog& log) {
    toc_->Clear();
    if (KindOf(path) != Kind::File) return false;
    const auto failed = [&](const std::string& message) {
        log.Info("[" + id_ + "] Falied to load " + path + " : " + message);
        return false;
    };
    std::string content;
    std::string error;
    if (!ReadAll(path, content, error)) return failed(error);

    std::vector<std::string> notes;
    std::string failure;
    const bool loaded = FileSystemToc::Read(
        content, *toc_, [this](const std::string& entryPath) { return EntryPathRefusal(entryPath); }, notes,
        failure);
    for (const std::string& note : notes) log.Info("[" + id_ + "] " + note + " of " + path);
    if (!failure.empty()) return failed(failure);
    return loaded;
}

void FileSystem::AppendRows(const std::string& rows) {
    const std::string data = journalTorn_ ? "\n" + rows : rows;
    if (!WriteAll(journal_, data)) {
        const int error = errno;
        journalTorn_ = true;
        ThrowIo("Cannot write", tocFilePath_, error);
    }
    journalTorn_ = false;
    if (::fdatasync(journal_) != 0) ThrowIo("Cannot sync", tocFilePath_, errno);
}

void FileSystem::ThrowIfDisposed() const {
    if (disposed_.load()) throw ObjectDisposedException("FileSystem");
}

std::string FileSystem::FullPathCore(const std::string& path) const {
    if (path.empty()) return basePath_;
    std::string full = (std::filesystem::path(basePath_) / path).lexically_normal().string();
    while (full.size() > 1 && full.back() == '/') full.pop_back();
    return full;
}

std::string FileSystem::EntryPathRefusal(const std::string& path) const {
    if (path.find(',') != std::string::npos) return kCommma;
    if (HoldsLineBreakOrNul(path)) return "path must not hold NUL, CR or LF.";
    if (!path.empty() && path.front() == '/') return "path must be relative to the store.";
    if (path.find('\\') != std::string::npos) return "path must not hold a backslash.";
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        const std::string_view segment =
            std::string_view(path).substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (segment == "..") return "path must not hold \"..\" segments.";
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    const std::string full = FullPathCore(path);
    if (full != basePath_ && full.compare(0, basePath_.size() + 1, basePath_ + "/") != 0) {
        return "path must stay inside the store directory.";
    }
    return {};
}

void FileSystem::CheckEntryPath(const std::string& path) const {
    const std::string refusal = EntryPathRefusal(path);
    if (refusal == kCommma) throw ArgumentException(kCommma);
    if (!refusal.empty()) throw ArgumentException(refusal, "path");
}

template <class Select>
std::vector<FileSystemEntry> FileSystem::Snapshot(Select select) const {
    std::vector<FileSystemEntry> selected;
    for (const FileSystemEntry& entry : *toc_) {
        if (select(entry)) selected.push_back(entry);
    }
    return selected;
}

template <class Read, class Select>
auto FileSystem::ReadSelected(Read read, Select select) const {
    PendingLog log;
    host::ReadLockScope lock(slim_);
    ThrowIfDisposed();
    return (this->*read)(Snapshot(select), log);
}

bool FileSystem::HasEntry(const std::string& path, PendingLog& log) const {
    if (toc_->Contains(path)) return true;
    log.Error("[" + id_ + "] Cannot find entry. path: " + path);
    return false;
}

// ---- queries ----

std::optional<FileSystemEntry> FileSystem::FindEntry(const std::string& path) {
    ThrowIfDisposed();
    PendingLog log;
    host::ReadLockScope lock(slim_);
    ThrowIfDisposed();
    if (!toc_->Contains(path)) {
        log.Error("[" + id_ + "] Cannot find entry.  path: " + path);
        return std::nullopt;
    }
    return toc_->Item(path);
}

int FileSystem::Version(const std::string& path) {
    const std::optional<FileSystemEntry> entry = FindEntry(path);
    return entry ? entry->Version() : -1;
}

std::optional<std::string> FileSystem::VersionString(const std::string& path) {
    const std::optional<FileSystemEntry> entry = FindEntry(path);
    if (!entry) return std::nullopt;
    return entry->VersionString();
}

std::optional<std::string> FileSystem::Tag(const std::string& path) {
    const std::optional<FileSystemEntry> entry = FindEntry(path);
    if (!entry) return std::nullopt;
    return entry->Tag();
}

std::string FileSystem::FullPath(const std::string& path) { return FullPath(path, true); }

std::string FileSystem::FullPath(const std::string& path, bool strictly) {
    ThrowIfDisposed();
    CheckEntryPath(path);
    PendingLog log;
    host::ReadLockScope lock(slim_);
    ThrowIfDisposed();
    if (strictly && !HasEntry(path, log)) return "";
    return FullPathCore(path);
}

template <class Visit>
void FileSystem::ForEachFile(const std::vector<FileSystemEntry>& entries, PendingLog& log,
                             Visit visit) const {
    for (const FileSystemEntry& entry : entries) {
        const std::string full = FullPathCore(entry.Path());
        struct stat info {};
        if (KindOf(full, &info) != Kind::File) {
            log.Error("[" + id_ + "]" + entry.ToString() + " Cannot find file. FullPath: " + full);
            continue;
        }
        visit(entry, info);
    }
}

std::int64_t FileSystem::SumSizes(const std::vector<FileSystemEntry>& entries, PendingLog& log) const {
    std::int64_t total = 0;
    ForEachFile(entries, log, [&](const FileSystemEntry&, const struct stat& info) {
        total += static_cast<std::int64_t>(info.st_size);
    });
    return total;
}

std::vector<LastAccessTimePathSet> FileSystem::AccessTimes(const std::vector<FileSystemEntry>& entries,
                                                           PendingLog& log) const {
    std::vector<LastAccessTimePathSet> times;
    ForEachFile(entries, log, [&](const FileSystemEntry& entry, const struct stat& info) {
        const auto since = std::chrono::seconds(info.st_atim.tv_sec) +
                           std::chrono::duration_cast<std::chrono::microseconds>(
                               std::chrono::nanoseconds(info.st_atim.tv_nsec));
        times.emplace_back(entry.Path(), UnixEpoch::DateTime{since, UnixEpoch::DateTimeKind::Utc});
    });
    return times;
}

std::int64_t FileSystem::UsedSize(const std::string& path) {
    ThrowIfDisposed();
    PendingLog log;
    host::ReadLockScope lock(slim_);
    ThrowIfDisposed();
    if (!HasEntry(path, log)) return 0;
    return SumSizes({toc_->Item(path)}, log);
}

std::int64_t FileSystem::UsedSizeByTag(const std::string& tag) {
    ThrowIfDisposed();
    return ReadSelected(&FileSystem::SumSizes, TagIs(tag));
}

std::int64_t FileSystem::UsedSizeByTags(const std::vector<std::string>& tags) {
    ThrowIfDisposed();
    if (tags.empty()) return 0;
    return ReadSelected(&FileSystem::SumSizes, TagIn(tags));
}

std::int64_t FileSystem::UsedSizeAll() {
    ThrowIfDisposed();
    return ReadSelected(&FileSystem::SumSizes, AnyEntry);
}

std::optional<UnixEpoch::DateTime> FileSystem::LastAccessTime(const std::string& path) {
    ThrowIfDisposed();
    PendingLog log;
    host::ReadLockScope lock(slim_);
    ThrowIfDisposed();
    if (!HasEntry(path, log)) return std::nullopt;
    auto times = AccessTimes({toc_->Item(path)}, log);
    if (times.empty()) return std::nullopt;
    return times.front().LastAccessTime;
}

std::vector<LastAccessTimePathSet> FileSystem::LastAccessTimeByTag(const std::string& tag) {
    ThrowIfDisposed();
    return ReadSelected(&FileSystem::AccessTimes, TagIs(tag));
}

std::vector<LastAccessTimePathSet> FileSystem::LastAccessTimeByTags(const std::vector<std::string>& tags) {
    ThrowIfDisposed();
    if (tags.empty()) return {};
    return ReadSelected(&FileSystem::AccessTimes, TagIn(tags));
}

std::vector<LastAccessTimePathSet> FileSystem::LastAccessTimeAll() {
    ThrowIfDisposed();
    return ReadSelected(&FileSystem::AccessTimes, AnyEntry);
}

int FileSystem::Count() {
    ThrowIfDisposed();
    host::ReadLockScope lock(slim_);
    ThrowIfDisposed();
    return static_cast<int>(toc_->Count());
}

int FileSystem::CountByTag(const std::string& tag) {
    ThrowIfDisposed();
    host::ReadLockScope lock(slim_);
    ThrowIfDisposed();
    return CountOf(*toc_, TagIs(tag));
}

int FileSystem::CountByTags(const std::vector<std::string>& tags) {
    ThrowIfDisposed();
    if (tags.empty()) return 0;
    host::ReadLockScope lock(slim_);
    ThrowIfDisposed();
    return CountOf(*toc_, TagIn(tags));
}

bool FileSystem::Contains(const std::string& path) { return Contains(path, false); }

bool FileSystem::Contains(const std::string& path, bool strictly) {
    ThrowIfDisposed();
    host::ReadLockScope lock(slim_);
    ThrowIfDisposed();
    if (!toc_->Contains(path)) return false;
    return !strictly || FileExists(FullPathCore(path));
}

bool FileSystem::VerifyNeedUpdate(const std::string& path, const std::string& version) {
    ThrowIfDisposed();
    host::ReadLockScope lock(slim_);
    ThrowIfDisposed();
    if (!toc_->Contains(path)) return true;
    return toc_->Item(path).VersionString() != version;
}

bool FileSystem::VerifyNeedUpdate(const std::string& path, int version) {
    return VerifyNeedUpdate(path, std::to_string(version));
}

std::vector<FileSystemEntry> FileSystem::Entries(const std::string& tag) {
    ThrowIfDisposed();
    host::ReadLockScope lock(slim_);
    ThrowIfDisposed();
    return Snapshot(TagIs(tag));
}

// ---- changes ----

void FileSystem::DeleteFileIfExists(const std::string& fullPath) const {
    if (KindOf(fullPath) == Kind::File) DeleteIfExists(fullPath);
}

template <class Kept, class Keep>
std::vector<Kept> FileSystem::RemoveSelected(const std::vector<FileSystemEntry>& selected, Keep keep) {
    const std::string rows = RemoveRows(selected);
    if (!rows.empty()) AppendRows(rows);
    std::vector<Kept> removed;
    for (const FileSystemEntry& entry : selected) {
        if (toc_->Remove(entry.Path())) removed.push_back(keep(entry));
    }
    for (const FileSystemEntry& entry : selected) DeleteFileIfExists(FullPathCore(entry.Path()));
    return removed;
}

bool FileSystem::Modify(const std::string& path, const std::string& tag, const std::string& version) {
    ThrowIfDisposed();
    if (path.find(',') != std::string::npos || tag.find(',') != std::string::npos) {
        throw ArgumentException(kCommma);
    }
    CheckEntryPath(path);
    CheckField(tag, "tag");
    CheckField(version, "version");
    PendingLog log;
    host::WriteLockScope lock(slim_);
    ThrowIfDisposed();
    const std::string full = FullPathCore(path);
    if (!FileExists(full)) {
        log.Warn("[" + id_ + "] Cannot find file. fullPath: " + full);
        return false;
    }
    FileSystemEntry entry(path, tag, version);
    AppendRows(entry.ToCsvString() + "\n");
    toc_->Modify(entry);
    return true;
}

bool FileSystem::Modify(const std::string& path, const std::string& tag, int version) {
    return Modify(path, tag, std::to_string(version));
}

bool FileSystem::Modify(const std::string& path, const std::string& version) { return Modify(path, DefaultTag, version); }

bool FileSystem::Modify(const std::string& path, int version) { return Modify(path, DefaultTag, std::to_string(version)); }

bool FileSystem::Remove(const std::string& path) {
    ThrowIfDisposed();
    CheckEntryPath(path);
    host::WriteLockScope lock(slim_);
    ThrowIfDisposed();
    bool removed = false;
    if (toc_->Contains(path)) {
        AppendRows(toc_->Item(path).ToRemoveCsvString() + "\n");
        removed = toc_->Remove(path);
    }
    DeleteFileIfExists(FullPathCore(path));
    return removed;
}

std::vector<std::string> FileSystem::RemoveByTag(const std::string& tag) {
    ThrowIfDisposed();
    host::WriteLockScope lock(slim_);
    ThrowIfDisposed();
    return RemoveSelected<std::string>(Snapshot(TagIs(tag)), [](const FileSystemEntry& e) { return e.Path(); });
}

std::vector<TaggedPathSet> FileSystem::RemoveByTags(const std::vector<std::string>& tags) {
    ThrowIfDisposed();
    if (tags.empty()) return {};
    host::WriteLockScope lock(slim_);
    ThrowIfDisposed();
    return RemoveSelected<TaggedPathSet>(Snapshot(TagIn(tags)),
                                         [](const FileSystemEntry& e) { return TaggedPathSet(e.Tag(), e.Path()); });
}

std::vector<std::string> FileSystem::RemoveNotExistFiles() {
    ThrowIfDisposed();
    host::WriteLockScope lock(slim_);
    ThrowIfDisposed();
    const auto missing = Snapshot([&](const FileSystemEntry& e) { return !FileExists(FullPathCore(e.Path())); });
    const std::string rows = RemoveRows(missing);
    if (!rows.empty()) AppendRows(rows);
    std::vector<std::string> removed;
    for (const FileSystemEntry& entry : missing) {
        toc_->Remove(entry.Path());
        removed.push_back(entry.Path());
    }
    return removed;
}

void FileSystem::Clear() {
    ThrowIfDisposed();
    host::WriteLockScope lock(slim_);
    ThrowIfDisposed();
    const auto all = Snapshot(AnyEntry);
    const std::string rows = RemoveRows(all);
    if (!rows.empty()) AppendRows(rows);
    toc_->Clear();
    for (const FileSystemEntry& entry : all) DeleteFileIfExists(FullPathCore(entry.Path()));
}

void FileSystem::Dispose() {
    // The pool's reference is let go of only after the store's lock is released.
    std::shared_ptr<FileSystem> pooled;
    host::WriteLockScope lock(slim_);
    if (disposed_.load()) return;
    if (journal_ >= 0) {
        ::close(journal_);
        journal_ = -1;
    }
    {
        std::lock_guard pool(LifecycleLock());
        const auto found = Pool().find(id_);
        if (found != Pool().end() && found->second.get() == this) {
            pooled = std::move(found->second);
            Pool().erase(found);
        }
    }
    toc_.reset();
    disposed_.store(true);
}

}  // namespace Pallex
