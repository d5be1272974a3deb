/*
 * Runs HTTPClient end to end against a fake Android bridge. A test builds an HTTPRequest, Start
 * creates and sends a client for it, and the fake records the bridge call so its arguments can be
 * checked. The test then plays the transport by notifying the client's task id of headers, byte
 * counts or a completion, and reads the outcome from the client. So a client must be sent before
 * its transfer is looked up, and notified before its response is read. Transfers, connections and
 * settings are static state shared by the tests, which is why the fixture resets them around each
 * one.
 */
#include "framework/network/HTTPClient.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <regex>
#include <thread>

#include "framework/core/MainThreadDispatcher.h"
#include "framework/network/Config.h"
#include "framework/network/HTTPException.h"
#include "framework/network/HttpClientAndroid.h"
#include "host/android/Device.h"
#include "host/android/FakeNetworkBridge.h"
#include "host/android/Runtime.h"
#include "host/engine/Engine.h"
#include "host/engine/Log.h"
#include "tests/framework/network/NetworkFixture.h"

namespace Pallex::Network {
namespace {

using host::android::FakeNetworkBridge;
using host::android::FromJava;
using host::android::JavaObjectPtr;

// Copies by length, not up to a terminator, so strings with embedded zero bytes keep them. The
// UTF-16 texts further down rely on this.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

class HTTPClientTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override {
        // The error_code overload keeps a failed removal from throwing out of the teardown.
        // directory_ stays empty in tests that never called TempDirectory, and those have nothing
        // to remove.
        Reset();
        std::error_code ignored;
        if (!directory_.empty()) std::filesystem::remove_all(directory_, ignored);
    }
    static void Reset() { testing::ResetNetwork(); }
    // Sends a new client for the request and answers it with the transfer the bridge saw.
    std::shared_ptr<HTTPClient> Start(std::shared_ptr<HTTPRequest> request) {
        auto client = HTTPClient::Create(std::move(request));
        client->Send(std::string("state"));
        return client;
    }
    // The cast is unchecked: it holds only as long as HTTPClient::Create returns an
    // HttpClientAndroid.
    static std::string TaskOf(const std::shared_ptr<HTTPClient>& client) {
        return std::static_pointer_cast<HttpClientAndroid>(client)->TaskId();
    }
    // Call it once per test, because directory_ remembers only the last directory and TearDown
    // removes only that one.
    std::string TempDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "wamelo-client-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the string's writable buffer,
        // and pattern holds the real directory name afterwards.
        EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
        return pattern;
    }

    std::string directory_;
};

