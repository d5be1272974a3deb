// The local game server met by the game's own client, beside a bare baseline, in one run:
// - a login and a home status through the real API client (signed requests, enciphered
//   answers, the kept-alive transport) against the local server;
// - two exchanges of the same sizes through the same transport with a bare cpp-httplib server
//   that answers fixed bodies.
// - for the split between client and server, the same two requests signed once beforehand and
//   sent through the same transport to the local server, without the API client.
// Prints the throughput ratio after the table.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <stdlib.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "bench/BenchSupport.h"
#include "devserver/DevServer.h"
#include "devserver/RecordFill.h"
#include "game/api/endpoints/AccountApi.h"
#include "game/api/endpoints/HomeApi.h"
#include "game/session/APIServer.h"
#include "host/engine/Application.h"
#include "host/net/HttpTransport.h"

namespace {

namespace Api = Wamelo::OpenApi::Api;
namespace Model = Wamelo::OpenApi::Model;
using Wamelo::APIServer;

constexpr const char* kVersion = "1.4.2";

struct World {
    std::unique_ptr<devserver::DevServer> server;
    std::shared_ptr<const Model::PostAccountLoginRequest> login;
    // What the real exchanges carry, for the baseline to carry as much.
    std::size_t loginRequestBytes = 0;
    std::size_t loginAnswerBytes = 0;
    std::size_t homeAnswerBytes = 0;
    host::net::HttpRequest signedLogin;
    host::net::HttpRequest signedHome;
    httplib::Server bare;
    std::thread bareThread;
    int barePort = 0;
};

World& TheWorld() {
    static World world;
    return world;
}

// An envelope's size for a JSON text of this length: 36 bytes of head, the padded ciphertext.
std::size_t EnvelopeBytes(std::size_t json) { return 36 + (json / 16 + 1) * 16; }

bool LoginAndHomeStatus(World& w) {
    const auto answer = Api::AccountApi(APIServer::GetConfiguration()).PostAccountLogin(w.login);
    if (!answer || answer->ResultCode() != 1) return false;
    APIServer::SetSessionToken(answer->Token());
    const auto home = Api::HomeApi(APIServer::GetConfiguration()).GetHomeStatusWithHttpInfo();
    return home.Data() != nullptr;
}

void BM_LoginAndHomeStatus(benchmark::State& state) {
    World& w = TheWorld();
    for (auto _ : state)
        if (!LoginAndHomeStatus(w)) state.SkipWithError("the login or the home status failed");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoginAndHomeStatus)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Two bare exchanges with the same bodies' sizes and as many headers, through the same transport.
void BM_TwoBareExchanges(benchmark::State& state) {
    World& w = TheWorld();
    const std::string base = "http://127.0.0.1:" + std::to_string(w.barePort);
    host::net::HttpRequest post;
    post.Method = "POST";
    post.Url = base + "/account/login";
    post.Body = std::string(w.loginRequestBytes, 'x');
    post.ContentType = "application/json";
    host::net::HttpRequest get;
    get.Url = base + "/home/status";
    for (auto* request : {&post, &get})
        for (const char* name : {"Accept", "X-Zell-Identifier", "X-Zell-Version", "X-Zell-Authorization",
                                 "X-Zell-Timestamp", "X-Zell-Platform", "X-Zell-Signature"})
            request->Headers.push_back({name, std::string(64, 'h')});
    auto& transport = host::net::HttpTransport::Shared();
    for (auto _ : state) {
        const auto first = transport.Send(post);
        const auto second = transport.Send(get);
        if (first.StatusCode != 200 || second.StatusCode != 200)
            state.SkipWithError("a bare exchange failed");
        benchmark::DoNotOptimize(second.Body.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TwoBareExchanges)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The login and the home status as the client last sent them, replayed as they stand (their
// time stamps stay inside the server's window for the few minutes a run takes). The home
// status is a second player's, whose session the replayed logins of the first do not end.
void BM_TwoSignedExchangesWithoutClient(benchmark::State& state) {
    World& w = TheWorld();
    auto& transport = host::net::HttpTransport::Shared();
    for (auto _ : state) {
        const auto first = transport.Send(w.signedLogin);
        const auto second = transport.Send(w.signedHome);
        if (first.StatusCode != 200 || second.StatusCode != 200)
            state.SkipWithError("a signed exchange failed");
        benchmark::DoNotOptimize(second.Body.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TwoSignedExchangesWithoutClient)->UseRealTime()->Unit(benchmark::kMicrosecond);

bool SetUp(World& w, const std::filesystem::path& dir) {
    w.server = bench::StartDevServer(dir);
    host::Application::SetVersion(kVersion);
    APIServer::Init(APIServer::WameloServerID::UserDefined, w.server->BaseUrl());

    const auto temp = Api::AccountApi(APIServer::GetConfiguration()).GetAccountToken();
    const auto created =
        Api::AccountApi(APIServer::GetConfiguration())
            .PostAccountCreate(std::make_shared<const Model::PostAccountCreateRequest>(temp->Token(), 1));
    if (!created || created->ResultCode() != 1) return false;
    w.login = std::make_shared<const Model::PostAccountLoginRequest>(created->Token(), false);
    w.loginRequestBytes = Wamelo::Json::Write(*w.login).size();
    const auto answer = Api::AccountApi(APIServer::GetConfiguration()).PostAccountLogin(w.login);
    if (!answer) return false;
    APIServer::SetSessionToken(answer->Token());
    w.loginAnswerBytes = EnvelopeBytes(Wamelo::Json::Write(*answer).size());
    const auto home = Api::HomeApi(APIServer::GetConfiguration()).GetHomeStatus();
    if (!home) return false;
    w.homeAnswerBytes = EnvelopeBytes(Wamelo::Json::Write(*home).size());

    // A second player, signed in, for the replayed home status.
    const auto otherTemp = Api::AccountApi(APIServer::GetConfiguration()).GetAccountToken();
    const auto other = Api::AccountApi(APIServer::GetConfiguration())
                           .PostAccountCreate(std::make_shared<const Model::PostAccountCreateRequest>(
                               otherTemp->Token(), 1));
    if (!other || other->ResultCode() != 1) return false;
    const auto otherLogin =
        Api::AccountApi(APIServer::GetConfiguration())
            .PostAccountLogin(std::make_shared<const Model::PostAccountLoginRequest>(other->Token(), false));
    if (!otherLogin || otherLogin->ResultCode() != 1) return false;
    const std::string otherSession = otherLogin->Token().value_or("");

    // The two requests signed here as the client signs them.
    auto sign = [&](host::net::HttpRequest& request, const std::string& method, const std::string& path,
                    std::optional<std::string> body, bool session) {
        Wamelo::OpenApi::Client::HttpRequestMessage message;
        message.Method = method;
        message.RequestUri = w.server->BaseUrl() + path;
        message.AddHeader("X-Zell-Version", kVersion);
        if (session) message.AddHeader("X-Zell-Authorization", otherSession);
        message.AddHeader("X-Zell-Timestamp", std::to_string(std::time(nullptr)));
        message.AddHeader("X-Zell-Platform", "2");
        message.Content = body;
        APIServer::GenerateSignature(message);
        request.Method = method;
        request.Url = message.RequestUri;
        request.Headers = message.Headers;
        request.Body = body;
        if (body) request.ContentType = "application/json";
    };
    sign(w.signedLogin, "POST", "/account/login", Wamelo::Json::Write(*w.login), false);
    sign(w.signedHome, "GET", "/home/status", std::nullopt, true);
    // The client's own session again, for its benchmark.
    const auto again = Api::AccountApi(APIServer::GetConfiguration()).PostAccountLogin(w.login);
    if (!again || again->ResultCode() != 1) return false;
    APIServer::SetSessionToken(again->Token());

    const std::string loginBody(w.loginAnswerBytes, 'a');
    const std::string homeBody(w.homeAnswerBytes, 'b');
    w.bare.set_tcp_nodelay(true);
    w.bare.Post("/account/login", [loginBody](const httplib::Request&, httplib::Response& r) {
        r.set_content(loginBody, "application/octet-stream");
    });
    w.bare.Get("/home/status", [homeBody](const httplib::Request&, httplib::Response& r) {
        r.set_content(homeBody, "application/octet-stream");
    });
    w.barePort = w.bare.bind_to_any_port("127.0.0.1");
    if (w.barePort <= 0) return false;
    w.bareThread = std::thread([&w] { w.bare.listen_after_bind(); });
    while (!w.bare.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::string dir = (std::filesystem::temp_directory_path() / "wamelo-bench-devserver.XXXXXX").string();
    if (::mkdtemp(dir.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    World& w = TheWorld();
    int status = 0;
    if (SetUp(w, dir)) {
        std::printf("bodies: login request %zu, login answer %zu, home status answer %zu bytes\n",
                    w.loginRequestBytes, w.loginAnswerBytes, w.homeAnswerBytes);
        // With --benchmark_repetitions the medians are compared.
        bench::RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        const char* const bare = "BM_TwoBareExchanges/real_time";
        bench::PrintFigure("login + home status per second / two bare exchanges per second",
                           reporter.Ratio(bare, "BM_LoginAndHomeStatus/real_time"), 0.4,
                           bench::Bound::AtLeast);
        const auto replay = reporter.Ratio(bare, "BM_TwoSignedExchangesWithoutClient/real_time");
        if (replay && reporter.Seconds("BM_LoginAndHomeStatus/real_time"))
            std::printf(
                "signed replays without the API client per second / two bare exchanges per second: %.2f\n",
                *replay);
    } else {
        std::fprintf(stderr, "bench_devserver: the set-up failed\n");
        status = 1;
    }
    host::net::HttpTransport::Shared().CloseIdleConnections();
    if (w.barePort > 0) {
        w.bare.stop();
        w.bareThread.join();
    }
    if (w.server) w.server->Stop();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    benchmark::Shutdown();
    return status;
}
