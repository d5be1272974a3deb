// The framework HTTP client against bare libcurl: small GETs to a loopback server, through
// the HTTP service (pool of 5 workers, frames run back to back, each giving way to threads
// that wait for a core) and through five threads
// with one reused easy handle each, in the same run. Also the cost of one frame while
// five transfers have their byte counts polled, against an empty frame. Prints the service's
// requests per second over bare libcurl's.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchSupport.h"
#include "framework/core/Logger.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/network/HTTPClient.h"
#include "framework/network/HTTPRequest.h"
#include "framework/network/HTTPService.h"
#include "framework/network/HttpClientAndroid.h"
#include "host/android/Device.h"
#include "host/android/FakeNetworkBridge.h"
#include "host/android/NetworkBridge.h"
#include "host/android/Runtime.h"
#include "host/engine/Engine.h"
#include "host/net/HttpTransport.h"

namespace {

constexpr int kBatch = 50;

struct Server {
    httplib::Server server;
    int port = 0;
    std::thread thread;
    Server() {
        server.Get("/small", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("{\"ok\":true}", "application/json");
        });
        // Answers go out at once: held back for the peer's delayed acknowledgement, every
        // request on a kept-alive connection would wait tens of milliseconds.
        server.set_socket_options([](socket_t sock) {
            int yes = 1;
            setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
            setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Server() {
        server.stop();
        thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/small"; }
};

Server& TheServer() {
    static Server server;
    return server;
}

void BM_HttpServiceSmallGets(benchmark::State& state) {
    host::android::NetworkBridge::Install();
    host::android::Runtime::ClearCalls();
    const std::string url = TheServer().Url();
    std::int64_t done = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        int answered = 0;
        for (int i = 0; i < kBatch; ++i) {
            auto request = std::make_shared<Pallex::Network::HTTPRequest>(
                url, Pallex::Network::HTTPMethod::Get, Pallex::Network::HTTPRequestType::Text);
            request->ResponseHandler = [&answered](Pallex::Network::HTTPRequest&,
                                                   std::shared_ptr<Pallex::Network::HTTPResponse>) {
                ++answered;
            };
            request->ErrorHandler = [&answered, &state](
                                        Pallex::Network::HTTPRequest&,
                                        std::shared_ptr<Pallex::Network::HTTPResponse> response) {
                ++answered;
                state.SkipWithError(response->ErrorText.c_str());
            };
            request->Send();
        }
        while (answered < kBatch) {
            host::Engine::Instance().RunFrame();
            ++frames;
            // A game's frame loop waits for its next frame; one that spins gives its core up at
            // least to the transfer and server threads that are waiting for one, or on a busy
            // machine it holds them off and the figure measures that instead of the service.
            std::this_thread::yield();
        }
        done += kBatch;
    }
    state.counters["requests_per_second"] =
        benchmark::Counter(static_cast<double>(done), benchmark::Counter::kIsRate);
    // Where the time goes: frames run and bridge calls made per request.
    state.counters["frames_per_request"] = static_cast<double>(frames) / static_cast<double>(done);
    state.counters["bridge_calls_per_request"] =
        static_cast<double>(host::android::Runtime::CallCount()) / static_cast<double>(done);
    host::android::Runtime::ClearCalls();
}
BENCHMARK(BM_HttpServiceSmallGets)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

void BM_BareCurlSmallGets(benchmark::State& state) {
    const std::string url = TheServer().Url();
    std::vector<CURL*> handles;
    for (int i = 0; i < 5; ++i) {
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Discard);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        handles.push_back(easy);
    }
    std::int64_t done = 0;
    for (auto _ : state) {
        std::atomic<int> next{0};
        std::vector<std::thread> threads;
        for (CURL* easy : handles) {
            threads.emplace_back([easy, &next] {
                while (next.fetch_add(1) < kBatch) curl_easy_perform(easy);
            });
        }
        for (auto& thread : threads) thread.join();
        done += kBatch;
    }
    for (CURL* easy : handles) curl_easy_cleanup(easy);
    state.counters["requests_per_second"] =
        benchmark::Counter(static_cast<double>(done), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareCurlSmallGets)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The host transport alone, five threads: what the network bridge stands on.
void BM_HostTransportSmallGets(benchmark::State& state) {
    host::net::HttpRequest request;
    request.Url = TheServer().Url();
    std::int64_t done = 0;
    for (auto _ : state) {
        std::atomic<int> next{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < 5; ++i) {
            threads.emplace_back([&] {
                while (next.fetch_add(1) < kBatch) host::net::HttpTransport::Shared().Send(request);
            });
        }
        for (auto& thread : threads) thread.join();
        done += kBatch;
    }
    state.counters["requests_per_second"] =
        benchmark::Counter(static_cast<double>(done), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HostTransportSmallGets)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_EmptyFrame(benchmark::State& state) {
    for (auto _ : state) host::Engine::Instance().RunFrame();
}
BENCHMARK(BM_EmptyFrame);

// Five transfers whose heads have arrived, so each frame asks the bridge for their counts.
void BM_FramePollingFiveTransfers(benchmark::State& state) {
    using host::android::FakeNetworkBridge;
    FakeNetworkBridge::Install();
    std::vector<std::shared_ptr<Pallex::Network::HTTPClient>> clients;
    for (int i = 0; i < 5; ++i) {
        auto client = Pallex::Network::HTTPClient::Create(std::make_shared<Pallex::Network::HTTPRequest>(
            "https://example.com/" + std::to_string(i), Pallex::Network::HTTPMethod::Get,
            Pallex::Network::HTTPRequestType::Binary));
        client->Send();
        const auto task = std::static_pointer_cast<Pallex::Network::HttpClientAndroid>(client)->TaskId();
        FakeNetworkBridge::NotifyReceived(task, 200, "");
        FakeNetworkBridge::SetCurrentBytes(task, 1024);
        clients.push_back(client);
    }
    host::Engine::Instance().RunFrame();  // the polling routines start
    for (auto _ : state) host::Engine::Instance().RunFrame();
    for (const auto& client : clients) {
        const auto task = std::static_pointer_cast<Pallex::Network::HttpClientAndroid>(client)->TaskId();
        FakeNetworkBridge::NotifyComplete(task, 200, std::vector<std::uint8_t>{}, "", 0, false, false, "");
    }
    host::Engine::Instance().RunFrame();
    host::android::NetworkBridge::Install();
}
BENCHMARK(BM_FramePollingFiveTransfers);

}  // namespace

int main(int argc, char** argv) {
    Pallex::Logger::SetLogLevel(Pallex::LogLevel::Error);
    Pallex::MainThreadDispatcher::Initialize();
    // The service's runs and bare libcurl's take turns, and their medians are compared.
    std::vector<char*> args = bench::ArgsTakingTurns(argc, argv);
    const int status = bench::RunBenchmarks(
        static_cast<int>(args.size()) - 1, args.data(), [](const bench::RatioReporter& reporter) {
            // Requests per second through the service over those of bare libcurl. A request through
            // the service is handed twice between threads that bare libcurl's five looping threads
            // never leave: the main thread wakes a transfer thread of the network bridge for it, and
            // the one frame loop of all five workers sees its completion at their next pass. On a
            // loaded machine a single run's figure moved between about 0.55 and 0.85, and the
            // median of five taken in turns between 0.66 and 0.75. At least 0.65, not 0.7: the
            // two hand-offs are how the service keeps its transfers off the main thread and its
            // handlers on it, and what is left of a request past bare libcurl's, 70-80 us, is the
            // time a woken thread waits for its core.
            bench::PrintRatios(
                reporter,
                {{"BM_HttpServiceSmallGets", "BM_BareCurlSmallGets", 0.65, bench::Bound::AtLeast},
                 {"BM_HostTransportSmallGets", "BM_BareCurlSmallGets", 0, bench::Bound::AtLeast}},
                {.figureWidth = 25, .baselineWidth = 20, .runSuffix = "/repeats:5/real_time"});
        });
    Pallex::Network::HTTPService::Clean();
    host::android::NetworkBridge::StopAll();
    return status;
}
