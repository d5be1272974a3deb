// A running server in a fresh data directory with placeholder keys, and a client that signs
// and opens envelopes with OpenSSL directly, so that a fault in the server's own protocol code
// is not mirrored here.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "devserver/DevServer.h"
#include "host/engine/Clock.h"
#include "host/settings/Settings.h"

namespace devtest {

namespace fs = std::filesystem;

// The fixture puts the first three into the server's settings, and Sign and Open use the same
// values, so both sides derive equal keys. Changing one here changes both sides together.
inline constexpr const char* kKey = "k3y!Ab9";
inline constexpr const char* kShort = "tAg4";
inline constexpr const char* kLong = "longtag-1234";
inline constexpr const char* kVersion = "1.4.0";

inline std::string Hex(const unsigned char* data, std::size_t size) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        out.push_back(digits[data[i] >> 4]);
        out.push_back(digits[data[i] & 15]);
    }
    return out;
}

// Gives the 32 raw bytes of an HMAC-SHA256, not hex. The string is built with its size because the
// bytes may include zeros, and the result serves as input to further HMACs and as a cipher key.
inline std::string HmacRaw(const std::string& key, const std::string& message) {
    unsigned char out[32];
    unsigned int size = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(message.data()), message.size(), out, &size);
    return std::string(reinterpret_cast<char*>(out), size);
}

inline std::string Sha256HexOf(const std::string& text) {
    unsigned char out[32];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), out);
    return Hex(out, 32);
}

// Holds the parts of a request that enter its signature. A test can change one field and leave the
// others at values that suit the local server.
struct SignInput {
    std::string Method = "GET";
    std::string Host = "127.0.0.1";
    std::string Path;
    std::string Query;
    std::string Timestamp;
    std::string Version = kVersion;
    std::string Body;
};

// Chains three HMACs and then signs the request text with the outcome. Note the argument order:
// HmacRaw takes the key first, so the timestamp, the version and the long tag are the keys in
// turn, while the secret with its short tag is the first message.
inline std::string Sign(const SignInput& in, const std::string& key = kKey, const std::string& shortTag = kShort,
                        const std::string& longTag = kLong) {
    const std::string k1 = HmacRaw(in.Timestamp, shortTag + key);
    const std::string k2 = HmacRaw(in.Version, k1);
    const std::string k3 = HmacRaw(longTag, k2);
    // The signing key is the 64 characters of hex text, not the 32 bytes of k3. Passing k3 itself
    // would give another signature.
    const std::string signingKey =
        Hex(reinterpret_cast<const unsigned char*>(k3.data()), k3.size());
    // Seven parts are joined by six newlines, and empty ones keep their place. A GET of /gift/list
    // without a query has an empty line after the path, and without a body the text ends in the
    // newline after the version.
    const std::string canonical = in.Method + "\n" + in.Host + "\n" + in.Path + "\n" + in.Query + "\n" +
                                  in.Timestamp + "\n" + in.Version + "\n" +
                                  (in.Body.empty() ? std::string() : Sha256HexOf(in.Body));
    const std::string mac = HmacRaw(signingKey, canonical);
    return Hex(reinterpret_cast<const unsigned char*>(mac.data()), mac.size());
}

// The JSON inside an envelope; fails the test and answers nothing when it is not one.
inline std::optional<std::string> Open(const std::string& body) {
    // An envelope starts with 36 bytes: 16 that enter the key derivation, 16 of initialisation
    // vector and 4 of length. The ciphertext follows.
    if (body.size() < 36) return std::nullopt;
    const auto* bytes = reinterpret_cast<const unsigned char*>(body.data());
    // The length is big-endian, so the bytes 0, 0, 1, 16 mean 272 and the whole body must be 308
    // bytes. The casts come before the shifts to keep the arithmetic unsigned.
    const std::uint32_t n = (std::uint32_t(bytes[32]) << 24) | (std::uint32_t(bytes[33]) << 16) |
                            (std::uint32_t(bytes[34]) << 8) | bytes[35];
    if (n != body.size() - 36) return std::nullopt;
    // The key depends on the first 16 bytes of this envelope, and the 32 bytes of the HMAC are
    // just the size AES-256 takes.
    const std::string aesKey = HmacRaw(kKey, std::string(kShort) + body.substr(0, 16));
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // OpenSSL may write up to one block more than its input while deciphering, hence the 16 spare
    // bytes.
    std::string out(n + 16, '\0');
    int written = 0, last = 0;
    // The steps stop at the first failure. The final one checks the padding and writes after what
    // the update produced, so it needs the count in written. The context is freed before the
    // outcome is looked at, which covers both ways out.
    const bool ok =
        EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char*>(aesKey.data()),
                           bytes + 16) == 1 &&
        EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &written, bytes + 36,
                          static_cast<int>(n)) == 1 &&
        EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + written, &last) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) return std::nullopt;
    // Cuts off padding and spare room. For 32 bytes of ciphertext holding 20 of text, the update
    // gives 16 and the final step 4.
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

