// The signature check and the envelope, against requests signed here straight from OpenSSL.
#include <sys/stat.h>

#include <fstream>
#include <map>
#include <sstream>

#include "game/api/model/Model.h"
#include "host/ads/AttributionService.h"
#include "host/ads/MediationService.h"
#include "tests/devserver/DevServerFixture.h"

namespace devtest {
namespace {

using namespace Wamelo::OpenApi::Model;

// Sends hand-made requests to the local server and checks which ones it accepts and what its
// answers look like on the wire. A test that needs a refused request fills a SignInput, signs it
// with Sign and passes its own headers to Send, while Call signs a good request itself and opens
// the answer. The last tests turn to what the server leaves behind: its request log, read through
// Control(), and its settings file.
class ProtocolTest : public DevServerTest {};

// Each case starts from an input that matches the request and spoils one field of the signed copy
// only. What is sent stays the same, so a 400 shows that the field takes part in the signature.
TEST_F(ProtocolTest, EachSignedFieldChangedAloneIsRefused) {
    struct Case {
        const char* name;
        void (*spoil)(SignInput&);
    };
    const Case cases[] = {
        {"method", [](SignInput& in) { in.Method = "GET"; }},
        {"host", [](SignInput& in) { in.Host = "localhost"; }},
        {"path", [](SignInput& in) { in.Path = "/echo/get"; }},
        {"query", [](SignInput& in) { in.Query = "x=1"; }},
        {"timestamp", [](SignInput& in) { in.Timestamp = std::to_string(std::stoll(in.Timestamp) - 1); }},
        {"version", [](SignInput& in) { in.Version = "1.4.1"; }},
        {"body", [](SignInput& in) { in.Body = R"({"message":"hi!","status":200})"; }},
    };
    const std::string body = R"({"message":"hi","status":200})";
    for (const Case& c : cases) {
        SignInput in;
        in.Method = "POST";
        in.Path = "/echo/post";
        in.Timestamp = Now();
        in.Body = body;
        // Spoiling has to come before Sign. The headers below take kVersion and Now() afresh, not
        // from `in`, so a spoiled version or timestamp reaches the signature alone: with 1000 in
        // the header, 999 is signed.
        c.spoil(in);
        const httplib::Headers headers = {{"X-Zell-Version", kVersion},
                                          {"X-Zell-Timestamp", Now()},
                                          {"X-Zell-Signature", Sign(in)}};
        EXPECT_EQ(Send("POST", "/echo/post", headers, body).Status, 400) << c.name;
    }
    // The same request, signed over what is sent, passes.
    EXPECT_EQ(Call("POST", "/echo/post", body).Status, 200);
}

// All cases share one input that is right for the request, so each refusal comes from the one key,
// tag or header that differs. Sign takes the key and tags by position, which is why a wrong long
// tag needs the right key and short tag spelled out before it.
TEST_F(ProtocolTest, WrongKeysOrMissingHeadersAreRefused) {
    SignInput in;
    in.Path = "/metadata/status";
    in.Timestamp = Now();
    const struct {
        const char* name;
        httplib::Headers headers;
    } cases[] = {
        {"another key", {{"X-Zell-Version", kVersion}, {"X-Zell-Timestamp", in.Timestamp},
                         {"X-Zell-Signature", Sign(in, "k3y!Ab8")}}},
        {"another short tag", {{"X-Zell-Version", kVersion}, {"X-Zell-Timestamp", in.Timestamp},
                               {"X-Zell-Signature", Sign(in, kKey, "tAg5")}}},
        {"another long tag", {{"X-Zell-Version", kVersion}, {"X-Zell-Timestamp", in.Timestamp},
                              {"X-Zell-Signature", Sign(in, kKey, kShort, "longtag-1235")}}},
        {"no signature", {{"X-Zell-Version", kVersion}, {"X-Zell-Timestamp", in.Timestamp}}},
        {"no timestamp", {{"X-Zell-Version", kVersion}, {"X-Zell-Signature", Sign(in)}}},
        {"upper-case hex", {{"X-Zell-Version", kVersion}, {"X-Zell-Timestamp", in.Timestamp},
                            {"X-Zell-Signature", [&] {
                                 // The digest is the right one and only its letters change case,
                                 // so the server has to compare the text exactly.
                                 std::string s = Sign(in);
                                 for (char& c : s) c = static_cast<char>(std::toupper(c));
                                 return s;
                             }()}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Send("GET", "/metadata/status", c.headers).Status, 400) << c.name;
}

TEST_F(ProtocolTest, TheTimeWindowHoldsAtItsEdgeAndNotASecondPast) {
    // Read once, so that all offsets count from the same instant. The edge cases leave no slack:
    // 3600 passes and 3601 does not, so the server has to see the same second.
    const std::int64_t now = host::Clock::UnixTimeSeconds();
    const struct {
        std::int64_t offset;
        int status;
    } cases[] = {{-3600, 200}, {3600, 200}, {-3601, 400}, {3601, 400}, {0, 200},
                 // A device far enough ahead for the client's own clock notice is still answered.
                 {2000, 200}, {3661, 400}};
    // The shifted time goes into both the header and the signature. The signature is therefore
    // right in every case, and the age alone decides.
    for (const auto& c : cases) {
        SignInput in;
        in.Path = "/metadata/status";
        in.Timestamp = std::to_string(now + c.offset);
        const httplib::Headers headers = {{"X-Zell-Version", kVersion},
                                          {"X-Zell-Timestamp", in.Timestamp},
                                          {"X-Zell-Signature", Sign(in)}};
        EXPECT_EQ(Send("GET", "/metadata/status", headers).Status, c.status) << "offset " << c.offset;
    }
}

TEST_F(ProtocolTest, TheQueryIsSignedRawAndThePathDecoded) {
    // The query goes into the signature as it was sent, escapes and all.
    const Reply echoed = Call("GET", "/echo/get?message=a%20b%26c&status=200");
    ASSERT_EQ(echoed.Status, 200);
    // The decoded %26 stays part of the value and does not start a new parameter.
    EXPECT_EQ(Wamelo::Json::Read<GetEchoGet200Response>(echoed.Json).Message(), "a b&c");

    SignInput in;
    in.Path = "/metadata/status";
    in.Timestamp = Now();
    const httplib::Headers headers = {{"X-Zell-Version", kVersion},
                                      {"X-Zell-Timestamp", in.Timestamp},
                                      {"X-Zell-Signature", Sign(in)}};
    // %73 is the letter s, so this path decodes to the /metadata/status that was signed.
    EXPECT_EQ(Send("GET", "/metadata/%73tatus", headers).Status, 200);
}

TEST_F(ProtocolTest, AnswersAreEnvelopesWithFreshSaltAndVector) {
    const Reply a = Call("GET", "/metadata/status");
    const Reply b = Call("GET", "/metadata/status");
    ASSERT_EQ(a.Status, 200);
    EXPECT_EQ(a.Header("X-Zell-Verify"), "success");
    EXPECT_EQ(Wamelo::Json::Read<GetServiceStatus200Response>(a.Json).Status(), 0);
    // The same text twice: the bytes that differ below come from the envelope, not from a changed
    // answer.
    EXPECT_EQ(a.Json, b.Json);
    EXPECT_NE(a.Body.substr(0, 16), b.Body.substr(0, 16)) << "salt";
    EXPECT_NE(a.Body.substr(16, 16), b.Body.substr(16, 16)) << "vector";
    // Past the first 36 bytes the body has to be whole 16-byte blocks: 100 bytes leave 64 and
    // pass, 101 leave 65 and fail.
    EXPECT_EQ((a.Body.size() - 36) % 16, 0u);
}

TEST_F(ProtocolTest, PlainAnswersSaySo) {
    server_->Control().SetPlainAnswers(true);
    const Reply reply = Call("GET", "/metadata/status");
    ASSERT_EQ(reply.Status, 200);
    EXPECT_EQ(reply.Header("X-Zell-Verify"), "none");
    // Reads Body and not Json, since a plain answer's body is already the JSON text.
    EXPECT_EQ(Wamelo::Json::Read<GetServiceStatus200Response>(reply.Body).Status(), 0);
}

TEST_F(ProtocolTest, TheLogNamesHeadersAndVerdictsButNoTokens) {
    Call("GET", "/metadata/status", {}, "secret-session-token");
    Send("GET", "/metadata/status", {{"X-Zell-Version", kVersion}});
    const auto log = server_->Control().Requests();
    // Stops here on a wrong count, because both entries are indexed below.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].Verdict, "valid");
    EXPECT_EQ(log[0].Status, 200);
    EXPECT_NE(std::find(log[0].HeaderNames.begin(), log[0].HeaderNames.end(), "X-Zell-Authorization"),
              log[0].HeaderNames.end());
    // The timestamp is missing as well, but the verdict names the signature.
    EXPECT_EQ(log[1].Verdict, "missing signature");
    EXPECT_EQ(log[1].Status, 400);
    for (const auto& entry : log)
        for (const auto& name : entry.HeaderNames) EXPECT_EQ(name.find("secret"), std::string::npos);
}

TEST_F(ProtocolTest, AServerStartedInProcessLeavesTheProcesssSettingsFile) {
    const fs::path own = scratch_ / "program-settings.conf";
    host::Settings::UseFile(own);
    // The restart comes after UseFile, so the server starts while the process already has a
    // settings file of its own.
    RestartServer();
    EXPECT_EQ(host::Settings::FilePath(), own);
    EXPECT_NE(server_->SettingsFile(), own);
}

TEST_F(ProtocolTest, SettingsAreWrittenOnceAndOwnerOnly) {
    // With the keys overridden in process, the file still gets fresh values of its own.
    const fs::path file = server_->SettingsFile();
    ASSERT_TRUE(fs::exists(file));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also carries and leaves the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    struct stat dir {};
    ASSERT_EQ(::stat(server_->DataDir().c_str(), &dir), 0);
    EXPECT_EQ(dir.st_mode & 0777, 0700u);
    std::ifstream in(file);
    std::stringstream first;
    first << in.rdbuf();
    for (const char* name : {"WAMELO_PRE_SHARED_KEY=", "WAMELO_SHORT_TAG=", "WAMELO_LONG_TAG=", "WAMELO_AD_SDK_KEY=",
                             "WAMELO_REWARDED_AD_UNIT_ID=", "WAMELO_ATTRIBUTION_DEV_KEY="})
        EXPECT_NE(first.str().find(name), std::string::npos) << name;
    EXPECT_EQ(first.str().find(kKey), std::string::npos) << "fresh values, not the process's";
    // The advertising settings are in the forms the client checks, so a local run starts them.
    std::map<std::string, std::string> values;
    std::istringstream lines(first.str());
    for (std::string line; std::getline(lines, line);) {
        const auto eq = line.find('=');
        // Splits at the first equals sign, so a value may hold more of them: A=b=c gives A the
        // value b=c.
        if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    EXPECT_TRUE(host::ads::IsWellFormedSdkKey(values["WAMELO_AD_SDK_KEY"]));
    EXPECT_TRUE(host::ads::IsWellFormedAdUnitId(values["WAMELO_REWARDED_AD_UNIT_ID"]));
    EXPECT_TRUE(host::ads::IsWellFormedDevKey(values["WAMELO_ATTRIBUTION_DEV_KEY"]));

    // The second start finds the file already there and has to leave it byte for byte as it was.
    RestartServer();
    std::ifstream again(file);
    std::stringstream second;
    second << again.rdbuf();
    EXPECT_EQ(first.str(), second.str());
}

}  // namespace
}  // namespace devtest
