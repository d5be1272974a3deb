/*
 * Stores values in the host preferences under the name of their SaveId. Plain kinds pass straight
 * through, while the strings that IsSecret picks are sealed with AES-256-GCM and kept as bytes.
 * SaveString gets the key from StoreKey, which creates the key file if there is none, and passes
 * it to Seal; LoadString takes the same path back through Open but never creates a key. The key is
 * cached per file path. Saving reports key trouble by exception, loading by an error in the log
 * and an absent value.
 */
#include "game/foundation/save/SaveDataManager.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "framework/core/Exceptions.h"
#include "framework/core/Logger.h"
#include "host/core/FileReplace.h"
#include "host/engine/Application.h"
#include "host/prefs/Preferences.h"

namespace Wamelo {
namespace fs = std::filesystem;

namespace {

Pallex::ILogger& Log() { return Pallex::Logger::Get<SaveDataManager>(); }

// SaveString, LoadString and Delete all branch on this. The two sides store different kinds of
// value, so moving an id from one to the other changes how its existing entry is read.
bool IsSecret(SaveDataManager::SaveId id) {
    using Id = SaveDataManager::SaveId;
    return id == Id::STR_LOGIN_TOKEN || id == Id::STR_LINK_TOKEN || id == Id::STR_DROVIK_CODE;
}

// Sealed value: format byte, nonce, ciphertext, tag. The key's name is authenticated with
// it, so a value moved under another key does not open.
constexpr std::uint8_t kSealFormat = 1;
// 32 bytes is the AES-256 key length. The nonce and tag sizes are part of the stored layout, so
// changing one makes existing sealed values unreadable.
constexpr std::size_t kKeySize = 32;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;

using Key = std::array<std::uint8_t, kKeySize>;

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// Owns the OpenSSL context and frees it on each way out, exceptions included. If the constructor
// throws, the destructor does not run, but then there is nothing to free.
struct CipherContext {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
    CipherContext() {
        if (!ctx) throw std::bad_alloc();
    }
    CipherContext(const CipherContext&) = delete;
    CipherContext& operator=(const CipherContext&) = delete;
};

// The key of the sealed values, read once per store location.
struct KeyCache {
    // The key file this key was read from; StoreKey reads again when the path differs.
    std::string path;
    Key key{};
    bool loaded = false;