// The argument positions are the contract with the Java side: 2 is the URL, 3 the headers as JSON,
// 4 and 5 the proxy host and port, 6 the timeout in milliseconds. Moving one breaks the call even
// though the C++ still compiles.
TEST_F(HTTPClientTest, DownloadsGoToTheBridgeWithHeadersProxyAndMilliseconds) {
    auto request =
        std::make_shared<HTTPRequest>("https://example.com/list?x=1", HTTPMethod::Get, HTTPRequestType::Text);
    request->SetHeader("A", "1");
    request->SetHeader("B", "2");
    const auto client = Start(request);
    auto transfer = FakeNetworkBridge::Last();
    ASSERT_TRUE(transfer);
    EXPECT_EQ(transfer->method, "download");
    ASSERT_EQ(transfer->args.size(), 7u);
    EXPECT_EQ(transfer->listener, HttpClientAndroid::NativeListener());
    EXPECT_EQ(transfer->listener->ClassName(), "com.drovik.pallex.network.NetworkListener");
    // regex_match must cover the whole string, so the id is exactly 36 characters: lower-case hex
    // in groups of 8, 4, 4, 4 and 12, without braces.
    EXPECT_TRUE(std::regex_match(transfer->taskId,
                                 std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
    EXPECT_EQ(transfer->taskId, TaskOf(client));
    EXPECT_EQ(FromJava<std::string>(transfer->args[2]), "https://example.com/list?x=1");
    // Headers travel as two parallel arrays, where the value at an index belongs to the key at the
    // same index: A goes with 1, B with 2.
    EXPECT_EQ(FromJava<std::string>(transfer->args[3]), R"({"keys":["A","B"],"values":["1","2"]})");
    // Without a proxy the host is an empty string and the port 0.
    EXPECT_EQ(FromJava<std::string>(transfer->args[4]), "");
    EXPECT_EQ(FromJava<std::int32_t>(transfer->args[5]), 0);
    // The request set no timeout, so the default of 10 seconds goes out as 10000 milliseconds.
    EXPECT_EQ(FromJava<std::int32_t>(transfer->args[6]), 10000);
    EXPECT_FALSE(client->Completed());
    // The connection stays registered while the transfer is pending, which lets a later
    // notification find its client by task id.
    EXPECT_EQ(HttpClientAndroid::Connections().size(), 1u);

    auto second =
        std::make_shared<HTTPRequest>("https://example.com/", HTTPMethod::Get, HTTPRequestType::Text);
    // 2.5 seconds must arrive as 2500, so the fraction has to survive the conversion to whole
    // milliseconds.
    second->SetTimeout(2.5f);
    second->Proxy = Pallex::Uri("http://proxy.local:3128");
    const auto other = Start(second);
    transfer = FakeNetworkBridge::Last();
    EXPECT_NE(transfer->taskId, TaskOf(client));  // a new task each time
    // A request without headers sends an empty string, not a JSON object with empty arrays.
    EXPECT_EQ(FromJava<std::string>(transfer->args[3]), "");
    EXPECT_EQ(FromJava<std::string>(transfer->args[4]), "proxy.local");
    EXPECT_EQ(FromJava<std::int32_t>(transfer->args[5]), 3128);
    EXPECT_EQ(FromJava<std::int32_t>(transfer->args[6]), 2500);
}

// An upload has ten arguments. Those checked here are 2 for the verb, 3 for the URL, 4 for the
// content type, 5 for the headers as JSON and 9 for the body bytes.
TEST_F(HTTPClientTest, UploadsCarryTheirMethodContentTypeAndBody) {
    struct Case {
        const char* what;
        HTTPMethod method;
        // Runs on a fresh request just before it is sent, so the cases can't affect each other.
        std::function<void(HTTPRequest&)> fill;
        const char* verb;
        const char* contentType;
        std::string body;
    };
    // The content type follows from the body: a raw body gives JSON, while form fields or no body
    // at all give the form type. A Content-Type header set by the caller overrides either.
    const Case cases[] = {
        {"form", HTTPMethod::Post,
         [](HTTPRequest& r) {
             // Form values are percent-encoded: the space becomes %20 rather than a plus sign, and
             // the ampersand becomes %26 so that it can't end the field.
             r.AddBody("name", "a b&c");
             // A repeated name adds a second pair instead of replacing the first. The three UTF-8
             // bytes are escaped one by one, with lower-case hex digits.
             r.AddBody("name", "\xE3\x81\x82");
             // Tilde, hyphen and underscore pass unchanged, but the dot is escaped as %2e.
             r.AddBody("x", "~-_.");
         },
         "POST", "application/x-www-form-urlencoded", "name=a%20b%26c&name=%e3%81%82&x=~-_%2e"},
        {"raw", HTTPMethod::Post, [](HTTPRequest& r) { r.SetRawBody(R"({"a":1})"); }, "POST",
         "application/json;charset=utf-8", R"({"a":1})"},
        {"nothing", HTTPMethod::Post, [](HTTPRequest&) {}, "POST", "application/x-www-form-urlencoded", ""},
        {"caller's type", HTTPMethod::Put,
         [](HTTPRequest& r) {
             r.SetHeader("Content-Type", "text/plain");
             r.SetRawBody("plain");
         },
         "PUT", "text/plain", "plain"},
        {"delete", HTTPMethod::Delete, [](HTTPRequest& r) { r.AddBody("id", "7"); }, "DELETE",
         "application/x-www-form-urlencoded", "id=7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto request =
            std::make_shared<HTTPRequest>("https://example.com/up", c.method, HTTPRequestType::Text);
        c.fill(*request);
        // The returned client is dropped, since the fake's record of the transfer holds all that
        // is checked.
        Start(request);
        const auto transfer = FakeNetworkBridge::Last();
        ASSERT_TRUE(transfer);
        EXPECT_EQ(transfer->method, "upload");
        ASSERT_EQ(transfer->args.size(), 10u);
        EXPECT_EQ(FromJava<std::string>(transfer->args[2]), c.verb);
        EXPECT_EQ(FromJava<std::string>(transfer->args[3]), "https://example.com/up");
        EXPECT_EQ(FromJava<std::string>(transfer->args[4]), c.contentType);
        // The content type is also listed among the headers, even when it was only the default and
        // the caller set no header.
        EXPECT_EQ(FromJava<std::string>(transfer->args[5]),
                  std::string(R"({"keys":["Content-Type"],"values":[")") + c.contentType + "\"]}");
        EXPECT_EQ(FromJava<std::vector<std::uint8_t>>(transfer->args[9]), Bytes(c.body));
    }
}

// GET, POST, PUT and DELETE are the methods that can go out. For the others the refusal comes from
// Send and not from Create, which is why Create stands outside the try block.
TEST_F(HTTPClientTest, OnlyTheFourMethodsCanBeSent) {
    for (const HTTPMethod method :
         {HTTPMethod::Head, HTTPMethod::Options, HTTPMethod::Trace, HTTPMethod::Connect}) {
        auto client = HTTPClient::Create(
            std::make_shared<HTTPRequest>("https://example.com/", method, HTTPRequestType::Text));
        try {
            client->Send();
            // Reached only when Send returns normally. Without it a method that was wrongly
            // accepted would pass unnoticed.
            ADD_FAILURE() << "sent";
        } catch (const NotSupportedException& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("HTTP method '") + MethodName(method) + "' was not supported.");
        }
    }
    // The refusal has to come before any side effect: no bridge call was made and no connection
    // was left registered.
    EXPECT_TRUE(FakeNetworkBridge::Transfers().empty());
    EXPECT_TRUE(HttpClientAndroid::Connections().empty());
}

// The order of the rules is timeout, cancel, status, then error text. The first row sets both
// flags and still yields a timeout. Status 300 is already a protocol error while 299 without a
// text is no error at all, and a 200 with a text becomes an unknown error. A timeout uses the
// given text as its message and falls back to a fixed one when the text is empty. Status 599 has
// no name, so its number is printed.
TEST_F(HTTPClientTest, ExceptionsFollowTheFirstRuleThatApplies) {
    struct Case {
        int status;
        const char* errorText;
        bool timeout;
        bool cancel;
        const char* message;  // nullptr: none
        // Not compared when message is null, so the value in the row for 299 has no effect.
        HTTPExceptionStatus kind;
    };
    const Case cases[] = {
        {200, "", true, true, "Connection Timed out", HTTPExceptionStatus::Timeout},
        {200, "slow", true, false, "slow", HTTPExceptionStatus::Timeout},
        {200, "", false, true, "Request Canceled", HTTPExceptionStatus::RequestCanceled},
        {404, "Not Found", false, false, "The remote server returned an error: (NotFound) Not Found.",
         HTTPExceptionStatus::ProtocolError},
        {300, "", false, false, "The remote server returned an error: (MultipleChoices) .",
         HTTPExceptionStatus::ProtocolError},
        {599, "x", false, false, "The remote server returned an error: (599) x.",
         HTTPExceptionStatus::ProtocolError},
        {299, "", false, false, nullptr, HTTPExceptionStatus::UnknownError},
        {200, "reset by peer", false, false, "reset by peer", HTTPExceptionStatus::UnknownError},
    };
    for (const Case& c : cases) {
        const HTTPResponse response(static_cast<HTTPStatus>(c.status), c.errorText);
        const auto failure = HTTPClient::GetException(response, c.timeout, c.cancel);
        if (!c.message) {
            EXPECT_FALSE(failure) << c.status;
            // There is no exception to look at in this case, and the checks below would
            // dereference null.
            continue;
        }
        ASSERT_TRUE(failure) << c.message;
        EXPECT_STREQ(failure->what(), c.message);
        EXPECT_EQ(failure->ExceptionStatus(), c.kind) << c.message;
    }
}

TEST_F(HTTPClientTest, CompletionsBecomeTheResponseOrTheErrorResponse) {
    auto text =
        std::make_shared<HTTPRequest>("https://example.com/t", HTTPMethod::Get, HTTPRequestType::Text);
    const auto ok = Start(text);
    // After the status come the body, the headers, the byte count, the timeout flag, the cancel
    // flag and the error text. The count is 6 for five characters because the accented letter
    // takes two bytes.
    FakeNetworkBridge::NotifyComplete(TaskOf(ok), 200, Bytes("h\xC3\xA9llo"),
                                      R"({"keys":["Content-Type"],"values":["text/plain"]})", 6, false, false,
                                      "");
    EXPECT_TRUE(ok->Completed());
    EXPECT_FALSE(ok->Error());
    auto response = ok->GetResponse();
    EXPECT_EQ(response->Status, HTTPStatus::OK);
    EXPECT_EQ(response->Text, "h\xC3\xA9llo");
    // Response headers are found whatever the case of the name, unlike request headers, whose
    // names must match exactly.
    EXPECT_EQ(response->GetHeader("content-type", ""), "text/plain");
    EXPECT_FALSE(response->HasErrorText());
    ASSERT_TRUE(ok->RequestProgress());
    EXPECT_EQ(ok->RequestProgress()->BytesReceived, 6);
    EXPECT_TRUE(HttpClientAndroid::Connections().empty());
    // A second completion of the task, or one of an unknown task, changes nothing.
    FakeNetworkBridge::NotifyComplete(TaskOf(ok), 500, Bytes("late"), "", 4, false, false, "late");
    EXPECT_FALSE(ok->Error());
    EXPECT_EQ(ok->GetResponse()->Text, "h\xC3\xA9llo");

    auto binary =
        std::make_shared<HTTPRequest>("https://example.com/b", HTTPMethod::Get, HTTPRequestType::Binary);
    const auto bin = Start(binary);
    // No result object is passed at all, yet the binary response holds an empty byte vector rather
    // than no value.
    FakeNetworkBridge::NotifyCompleteWithoutResult(TaskOf(bin), 204, "", false, false, "");
    EXPECT_TRUE(bin->Completed());  // an empty body still completes
    EXPECT_EQ(bin->GetResponse()->Bytes, std::vector<std::uint8_t>{});
    EXPECT_EQ(bin->GetResponse()->Status, HTTPStatus::NoContent);

    const auto missing =
        Start(std::make_shared<HTTPRequest>("https://example.com/m", HTTPMethod::Get, HTTPRequestType::Text));
    FakeNetworkBridge::NotifyComplete(TaskOf(missing), 404, Bytes("no such page"), "", 12, false, false,
                                      "Not Found");
    // Completed means the transfer has ended, not that it succeeded. Error tells the two apart.
    ASSERT_TRUE(missing->Completed());
    ASSERT_TRUE(missing->Error());
    try {
        // Only HTTPException is caught, so an error stored as an unrelated type would escape and
        // fail the test.
        std::rethrow_exception(missing->Error());
    } catch (const HTTPException& e) {
        EXPECT_STREQ(e.what(), "The remote server returned an error: (NotFound) Not Found.");
        EXPECT_EQ(e.ExceptionStatus(), HTTPExceptionStatus::ProtocolError);
    }
    response = missing->GetErrorResponse();
    EXPECT_EQ(response->Status, HTTPStatus::NotFound);
    // The response carries the exception's full message, not the short text the bridge delivered.
    EXPECT_EQ(response->ErrorText, "The remote server returned an error: (NotFound) Not Found.");
    EXPECT_EQ(response->Text, "no such page");
    // The status can also be read as a header, although this completion delivered no headers.
    EXPECT_EQ(response->GetHeader("STATUS", ""), "404");
    ASSERT_TRUE(response->Exception);

    const auto slow = Start(
        std::make_shared<HTTPRequest>("https://example.com/s", HTTPMethod::Get, HTTPRequestType::Binary));
    FakeNetworkBridge::NotifyComplete(TaskOf(slow), 0, std::nullopt, "", 0, true, false, "");
    response = slow->GetErrorResponse();
    // The transport reported status 0. A timeout replaces it with RequestTimeout, whereas the
    // cancelled request below keeps its 0.
    EXPECT_EQ(response->Status, HTTPStatus::RequestTimeout);
    EXPECT_EQ(response->ErrorText, "Connection Timed out");
    EXPECT_FALSE(response->Bytes);

    const auto cancelled = Start(
        std::make_shared<HTTPRequest>("https://example.com/c", HTTPMethod::Post, HTTPRequestType::Text));
    cancelled->CancelAsync();
    // A POST went out through upload, so its cancel call is cancelUpload with the same task id.
    // The client gets its error response from the completion that follows, with the cancel flag
    // set.
    EXPECT_EQ(FakeNetworkBridge::Cancels(), std::vector<std::string>{"cancelUpload " + TaskOf(cancelled)});
    FakeNetworkBridge::NotifyComplete(TaskOf(cancelled), 0, Bytes(""), "", 0, false, true, "");
    response = cancelled->GetErrorResponse();
    EXPECT_EQ(static_cast<int>(response->Status), 0);  // the transport's status
    EXPECT_EQ(response->ErrorText, "Request Canceled");
    EXPECT_EQ(response->Exception->ExceptionStatus(), HTTPExceptionStatus::RequestCanceled);

    // This client was never sent and has no error, so asking for the error response throws instead
    // of returning null.
    EXPECT_THROW(HTTPClient::Create(text)->GetErrorResponse(), ArgumentException);
    FakeNetworkBridge::ResetForTests();
}

// Two bytes a character, low byte first: enough of UTF-16LE for ASCII texts.
class AsciiUtf16Encoding final : public TextEncoding {
public:
    std::string Name() const override { return "utf-16le"; }
    std::vector<std::uint8_t> GetBytes(std::string_view text) const override {
        std::vector<std::uint8_t> bytes;
        // The high byte is a constant 0, so "7" becomes 37 00 in hex. Characters beyond ASCII
        // would not be encoded properly.
        for (char c : text) bytes.insert(bytes.end(), {static_cast<std::uint8_t>(c), 0});
        return bytes;
    }
    std::string GetString(const std::vector<std::uint8_t>& bytes) const override {
        std::string text;
        // Takes the low byte of each pair. The i + 1 bound drops an odd last byte and also copes
        // with empty input, where subtracting from an unsigned size would wrap around.
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) text += static_cast<char>(bytes[i]);
        return text;
    }
};

TEST_F(HTTPClientTest, BodiesAreWrittenAndReadInTheClientsEncoding) {
    auto form =
        std::make_shared<HTTPRequest>("https://example.com/up", HTTPMethod::Post, HTTPRequestType::Text);
    form->AddBody("id", "7");
    auto client = HTTPClient::Create(form);
    ASSERT_TRUE(client->Encoding());
    EXPECT_EQ(client->Encoding()->Name(), "utf-8");
    // Null is refused and the encoding set before stays in force, so a client is never left
    // without one.
    EXPECT_THROW(client->SetEncoding(nullptr), ArgumentException);
    EXPECT_EQ(client->Encoding()->Name(), "utf-8");
    // Must come before Send, because the body is already encoded when it reaches the bridge.
    client->SetEncoding(std::make_shared<AsciiUtf16Encoding>());
    client->Send();
    auto transfer = FakeNetworkBridge::Last();
    ASSERT_TRUE(transfer);
    ASSERT_EQ(transfer->args.size(), 10u);
    // "id=7" is 4 characters and so 8 bytes. The length is passed explicitly because the text
    // would otherwise end at its first zero byte. The literal is split before the 7 because a zero
    // escape followed directly by that digit would be read as one octal escape.
    EXPECT_EQ(FromJava<std::vector<std::uint8_t>>(transfer->args[9]), Bytes(std::string("i\0d\0=\0"
                                                                                        "7\0",
                                                                                        8)));
    FakeNetworkBridge::NotifyComplete(TaskOf(client), 200, Bytes(std::string("o\0k\0", 4)), "", 4, false,
                                      false, "");
    EXPECT_EQ(client->GetResponse()->Text, "ok");

    // A raw body is sent as given, whatever the encoding.
    auto raw =
        std::make_shared<HTTPRequest>("https://example.com/up", HTTPMethod::Post, HTTPRequestType::Text);
    raw->SetRawBody("{}");
    client = HTTPClient::Create(raw);
    client->SetEncoding(std::make_shared<AsciiUtf16Encoding>());
    client->Send();
    transfer = FakeNetworkBridge::Last();
    ASSERT_TRUE(transfer);
    // Two bytes and not four: the encoding was not applied.
    EXPECT_EQ(FromJava<std::vector<std::uint8_t>>(transfer->args[9]), Bytes("{}"));

    // The body of a failure is read in it too.
    client = HTTPClient::Create(
        std::make_shared<HTTPRequest>("https://example.com/m", HTTPMethod::Get, HTTPRequestType::Text));
    client->SetEncoding(std::make_shared<AsciiUtf16Encoding>());
    client->Send();
    FakeNetworkBridge::NotifyComplete(TaskOf(client), 404, Bytes(std::string("n\0o\0", 4)), "", 4, false,
                                      false, "Not Found");
    ASSERT_TRUE(client->Error());
    EXPECT_EQ(client->GetErrorResponse()->Text, "no");
    FakeNetworkBridge::ResetForTests();
}

// Two paths feed the client: headers are pushed by the listener's callback, while byte counts are
// fetched from the bridge once per engine frame until the response is there.
TEST_F(HTTPClientTest, HeadersArriveOnTheAndroidThreadAndByteCountsArePolledPerFrame) {
    auto request =
        std::make_shared<HTTPRequest>("https://example.com/big", HTTPMethod::Get, HTTPRequestType::Binary);
    HTTPStatus seenStatus = HTTPStatus::OK;
    std::string seenType;
    // Starts as true, the opposite of what is expected, so a handler that never ran would fail the
    // check.
    bool onMainThread = true;
    // Runs inside NotifyReceived, so the captured locals can be read as soon as that call returns.
    request->ReceivedHandler = [&](HTTPStatus status, const ResponseHeaderMap& headers) {
        seenStatus = status;
        seenType = headers.Find("content-type") ? *headers.Find("content-type") : "";
        onMainThread = MainThreadDispatcher::IsMainThread();
    };
    std::vector<std::int64_t> progress;
    const auto client = Start(request);
    // Adding the handler after the send loses nothing here, since no frame has run and no count
    // has been polled yet.
    client->DownloadProgressChanged.push_back(
        [&](const std::any&, const DownloadProgressChangedEventArgs& e) {
            progress.push_back(e.BytesReceived());
        });
    const std::string task = TaskOf(client);
    FakeNetworkBridge::NotifyReceived(task, 206, R"({"keys":["Content-Type"],"values":["application/zip"]})");
    EXPECT_EQ(seenStatus, HTTPStatus::PartialContent);
    EXPECT_EQ(seenType, "application/zip");
    EXPECT_FALSE(onMainThread);

    host::Engine::Instance().RunFrame();  // the count is not there yet
    FakeNetworkBridge::SetCurrentBytes(task, 100);
    host::Engine::Instance().RunFrame();
    FakeNetworkBridge::SetCurrentBytes(task, 250);
    host::Engine::Instance().RunFrame();
    // Three frames gave two events: the first frame found no count and reported nothing.
    EXPECT_EQ(progress, (std::vector<std::int64_t>{100, 250}));
    // A total that is not known is reported as -1.
    EXPECT_EQ(client->RequestProgress()->TotalBytesToReceive, -1);
    EXPECT_TRUE(std::static_pointer_cast<HttpClientAndroid>(client)->CurrentConnection()->NotifiedProgress);

    FakeNetworkBridge::NotifyComplete(task, 200, Bytes("zip"), "", 300, false, false, "");
    // Counted after the completion, so that the two frames below would raise the number if polling
    // went on.
    const auto polls =
        host::android::Runtime::CallsTo(HttpClientAndroid::BridgeClassName, "getDownloadCurrentBytes").size();
    host::Engine::Instance().RunFrame();
    host::Engine::Instance().RunFrame();
    EXPECT_EQ(
        host::android::Runtime::CallsTo(HttpClientAndroid::BridgeClassName, "getDownloadCurrentBytes").size(),
        polls);  // polling stopped with the response
    // The last polled count was 250, so the 300 can only come from the completion.
    EXPECT_EQ(progress.back(), 300);
}

// Ownership of the target file depends on whether it existed when the download was sent. The three
// runs share one request and one path but use a new client each.
TEST_F(HTTPClientTest, AFailedDownloadDropsOnlyTheFileItCreated) {
    const std::string directory = TempDirectory();
    const std::string target = directory + "/sub/file.bin";
    auto request =
        std::make_shared<HTTPRequest>("https://example.com/f", HTTPMethod::Get, HTTPRequestType::Download);
    request->FileName = target;
    auto client = Start(request);
    // Sending creates the missing parent directory.
    EXPECT_TRUE(std::filesystem::is_directory(directory + "/sub"));
    auto transfer = FakeNetworkBridge::Last();
    EXPECT_EQ(transfer->method, "downloadFile");
    EXPECT_EQ(FromJava<std::string>(transfer->args[3]), target);
    // The temporary stream is closed at the end of the statement, so the bytes are on disk before
    // the failure is reported.
    std::ofstream(target) << "partial";  // what the transport wrote
    // No body is passed, so the client reads the file it was writing to, hands its contents out as
    // the response's bytes and then deletes it.
    FakeNetworkBridge::NotifyComplete(TaskOf(client), 500, std::nullopt, "", 7, false, false, "Server Error");
    EXPECT_TRUE(client->Completed());
    auto response = client->GetErrorResponse();
    EXPECT_EQ(response->Status, HTTPStatus::InternalServerError);
    EXPECT_EQ(response->Bytes, Bytes("partial"));
    EXPECT_FALSE(std::filesystem::exists(target));

    // A file the caller had before is neither read nor deleted.
    std::ofstream(target) << "caller's";
    // The file now exists before the send, which marks it as the caller's.
    client = Start(request);
    FakeNetworkBridge::NotifyComplete(TaskOf(client), 500, std::nullopt, "", 0, false, false, "Server Error");
    response = client->GetErrorResponse();
    EXPECT_FALSE(response->Bytes);
    EXPECT_TRUE(std::filesystem::exists(target));

    // Success leaves the file.
    client = Start(request);
    FakeNetworkBridge::NotifyComplete(TaskOf(client), 200, std::nullopt, "", 0, false, false, "");
    EXPECT_TRUE(client->Completed());
    EXPECT_FALSE(client->Error());
    // The body of a successful download is in the file, so the response's bytes have no value.
    EXPECT_FALSE(client->GetResponse()->Bytes);
    EXPECT_TRUE(std::filesystem::exists(target));
}

// The listener's callbacks arrive on the Android half's threads: a handler that takes its
// time holds up its own task's callbacks only, never another task's completion.
TEST_F(HTTPClientTest, AHandlerThatTakesItsTimeHoldsUpOnlyItsOwnTask) {
    // entered reports that the slow handler is running, and release lets it go on. Together they
    // fix the order of events without sleeping.
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto slow =
        std::make_shared<HTTPRequest>("https://example.com/slow", HTTPMethod::Get, HTTPRequestType::Text);
    slow->ReceivedHandler = [&](HTTPStatus, const ResponseHeaderMap&) {
        entered.set_value();
        released.wait();
    };
    const auto slowClient = Start(slow);
    const auto quick = Start(
        std::make_shared<HTTPRequest>("https://example.com/quick", HTTPMethod::Get, HTTPRequestType::Text));
    const JavaObjectPtr listener = HttpClientAndroid::NativeListener();
    const std::string slowTask = TaskOf(slowClient);
    const std::string quickTask = TaskOf(quick);

    // This thread stays inside the slow handler until release is set.
    std::thread head([&] {
        listener->Invoke("notifyReceived", {slowTask, std::int32_t(200), std::string()});
    });
    // Without this wait the quick completion might run before the handler was entered, and the
    // test would pass without any overlap.
    entered.get_future().wait();
    auto result = std::make_shared<host::android::JavaObject>(FakeNetworkBridge::ResultClassName);
    result->SetField("result", Bytes("done"));
    // Runs on its own thread, so a completion that is held up shows as an expired wait instead of
    // hanging the test.
    auto completion = std::async(std::launch::async, [&] {
        listener->Invoke("notifyComplete", {quickTask, std::int32_t(200), JavaObjectPtr(result),
                                            std::string(), std::int64_t(4), false, false, std::string()});
    });
    // The 30 seconds are only an upper limit, as the wait returns once the completion is done.
    const bool completedMeanwhile =
        completion.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    // Read before the release. Afterwards a completion that had been held up could finish too, and
    // the value would prove nothing.
    const bool quickDone = quick->Completed();
    // Has to precede the join, because the head thread can't end before it. The expectations
    // follow the joins, since destroying a std::thread that is still joinable ends the process.
    release.set_value();
    head.join();
    completion.wait();
    EXPECT_TRUE(completedMeanwhile);
    EXPECT_TRUE(quickDone);
    EXPECT_EQ(quick->GetResponse()->Text, "done");
    // This task only received its headers and no completion, so it must still be open.
    EXPECT_FALSE(slowClient->Completed());
}

TEST_F(HTTPClientTest, ABridgeCallThatFailsLeavesNoConnection) {
    host::android::Runtime::FailCalls(HttpClientAndroid::BridgeClassName, "download",
                                      "java.lang.IllegalStateException");
    auto request =
        std::make_shared<HTTPRequest>("https://example.com/", HTTPMethod::Get, HTTPRequestType::Text);
    // The Java exception passes through Send to the caller, and the connection for the failed call
    // must not stay registered.
    EXPECT_THROW(Start(request), host::android::JavaException);
    EXPECT_TRUE(HttpClientAndroid::Connections().empty());
    const auto client = HTTPClient::Create(request);
    // This overload reports through the log and does not throw. The comparison covers the whole
    // captured list, so exactly one error may be logged.
    client->UploadDataAsync(request->Uri(), "Post", {}, "text");
    EXPECT_EQ(host::Log::Capture(host::LogLevel::Error),
              std::vector<std::string>{"This method is not valid on Android platform."});
}

}  // namespace
}  // namespace Pallex::Network
