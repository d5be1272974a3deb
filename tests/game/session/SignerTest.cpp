#include <optional>
#include <string>
#include <vector>

#include "tests/game/session/SessionFixture.h"

namespace session_test {
namespace {

using Wamelo::OpenApi::Client::HttpRequestMessage;
namespace Hooks = Wamelo::OpenApi::Client::ApiHooks;

HttpRequestMessage Request(const std::string& method, const std::string& uri, std::optional<std::string> body,
                           const std::string& timestamp = "1767225600",
                           const std::string& version = "1.2.3") {
    HttpRequestMessage r;
    r.Method = method;
    r.RequestUri = uri;
    r.AddHeader("X-Zell-Identifier", "build-id");
    r.AddHeader("X-Zell-Version", version);
    r.AddHeader("X-Zell-Authorization", "session");
    r.AddHeader("X-Zell-Timestamp", timestamp);
    r.AddHeader("X-Zell-Platform", "2");
    r.Content = std::move(body);
    return r;
}

struct SignCase {
    const char* what;
    const char* method;
    const char* uri;
    std::optional<std::string> body;
    // What the signature must cover.
    const char* signedMethod;
    const char* host;
    const char* path;
    const char* query;
};

const SignCase kSignCases[] = {
    {"POST with a body", "POST", "https://api.example.test/zell/go", R"({"feature_items":[1,2]})", "POST",
     "api.example.test", "/zell/go", ""},
    {"POST without a body", "POST", "https://api.example.test/zell/skip", std::nullopt, "POST",
     "api.example.test", "/zell/skip", ""},
    {"POST with an empty body", "POST", "https://api.example.test/zell/skip", "", "POST", "api.example.test",
     "/zell/skip", ""},
    {"GET without a query", "GET", "https://api.example.test/home/status", std::nullopt, "GET",
     "api.example.test", "/home/status", ""},
    {"GET with a query", "GET", "https://api.example.test/echo/get?message=hi&status=2", std::nullopt, "GET",
     "api.example.test", "/echo/get", "message=hi&status=2"},
    {"escapes kept in the query", "GET", "https://api.example.test/echo/get?message=a%20b%2Fc%3D&x=%E3%81%82",
     std::nullopt, "GET", "api.example.test", "/echo/get", "message=a%20b%2Fc%3D&x=%E3%81%82"},
    {"the path decoded", "GET", "https://api.example.test/a%20b/%E3%81%82/c", std::nullopt, "GET",
     "api.example.test", "/a b/\xE3\x81\x82/c", ""},
    {"a host with a port", "POST", "http://127.0.0.1:18443/account/login", R"({"token":"t"})", "POST",
     "127.0.0.1", "/account/login", ""},
    {"another method signs as POST", "PUT", "https://api.example.test/x", "{}", "POST", "api.example.test",
     "/x", ""},
    {"an empty query after '?'", "GET", "https://api.example.test/metadata/?", std::nullopt, "GET",
     "api.example.test", "/metadata/", ""},
};

using SignerTest = SessionTest;

TEST_F(SignerTest, SignaturesMatchTheAlgorithm) {
    for (const SignCase& c : kSignCases) {
        SCOPED_TRACE(c.what);
        HttpRequestMessage request = Request(c.method, c.uri, c.body);
        const std::string canonical =
            RefCanonical(c.signedMethod, c.host, c.path, c.query, "1767225600", "1.2.3", c.body.value_or(""));

        const APIServer::ZellRequest zell(request, request.Content);
        EXPECT_EQ(zell.Method, c.signedMethod);
        EXPECT_EQ(zell.Host, c.host);
        EXPECT_EQ(zell.Path, c.path);
        EXPECT_EQ(zell.Query, c.query);
        EXPECT_EQ(zell.GenerateCanonicalString(), canonical);

        const std::size_t before = request.Headers.size();
        APIServer::GenerateSignature(request);
        ASSERT_EQ(request.Headers.size(), before + 1);
        EXPECT_EQ(request.Headers.back().Name, "X-Zell-Signature");
        EXPECT_EQ(request.Headers.back().Value, RefSignature(canonical, "1767225600", "1.2.3"));
    }
}

TEST_F(SignerTest, CanonicalLinesForBodilessRequestsEndEmpty) {
    HttpRequestMessage get = Request("GET", "https://api.example.test/home/status", std::nullopt);
    EXPECT_EQ(APIServer::ZellRequest(get, get.Content).GenerateCanonicalString(),
              "GET\napi.example.test\n/home/status\n\n1767225600\n1.2.3\n");
}

TEST_F(SignerTest, SigningKeyEntersAsItsHexText) {
    HttpRequestMessage request = Request("POST", "https://api.example.test/zell/go", "{}");
    const APIServer::ZellRequest zell(request, request.Content);
    const Bytes raw = RefKeyBytes("1767225600", "1.2.3");
    EXPECT_EQ(zell.GenerateKey(), RefHex(raw));
    EXPECT_EQ(zell.GenerateKey().size(), 64u);
    const std::string canonical = zell.GenerateCanonicalString();
    EXPECT_EQ(zell.GenerateSignature(), RefHex(RefHmac(ToBytes(RefHex(raw)), ToBytes(canonical))));
    EXPECT_NE(zell.GenerateSignature(), RefHex(RefHmac(raw, ToBytes(canonical))));
}

TEST_F(SignerTest, TimestampAndVersionChangeTheSignature) {
    auto signature = [](const std::string& timestamp, const std::string& version) {
        HttpRequestMessage r =
            Request("POST", "https://api.example.test/zell/go", R"({"a":1})", timestamp, version);
        return APIServer::ZellRequest(r, r.Content).GenerateSignature();
    };
    const std::string base = signature("1767225600", "1.2.3");
    EXPECT_NE(signature("1767225601", "1.2.3"), base);
    EXPECT_NE(signature("1767225600", "1.2.4"), base);
    EXPECT_EQ(signature("1767225600", "1.2.3"), base);
}

TEST_F(SignerTest, RequestWithoutTimestampOrVersionGoesUnsigned) {
    APIServer::Init(APIServer::WameloServerID::AWSPrd, std::nullopt);  // installs the hooks
    for (const char* header : {"X-Zell-Timestamp", "X-Zell-Version"}) {
        SCOPED_TRACE(header);
        HttpRequestMessage request = Request("POST", "https://api.example.test/zell/go", "{}");
        std::erase_if(request.Headers, [&](const auto& h) { return h.Name == header; });
        const auto before = request.Headers;
        Hooks::Sign(request);
        EXPECT_FALSE(request.FirstHeader("X-Zell-Signature").has_value());
        EXPECT_EQ(request.Headers.size(), before.size());
        EXPECT_TRUE(ClientLogged(header)) << AllLogText();
    }
}

TEST_F(SignerTest, MissingOrMisSizedKeysRefuseWithoutShowingThem) {
    struct Case {
        const char* name;
        std::optional<std::string> value;  // none: absent
    };
    const Case cases[] = {
        {"WAMELO_PRE_SHARED_KEY", std::nullopt},
        {"WAMELO_PRE_SHARED_KEY", "Qx8Qx8Qx8"},
        {"WAMELO_SHORT_TAG", "Qx8"},
        {"WAMELO_LONG_TAG", std::nullopt},
        {"WAMELO_LONG_TAG", "Qx8Qx8Qx8Qx8Qx8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.value.value_or("<absent>"));
        ResetAll();
        SetSigningSettings();
        SetUrlSettings();
        if (c.value)
            host::Settings::Override(c.name, *c.value);
        else
            host::Settings::ClearOverride(c.name);

        // At start: the hub refuses to come up, naming the setting.
        try {
            APIServer::Init(APIServer::WameloServerID::AWSPrd, std::nullopt);
            ADD_FAILURE() << "Init accepted the settings";
        } catch (const host::SettingsError& e) {
            EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find("Qx8"), std::string::npos) << e.what();
        }

        // A request signed anyway goes out unsigned, with an Error naming the setting.
        Hooks::SetSignatureHook([](HttpRequestMessage& r) { APIServer::GenerateSignature(r); });
        HttpRequestMessage request = Request("POST", "https://api.example.test/zell/go", "{}");
        Hooks::Sign(request);
        EXPECT_FALSE(request.FirstHeader("X-Zell-Signature").has_value());
        EXPECT_TRUE(ClientLogged(c.name)) << AllLogText();
        const std::string log = AllLogText();
        for (const char* secret : {"Qx8", kPsk, kShortTag, kLongTag})
            EXPECT_EQ(log.find(secret), std::string::npos) << secret;
    }
}

TEST_F(SignerTest, Helpers) {
    EXPECT_EQ(APIServer::ZellRequest::Hash(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(APIServer::ZellRequest::Hash("abc"), RefSha256Hex("abc"));
    EXPECT_EQ(APIServer::ZellRequest::hash_hmac("data", "key"),
              RefHex(RefHmac(ToBytes("key"), ToBytes("data"))));
    const Bytes binary = {0x00, 0xff, 0x10};
    EXPECT_EQ(APIServer::ZellRequest::hash_hmac_binary(binary, ""), RefHmac({}, binary));
    EXPECT_EQ(APIServer::ZellRequest::bin2hex(binary), "00ff10");
    EXPECT_EQ(APIServer::ZellRequest::Concat("ab", binary), (Bytes{'a', 'b', 0x00, 0xff, 0x10}));
}

}  // namespace
}  // namespace session_test