    // OPENSSL_cleanse is used because the compiler may drop an ordinary clear of memory that is
    // about to die.
    ~KeyCache() { OPENSSL_cleanse(key.data(), key.size()); }
    void Forget() {
        OPENSSL_cleanse(key.data(), key.size());
        loaded = false;
        path.clear();
    }
};

KeyCache& TheKeyCache() {
    static KeyCache cache;
    return cache;
}

// Only Absent allows a new key to be made. Unusable means that something is there, or may be, that
// existing values could depend on, so it is not overwritten.
enum class KeyRead { Ok, Absent, Unusable };

KeyRead ReadKeyFile(const std::string& path, Key& key) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? KeyRead::Absent : KeyRead::Unusable;
    std::size_t got = 0;
    std::uint8_t extra = 0;
    // read may return fewer bytes than asked for, so the loop goes on until the key is full. An
    // interrupted call is repeated; end of file or another error leaves `got` short, which ends as
    // Unusable.
    while (got < key.size()) {
        const ssize_t n = ::read(fd, key.data() + got, key.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    // Tries for one byte more: a file of 33 bytes is refused, not cut to 32.
    const bool longer = got == key.size() && ::read(fd, &extra, 1) > 0;
    ::close(fd);
    return got == key.size() && !longer ? KeyRead::Ok : KeyRead::Unusable;
}

// Made from the system's random source and written whole (temporary file, then renamed) so
// that a crash never leaves half a key.
void CreateKeyFile(const std::string& path, Key& key) {
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1)
        throw Pallex::InvalidOperationException("SaveDataManager: no random bytes for the store key");
    // The length is passed explicitly because a random key can contain zero bytes.
    const host::FileReplaceResult result =
        host::ReplaceFile(path, std::string_view(reinterpret_cast<const char*>(key.data()), key.size()));
    if (!result.created)
        throw Pallex::InvalidOperationException("SaveDataManager: cannot create '" + path +
                                                "': " + ErrnoText(result.error));
    if (result.error != 0)
        throw Pallex::InvalidOperationException("SaveDataManager: cannot write '" + path +
                                                "': " + ErrnoText(result.error));
}

// The key for the current store; with `create`, made when there is none yet. Null when there
// is none that can be used.
const Key* StoreKey(bool create) {
    KeyCache& cache = TheKeyCache();
    const std::string path = SaveDataManager::SecretKeyFilePath();
    // The pointer leads into the cache, so it is good only until the cache is next forgotten or
    // reloaded.
    if (cache.loaded && cache.path == path) return &cache.key;
    cache.Forget();
    const KeyRead read = ReadKeyFile(path, cache.key);
    if (read == KeyRead::Unusable) {
        // Stops a save before anything is written, so an unreadable key file is not replaced by a
        // new key that could not open the older values.
        if (create)
            throw Pallex::InvalidOperationException("SaveDataManager: the store key '" + path +
                                                    "' cannot be used; move it away to start with a new one");
        return nullptr;
    }
    if (read == KeyRead::Absent) {
        // A load has no use for a new key, as it could not open anything already stored.
        if (!create) return nullptr;
        // A failure here is not reported on its own; it shows up when CreateKeyFile cannot write
        // the file.
        std::error_code ignored;
        fs::create_directories(fs::path(path).parent_path(), ignored);
        CreateKeyFile(path, cache.key);
    }
    cache.path = path;
    // Set only after the key was read or written in full, so an exception on the way leaves the
    // cache unloaded.
    cache.loaded = true;
    return &cache.key;
}

// Returns the format byte, nonce, ciphertext and tag in one buffer. A text of 5 bytes gives 1 + 12
// + 5 + 16 = 34 bytes, with the ciphertext at offset 13 and the tag at 18.
SaveDataManager::Bytes Seal(const Key& key, const std::string& name, const std::string& text) {
    SaveDataManager::Bytes out(1 + kNonceSize + text.size() + kTagSize);
    out[0] = kSealFormat;
    std::uint8_t* nonce = out.data() + 1;
    std::uint8_t* cipher = nonce + kNonceSize;
    // GCM must not see the same nonce twice under one key, so each call draws a new one. Sealing
    // the same text again therefore gives different bytes.
    if (RAND_bytes(nonce, static_cast<int>(kNonceSize)) != 1)
        throw Pallex::InvalidOperationException("SaveDataManager: no random bytes for a nonce");
    CipherContext c;
    int len = 0;
    // The order matters: the cipher is chosen first, then the nonce length, then key and nonce are
    // set. The update with a null output feeds in the name, which is authenticated but not stored
    // in the result.
    bool ok =
        EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) == 1 &&
        EVP_EncryptInit_ex(c.ctx, nullptr, nullptr, key.data(), nonce) == 1 &&
        EVP_EncryptUpdate(c.ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(name.data()),
                          static_cast<int>(name.size())) == 1;
    // An empty text has no ciphertext, but its tag still covers the name.
    if (ok && !text.empty())
        ok = EVP_EncryptUpdate(c.ctx, cipher, &len, reinterpret_cast<const unsigned char*>(text.data()),
                               static_cast<int>(text.size())) == 1;
    // The tag exists only after the final call. GCM writes no bytes in that call, so the pointer
    // to the tag's place does no harm.
    ok = ok && EVP_EncryptFinal_ex(c.ctx, cipher + text.size(), &len) == 1 &&
         EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize), cipher + text.size()) ==
             1;
    if (!ok) throw Pallex::InvalidOperationException("SaveDataManager: encryption failed");
    return out;
}