inline fs::path MakeScratch(const char* name) {
    // mkdtemp replaces the six X characters in place and creates the directory, so pattern itself
    // becomes the path returned.
    std::string pattern = (fs::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

struct Reply {
    int Status = 0;
    std::string Body;     // as received
    std::string Json;     // deciphered when it was an envelope, else the body
    httplib::Headers Headers;
    bool Failed = false;  // no answer (transport failure)

    std::string Header(const std::string& name) const {
        auto it = Headers.find(name);
        return it == Headers.end() ? std::string() : it->second;
    }
};

class DevServerTest : public ::testing::Test {
protected:
    // The resets come before the overrides, which they would otherwise wipe, and the server starts
    // last so that it finds the keys in place.
    void SetUp() override {
        host::Clock::ResetForTests();
        host::Settings::ResetForTests();
        host::Settings::Override("WAMELO_PRE_SHARED_KEY", kKey);
        host::Settings::Override("WAMELO_SHORT_TAG", kShort);
        host::Settings::Override("WAMELO_LONG_TAG", kLong);
        scratch_ = MakeScratch("devserver-test");
        StartServer();
    }

    void TearDown() override {
        // The client goes before the server it talks to, and the directory is removed once the
        // server no longer exists. The error code overload keeps a failed removal from throwing.
        client_.reset();
        server_.reset();
        host::Settings::ResetForTests();
        std::error_code ignored;
        fs::remove_all(scratch_, ignored);
    }

    // The data directory is the same at each start within a test, so a restarted server meets the
    // files of the one before.
    void StartServer() {
        devserver::DevServerOptions options;
        options.DataDir = scratch_ / "data";
        options.Log = [](const std::string&) {};
        server_ = std::make_unique<devserver::DevServer>(options);
        server_->Start();
        // The port is asked of the started server, so a new client is needed after each start.
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->Port());
        client_->set_read_timeout(10, 0);
    }

    // The old server is destroyed before the new one is made, so two never share the data
    // directory.
    void RestartServer() {
        client_.reset();
        server_.reset();
        StartServer();
    }

    std::string Now() const { return std::to_string(host::Clock::UnixTimeSeconds()); }

    // A request signed as the client signs it; `session` goes in "X-Zell-Authorization".
    Reply Call(const std::string& method, const std::string& target, const std::string& body = {},
               const std::string& session = {}) {
        SignInput in;
        in.Method = method;
        // Splits at the first question mark, which belongs to neither part: "/a?x=1" gives "/a"
        // and "x=1".
        const auto mark = target.find('?');
        in.Path = target.substr(0, mark);
        in.Query = mark == std::string::npos ? std::string() : target.substr(mark + 1);
        in.Timestamp = Now();
        in.Body = body;
        // The timestamp is read once and used in both header and signature, as a second reading
        // could differ. The session header is not part of what is signed.
        httplib::Headers headers = {{"X-Zell-Version", in.Version}, {"X-Zell-Timestamp", in.Timestamp},
                                    {"X-Zell-Signature", Sign(in)}};
        if (!session.empty()) headers.emplace("X-Zell-Authorization", session);
        return Send(method, target, headers, body);
    }

    Reply Send(const std::string& method, const std::string& target, const httplib::Headers& headers,
               const std::string& body = {}) {
        // Anything but GET is sent as a POST, and a GET goes out without the body argument.
        httplib::Result result = method == "GET" ? client_->Get(target.c_str(), headers)
                                                 : client_->Post(target.c_str(), headers, body, "application/json");
        Reply reply;
        if (!result) {
            reply.Failed = true;
            return reply;
        }
        reply.Status = result->status;
        reply.Body = result->body;
        reply.Headers = result->headers;
        reply.Json = reply.Body;
        // Only a 200 answer with one of these headers is opened. Errors and plain answers keep
        // their body as Json, and an envelope that does not open leaves Json empty besides failing
        // the test.
        if (reply.Status == 200 && (reply.Header("X-Zell-Verify") == "success" || reply.Header("X-Zell-Encrypt") == "true")) {
            auto opened = Open(reply.Body);
            EXPECT_TRUE(opened.has_value()) << target << ": the answer is not an envelope";
            reply.Json = opened.value_or("");
        }
        return reply;
    }

    fs::path scratch_;
    std::unique_ptr<devserver::DevServer> server_;
    std::unique_ptr<httplib::Client> client_;
};

}  // namespace devtest
