/*
 * Turns the store's state into JSON text and back, with the signing key carried inside as PEM
 * text. ReadFakePlayStoreState fills a fresh state through small type-checking helpers, and
 * WriteFakePlayStoreState puts out the same member names, so a member added to one must be added
 * to the other. Nothing here opens a file or keeps anything between calls.
 */
#include "host/android/FakePlayStoreState.h"

#include <limits>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace host::android {

namespace {

std::optional<std::string> Member(const rapidjson::Value& v, const char* name) {
    // The object check comes first because rapidjson's HasMember asserts on any other kind of
    // value.
    if (!v.IsObject() || !v.HasMember(name) || !v[name].IsString()) return std::nullopt;
    return std::string(v[name].GetString(), v[name].GetStringLength());
}

// A missing member or one of another type, such as 1 or "true", reads as false.
bool Flag(const rapidjson::Value& v, const char* name) {
    return v.IsObject() && v.HasMember(name) && v[name].IsBool() && v[name].GetBool();
}

// Answers no pass phrase, so an encrypted key fails to read instead of asking the terminal.
int NoPassPhrase(char*, int, int, void*) { return 0; }

std::shared_ptr<EVP_PKEY> ReadKey(const std::string& pem) {
    // BIO_new_mem_buf takes an int length and measures to the first zero byte when it is negative,
    // so a size that would not fit is refused before the cast.
    if (pem.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return nullptr;
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    if (!bio) return nullptr;
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio, nullptr, NoPassPhrase, nullptr);
    BIO_free(bio);
    if (!key) return nullptr;
    // The shared pointer takes over the key and needs OpenSSL's own free function, as EVP_PKEY is
    // an incomplete type here.
    return std::shared_ptr<EVP_PKEY>(key, EVP_PKEY_free);
}

std::string WriteKey(EVP_PKEY& key) {
    BIO* bio = BIO_new(BIO_s_mem());
    if (!bio) return {};
    std::string pem;
    // No cipher is given, so the key is written unencrypted; ReadKey offers no pass phrase and
    // could not read it back otherwise.
    if (PEM_write_bio_PrivateKey(bio, &key, nullptr, nullptr, 0, nullptr, nullptr) == 1) {
        char* data = nullptr;
        // The data pointer looks into the BIO's own memory, so the text is copied out before
        // BIO_free.
        const long size = BIO_get_mem_data(bio, &data);
        if (size > 0) pem.assign(data, static_cast<std::size_t>(size));
    }
    BIO_free(bio);
    return pem;
}

}  // namespace

std::string PublicKeyBase64(EVP_PKEY& key) {
    unsigned char* der = nullptr;
    // Given a null pointer, i2d_PUBKEY allocates the buffer itself, which is why OPENSSL_free
    // releases it below.
    const int size = i2d_PUBKEY(&key, &der);
    if (size <= 0) return {};
    // Four characters for each three bytes begun, plus the zero that EVP_EncodeBlock appends: 294
    // bytes need 4 * 98 + 1 = 393. The resize below then drops that zero, leaving 392.
    std::string out(4 * ((static_cast<std::size_t>(size) + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), der, size);
    OPENSSL_free(der);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::optional<FakePlayStoreState> ReadFakePlayStoreState(std::string_view text) {
    rapidjson::Document doc;
    doc.Parse(text.data(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) return std::nullopt;
    FakePlayStoreState state;
    // A serial that is a fraction or does not fit an int leaves the default 0.
    if (doc.HasMember("serial") && doc["serial"].IsInt()) state.serial = doc["serial"].GetInt();
    if (auto pem = Member(doc, "key")) state.key = ReadKey(*pem);
    if (doc.HasMember("owned") && doc["owned"].IsArray()) {
        // An entry that is not an object still adds a purchase, made of the defaults.
        for (const auto& v : doc["owned"].GetArray()) {
            FakePlayStore::OwnedPurchase p;
            p.itemType = Member(v, "itemType").value_or("inapp");
            p.orderId = Member(v, "orderId").value_or("");
            p.productId = Member(v, "productId").value_or("");
            // The two ids stay optional: WriteString saves a missing one as null, which Member
            // reads back as none, distinct from an empty text.
            p.accountId = Member(v, "accountId");
            p.profileId = Member(v, "profileId");
            if (v.IsObject() && v.HasMember("purchaseTime") && v["purchaseTime"].IsInt64())
                p.purchaseTime = v["purchaseTime"].GetInt64();
            p.purchaseToken = Member(v, "purchaseToken").value_or("");
            p.originalJson = Member(v, "originalJson").value_or("");
            p.signature = Member(v, "signature").value_or("");
            p.autoRenewing = Flag(v, "autoRenewing");
            p.acknowledged = Flag(v, "acknowledged");
            p.isPending = Flag(v, "isPending");
            state.owned.push_back(std::move(p));
        }
    }
    if (doc.HasMember("consumed") && doc["consumed"].IsArray()) {
        // Entries that are not strings are skipped; the rest keep their order.
        for (const auto& v : doc["consumed"].GetArray())
            if (v.IsString()) state.consumed.emplace_back(v.GetString(), v.GetStringLength());
    }
    return state;
}

void WriteString(JsonWriter& w, const char* key, const std::optional<std::string>& value) {
    w.Key(key);
    if (value) {
        w.String(value->c_str(), static_cast<rapidjson::SizeType>(value->size()));
    } else {
        w.Null();
    }
}

void WritePurchase(JsonWriter& w, const FakePlayStore::OwnedPurchase& p, const std::string* packageName) {
    w.StartObject();
    WriteString(w, "itemType", p.itemType);
    WriteString(w, "orderId", p.orderId);
    // With a null `packageName`, as when saving, this member and the developer payload are left
    // out.
    if (packageName) WriteString(w, "packageName", *packageName);
    WriteString(w, "productId", p.productId);
    WriteString(w, "accountId", p.accountId);
    WriteString(w, "profileId", p.profileId);
    w.Key("purchaseTime");
    w.Int64(p.purchaseTime);
    if (packageName) WriteString(w, "developerPayload", std::string());
    WriteString(w, "purchaseToken", p.purchaseToken);
    WriteString(w, "originalJson", p.originalJson);
    WriteString(w, "signature", p.signature);
    w.Key("autoRenewing");
    w.Bool(p.autoRenewing);
    w.Key("acknowledged");
    w.Bool(p.acknowledged);
    w.Key("isPending");
    w.Bool(p.isPending);
    w.EndObject();
}

std::string WriteFakePlayStoreState(const FakePlayStoreState& state) {
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    w.Key("serial");
    w.Int(state.serial);
    // Without a key the member is left out, and reading then leaves the key null.
    if (state.key) {
        const std::string pem = WriteKey(*state.key);
        w.Key("key");
        w.String(pem.data(), static_cast<rapidjson::SizeType>(pem.size()));
    }
    w.Key("owned");
    w.StartArray();
    for (const auto& p : state.owned) WritePurchase(w, p);
    w.EndArray();
    w.Key("consumed");
    w.StartArray();
    for (const auto& token : state.consumed)
        w.String(token.data(), static_cast<rapidjson::SizeType>(token.size()));
    w.EndArray();
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace host::android