// Reverses Seal. A wrong key, another name or a changed byte makes the tag check fail, and the
// answer is nullopt with no hint as to which it was.
std::optional<std::string> Open(const Key& key, const std::string& name,
                                const SaveDataManager::Bytes& sealed) {
    // At least 29 bytes are needed, the size of a sealed empty text; without this test the
    // subtraction below could wrap around.
    if (sealed.size() < 1 + kNonceSize + kTagSize || sealed[0] != kSealFormat) return std::nullopt;
    const std::uint8_t* nonce = sealed.data() + 1;
    const std::uint8_t* cipher = nonce + kNonceSize;
    const std::size_t size = sealed.size() - 1 - kNonceSize - kTagSize;
    std::string text(size, '\0');
    std::uint8_t tag[kTagSize];
    // Copied because the OpenSSL call takes a pointer to non-const data, while `sealed` is const.
    std::copy(cipher + size, cipher + size + kTagSize, tag);
    CipherContext c;
    int len = 0;
    bool ok =
        EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) == 1 &&
        EVP_DecryptInit_ex(c.ctx, nullptr, nullptr, key.data(), nonce) == 1 &&
        EVP_DecryptUpdate(c.ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(name.data()),
                          static_cast<int>(name.size())) == 1;
    if (ok && size > 0)
        ok = EVP_DecryptUpdate(c.ctx, reinterpret_cast<unsigned char*>(text.data()), &len, cipher,
                               static_cast<int>(size)) == 1;
    // The tag has to be set before the final call, which does the comparison. Until that succeeds
    // the decrypted text is unverified and must not be returned.
    ok = ok && EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag) == 1 &&
         EVP_DecryptFinal_ex(c.ctx, reinterpret_cast<unsigned char*>(text.data()) + size, &len) == 1;
    if (!ok) {
        // Wipes the unverified text before its memory is released.
        OPENSSL_cleanse(text.data(), text.size());
        return std::nullopt;
    }
    return text;
}

}  // namespace

// The enumerator's own name is the storage key, so renaming an entry cuts it off from its stored
// value. For sealed strings the name is also authenticated. A number outside the list becomes its
// decimal text.
std::string SaveDataManager::KeyOf(SaveId saveid) {
    switch (saveid) {
#define WAMELO_SAVE_ID_NAME(name, value) \
    case SaveId::name:                   \
        return #name;
        WAMELO_SAVE_IDS(WAMELO_SAVE_ID_NAME)
#undef WAMELO_SAVE_ID_NAME
    }
    return std::to_string(static_cast<std::int32_t>(saveid));
}

// Does not return; the record methods rely on that to stop before they touch the store.
void SaveDataManager::WrongRange(SaveId saveid, std::string_view kind) {
    throw Pallex::NotSupportedException("SaveDataManager: " + KeyOf(saveid) + " does not keep " +
                                        std::string(kind));
}

void SaveDataManager::WarnNull(SaveId saveid) { Log().Warn("Load: " + KeyOf(saveid) + " = data is null"); }

void SaveDataManager::SaveBool(SaveId saveid, bool value) {
    host::Preferences::SetBool(KeyOf(saveid), value);
}
void SaveDataManager::SaveInt(SaveId saveid, std::int32_t value) {
    host::Preferences::SetInt(KeyOf(saveid), value);
}
void SaveDataManager::SaveFloat(SaveId saveid, float value) {
    host::Preferences::SetFloat(KeyOf(saveid), value);
}
void SaveDataManager::SaveBytes(SaveId saveid, std::span<const std::uint8_t> value) {
    host::Preferences::SetBytes(KeyOf(saveid), value);
}

std::optional<bool> SaveDataManager::LoadBool(SaveId saveid) {
    const std::string key = KeyOf(saveid);
    // Two reads with different defaults tell "absent or of another kind" from a stored value.
    const bool value = host::Preferences::GetBool(key, false);
    // A stored true returns after the first read. A stored false answers false to both reads,
    // while an absent key answers false and then true, which gives nullopt.
    if (value || !host::Preferences::GetBool(key, true)) return value;
    return std::nullopt;
}

std::optional<std::int32_t> SaveDataManager::LoadInt(SaveId saveid) {
    const std::string key = KeyOf(saveid);
    const std::int32_t value = host::Preferences::GetInt(key, 0);
    // A stored 0 reads 0 both times and is returned; an absent key reads 0 and then 1.
    if (value != 0 || host::Preferences::GetInt(key, 1) == 0) return value;
    return std::nullopt;
}

std::optional<float> SaveDataManager::LoadFloat(SaveId saveid) {
    const std::string key = KeyOf(saveid);
    const float value = host::Preferences::GetFloat(key, 0.0f);
    // Same idea: a stored 0.0 is still 0.0 on the second read, while an absent key gives back the
    // default 1.0.
    if (value != 0.0f || host::Preferences::GetFloat(key, 1.0f) != 1.0f) return value;
    return std::nullopt;
}

