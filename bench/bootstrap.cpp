// The bootstrap's work on a master data answer of about 20 MB (decipher, parse, MessagePack,
// store in the preference store) against the sum of its bare parts in the same run: the
// envelope opened with OpenSSL's EVP calls directly, the model's read, ToMsgPack and
// host::Preferences::SetBytes. Prints the ratio and the peak heap of one bootstrap step
// against the document's size.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/HeapCount.h"
#include "bench/MasterDataSample.h"
#include "devserver/Protocol.h"
#include "game/api/model/records/MsgPack.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/session/APIServer.h"
#include "game/session/MasterDataDownload.h"
#include "host/net/HttpTransport.h"
#include "host/prefs/Preferences.h"
#include "host/settings/Settings.h"

namespace {

using Wamelo::OpenApi::Model::MasterData;
namespace Download = Wamelo::MasterDataDownload;

// Placeholder keys of the benchmark's own; the sizes are the protocol's.
constexpr const char* kKey = "b3nch!K";
constexpr const char* kShort = "bTag";
constexpr const char* kLong = "bench-tag-12";
constexpr const char* kStoreKey = "BENCH_MASTER_DATA";

// The answer as the master data download receives it: an enciphered 200 body.
const host::net::HttpResponse& Answer() {
    static const host::net::HttpResponse answer = [] {
        devserver::ProtocolKeys keys{kKey, kShort, kLong};
        host::net::HttpResponse r;
        r.StatusCode = 200;
        r.ReasonPhrase = "OK";
        r.Version = "1.1";
        r.Headers = {{"X-Zell-Encrypt", "true"}};
        r.Body = devserver::SealEnvelope(keys, bench::sample::Document());
        return r;
    }();
    return answer;
}

// The bare decipher: the envelope's key from the salt, then AES-256-CBC through EVP.
std::string EvpOpen(const std::string& body) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(body.data());
    const std::string salted = std::string(kShort) + body.substr(0, 16);
    unsigned char key[32];
    unsigned int keySize = 0;
    HMAC(EVP_sha256(), kKey, 7, reinterpret_cast<const unsigned char*>(salted.data()), salted.size(), key,
         &keySize);
    const std::size_t n = body.size() - 36;
    std::string out(n + 16, '\0');
    int written = 0, last = 0;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    const bool ok =
        EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key, bytes + 16) == 1 &&
        EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &written, bytes + 36,
                          static_cast<int>(n)) == 1 &&
        EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + written, &last) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) return {};
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

void BM_BootstrapMasterData(benchmark::State& state) {
    const host::net::HttpResponse& answer = Answer();
    for (auto _ : state) {
        Download::Parsed parsed = Download::Open(answer);
        if (!parsed.Document) {
            state.SkipWithError("the answer did not open");
            break;
        }
        Download::Store(parsed.Document);
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(BM_BootstrapMasterData)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_BareDecipher(benchmark::State& state) {
    const std::string& body = Answer().Body;
    for (auto _ : state) {
        std::string text = EvpOpen(body);
        if (text.empty()) state.SkipWithError("the envelope did not open");
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_BareDecipher)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_BareRead(benchmark::State& state) {
    const std::string& doc = bench::sample::Document();
    for (auto _ : state) {
        MasterData data = Wamelo::Json::Read<MasterData>(doc);
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_BareRead)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

const MasterData& Parsed() {
    static const MasterData data = Wamelo::Json::Read<MasterData>(bench::sample::Document());
    return data;
}

void BM_BareToMsgPack(benchmark::State& state) {
    const MasterData& data = Parsed();
    for (auto _ : state) {
        std::vector<std::uint8_t> packed = Wamelo::ToMsgPack(data);
        benchmark::DoNotOptimize(packed);
    }
}
BENCHMARK(BM_BareToMsgPack)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_BareSetBytes(benchmark::State& state) {
    static const std::vector<std::uint8_t> packed = Wamelo::ToMsgPack(Parsed());
    for (auto _ : state) host::Preferences::SetBytes(kStoreKey, packed);
}
BENCHMARK(BM_BareSetBytes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// What one bootstrap step allocates at its highest, over the document's size (the answer
// itself is held outside the step). The heap is counted for this step alone, outside the
// timed loops.
double PeakRatio() {
    const host::net::HttpResponse& answer = Answer();
    bench::heap::Start();
    {
        Download::Parsed parsed = Download::Open(answer);
        Download::Store(parsed.Document);
        benchmark::DoNotOptimize(parsed);
    }
    bench::heap::Stop();
    return static_cast<double>(bench::heap::PeakBytes()) /
           static_cast<double>(bench::sample::Document().size());
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const std::filesystem::path dir = bench::PrivateFolder("bench-bootstrap");
    host::Settings::Override("WAMELO_PRE_SHARED_KEY", kKey);
    host::Settings::Override("WAMELO_SHORT_TAG", kShort);
    host::Settings::Override("WAMELO_LONG_TAG", kLong);
    Wamelo::APIServer::ZellRequest::LoadKeys();
    host::Preferences::Open(dir);
    std::printf("document: %.1f MB, answer %.1f MB\n",
                static_cast<double>(bench::sample::Document().size()) / 1e6,
                static_cast<double>(Answer().Body.size()) / 1e6);
    (void)Parsed();
    const double peak = PeakRatio();

    // The medians of five runs each.
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double parts = 0;
    bool all = true;
    for (const char* name : {"BM_BareDecipher/repeats:5/real_time", "BM_BareRead/repeats:5/real_time",
                             "BM_BareToMsgPack/repeats:5/real_time", "BM_BareSetBytes/repeats:5/real_time"}) {
        const auto s = reporter.Seconds(name);
        all = all && s.has_value();
        parts += s.value_or(0);
    }
    const auto whole = reporter.Seconds("BM_BootstrapMasterData/repeats:5/real_time");
    bench::PrintFigure("bootstrap step / sum of its bare parts",
                       all && whole && parts > 0 ? std::optional<double>(*whole / parts) : std::nullopt, 1.2);
    bench::PrintFigure("peak heap of one bootstrap step / document size", peak);
    host::Preferences::Close();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    benchmark::Shutdown();
    return 0;
}
