// The fake Play store's saved state: its signing key and unfinished purchases survive a new
// process, and each purchase's JSON carries a signature its public key verifies.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <sys/stat.h>

#include <filesystem>

#include "host/android/Device.h"
#include "host/android/FakePlayStore.h"
#include "host/android/FakePlayStoreState.h"

namespace {

using Store = host::android::FakePlayStore;
namespace fs = std::filesystem;

// Decodes padded base64 whose length is a multiple of four. EVP_DecodeBlock writes three bytes for
// every four characters and counts padding as zero bytes, so one byte is taken off for each
// trailing '='. For example, "QQ==" decodes to a count of 3, and two padding signs leave the
// single byte "A".
std::vector<unsigned char> Decode(const std::string& text) {
    std::vector<unsigned char> out(text.size() / 4 * 3);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    std::size_t size = static_cast<std::size_t>(n);
    for (std::size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) --size;
    out.resize(size);
    return out;
}

// Checks a base64 signature over the exact bytes of text with SHA-256, using a public key given as
// base64 DER. A key that cannot be parsed counts as not verified.
bool Verifies(const std::string& publicKey, const std::string& text, const std::string& signature) {
    const auto der = Decode(publicKey);
    // d2i_PUBKEY moves the pointer it is given past the parsed bytes, so it gets a copy and not
    // the vector's own pointer.
    const unsigned char* p = der.data();
    EVP_PKEY* key = d2i_PUBKEY(nullptr, &p, static_cast<long>(der.size()));
    if (!key) return false;
    const auto sig = Decode(signature);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    // Both calls must return exactly 1. A mismatch gives 0, but errors can give negative values,
    // which would pass as true in a plain test. The verification is skipped if the setup fails.
    const bool ok = EVP_DigestVerifyInit(ctx, nullptr, EVP_sha256(), nullptr, key) == 1 &&
                    EVP_DigestVerify(ctx, sig.data(), sig.size(), reinterpret_cast<const unsigned char*>(text.data()),
                                     text.size()) == 1;
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(key);
    return ok;
}

class FakePlayStoreStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::android::Device::ResetForTests();
        // The process id keeps test processes that run at the same time out of each other's
        // folder. A leftover folder with the same id is removed first, so that no old key is
        // loaded.
        dir = fs::temp_directory_path() / ("fake-play-store-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        host::android::Device::ResetForTests();
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(FakePlayStoreStateTest, TheKeyAndUnfinishedPurchasesOutliveTheProcess) {
    const fs::path file = dir / "play-store.json";
    Store::UseStateFile(file);
    struct stat info {};
    // The file must exist as soon as it has been chosen, before any purchase is made.
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also carries and leaves the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the private key is the owner's only";
    const std::string key = Store::PublicKeyBase64();
    const auto granted = Store::Grant("coin_100");
    EXPECT_TRUE(Verifies(key, granted.originalJson, granted.signature));
    // One added space is enough to break the signature, so the JSON has to be passed on byte for
    // byte and never reformatted.
    EXPECT_FALSE(Verifies(key, granted.originalJson + " ", granted.signature));

    host::android::Device::ResetForTests();  // a new process
    Store::UseStateFile(file);
    EXPECT_EQ(Store::PublicKeyBase64(), key);
    const auto owned = Store::Owned();
    ASSERT_EQ(owned.size(), 1u);
    EXPECT_EQ(owned[0].purchaseToken, granted.purchaseToken);
    EXPECT_EQ(owned[0].signature, granted.signature);
    // The order counter has to come back from the file along with the key. Starting over would
    // give this purchase the order number of the first.
    EXPECT_NE(Store::Grant("coin_550").orderId, granted.orderId) << "order numbers go on";
}

TEST_F(FakePlayStoreStateTest, EveryFreshStoreHasAKeyOfItsOwn) {
    Store::UseStateFile(dir / "a.json");
    const std::string first = Store::PublicKeyBase64();
    // Without the reset the second file might simply receive the key already in memory. With it,
    // each file has to get a key made for it.
    host::android::Device::ResetForTests();
    Store::UseStateFile(dir / "b.json");
    EXPECT_NE(Store::PublicKeyBase64(), first);
}

}  // namespace

// A key saved under a pass phrase cannot be read without one: it is dropped (the store makes a
// new one) and nobody is asked for a pass phrase on the terminal.
TEST(FakePlayStoreStateFile, AnEncryptedKeyIsDroppedWithoutAPassPhrasePrompt) {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    ASSERT_NE(key, nullptr);
    BIO* bio = BIO_new(BIO_s_mem());
    static char phrase[] = "phrase";
    // With no callback given, OpenSSL takes the last argument as the pass phrase, a
    // null-terminated string. The cipher argument is what makes the PEM encrypted.
    ASSERT_EQ(PEM_write_bio_PrivateKey(bio, key, EVP_aes_128_cbc(), nullptr, 0, nullptr, phrase), 1);
    char* data = nullptr;
    // The data pointer belongs to the BIO, so the text is copied into a string before the BIO is
    // freed.
    const long size = BIO_get_mem_data(bio, &data);
    const std::string pem(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    EVP_PKEY_free(key);

    std::string escaped;
    // JSON strings may not contain raw line breaks, so each one in the PEM text becomes a
    // backslash and an n.
    for (char c : pem) escaped += c == '\n' ? std::string("\\n") : std::string(1, c);
    const auto state = host::android::ReadFakePlayStoreState(R"({"serial":4,"key":")" + escaped +
                                                             R"(","owned":[{"orderId":"GPA.4"}]})");
    ASSERT_TRUE(state.has_value());
    // Only the key is lost. The serial and the purchases beside it must still be read.
    EXPECT_EQ(state->key, nullptr);
    EXPECT_EQ(state->serial, 4);
    ASSERT_EQ(state->owned.size(), 1u);
    EXPECT_EQ(state->owned[0].orderId, "GPA.4");
    EXPECT_EQ(state->owned[0].itemType, "inapp") << "a missing member takes its default";

    // A root that is not an object, or text that breaks off, gives no state at all, unlike the
    // unreadable key above.
    EXPECT_FALSE(host::android::ReadFakePlayStoreState("[1,2]").has_value());
    EXPECT_FALSE(host::android::ReadFakePlayStoreState("{\"serial\":").has_value());
}