std::optional<SaveDataManager::Bytes> SaveDataManager::LoadBytes(SaveId saveid) {
    return host::Preferences::TryGetBytes(KeyOf(saveid));
}

void SaveDataManager::SaveString(SaveId saveid, const std::optional<std::string>& savedata) {
    const std::string key = KeyOf(saveid);
    // A null text is kept as the empty one: the store has no null.
    const std::string& text = savedata ? *savedata : std::string();
    if (!IsSecret(saveid)) {
        host::Preferences::SetString(key, text);
        return;
    }
    // Throws when no key can be had, which leaves the previous entry as it was.
    const Key* storeKey = StoreKey(true);
    host::Preferences::SetBytes(key, Seal(*storeKey, key, text));
    // Secrets are written out at once; other strings return above without a save.
    host::Preferences::Save();
}

std::optional<std::string> SaveDataManager::LoadString(SaveId saveid) {
    const std::string key = KeyOf(saveid);
    if (!IsSecret(saveid)) return host::Preferences::TryGetString(key);
    // A secret that was never saved is an ordinary case and returns before the error below can be
    // logged.
    if (!host::Preferences::HasKey(key)) return std::nullopt;
    const std::optional<Bytes> sealed = host::Preferences::TryGetBytes(key);
    const Key* storeKey = StoreKey(false);
    std::optional<std::string> text;
    // Stays empty when the entry is not bytes, when there is no usable key or when Open refuses;
    // all three end in the same log line. The stored entry is left in place.
    if (sealed && storeKey) text = Open(*storeKey, key, *sealed);
    if (!text)
        Log().Error("Load: " + key + " cannot be decrypted (is " + SecretKeyFileName +
                    " missing or replaced?); it reads as absent");
    return text;
}

bool SaveDataManager::Exists(SaveId saveid) { return host::Preferences::HasKey(KeyOf(saveid)); }

void SaveDataManager::Delete(SaveId saveid) {
    host::Preferences::DeleteKey(KeyOf(saveid));
    // As when saving, a change to a secret is written out at once.
    if (IsSecret(saveid)) host::Preferences::Save();
}

namespace {
// Lives in memory only and starts at 0 in each process.
std::uint64_t deleteAllCount = 0;
}  // namespace

// Clears the preferences and does not itself remove the key file or the cached key, so later
// secrets can go on using them. The count rises last, after the cleared store was saved.
void SaveDataManager::DeleteAll() {
    host::Preferences::DeleteAll();
    host::Preferences::Save();
    ++deleteAllCount;
}

std::uint64_t SaveDataManager::DeleteAllCount() { return deleteAllCount; }

void SaveDataManager::SaveRecordBytes(SaveId saveid, std::span<const std::uint8_t> bytes) {
    // Tested before the write, so an id outside the record range changes nothing.
    if (!IsRecordId(saveid)) WrongRange(saveid, "a record");
    SaveBytes(saveid, bytes);
}

std::optional<SaveDataManager::Bytes> SaveDataManager::LoadRecordBytes(SaveId saveid) {
    if (!IsRecordId(saveid)) WrongRange(saveid, "a record");
    return LoadBytes(saveid);
}

std::string SaveDataManager::GetSaveDir() { return host::Application::PersistentDataPath() + "/save"; }

std::string SaveDataManager::GetPath(const std::string& key) { return GetSaveDir() + "/" + key; }

// True means that this call made the directory, false that it was already there.
bool SaveDataManager::CreateSaveDir() {
    const fs::path dir = GetSaveDir();
    std::error_code error;
    // An error from this probe is not examined; create_directories then sets `error` anew, and
    // that result decides.
    if (fs::is_directory(dir, error)) return false;
    fs::create_directories(dir, error);
    if (error)
        throw Pallex::InvalidOperationException("SaveDataManager: cannot create '" + dir.string() +
                                                "': " + error.message());
    return true;
}

// The key lies beside the preferences file and follows it when its location changes, which
// StoreKey notices by comparing paths.
std::string SaveDataManager::SecretKeyFilePath() {
    return (host::Preferences::FilePath().parent_path() / SecretKeyFileName).string();
}

// Wipes the cached key, so the next use reads the key file again.
void SaveDataManager::ResetForTests() { TheKeyCache().Forget(); }

}  // namespace Wamelo
