// Emoji detection over 1 MB of mixed text (Latin, kana, ideographs, emoji sequences),
// against a plain UTF-8 code-point decoding loop over the same bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "framework/tables/EmojiExtensions.h"

namespace {

// 1 MB of text whose only emoji, if any, come at the very end, so HasEmoji walks it all.
std::string MixedText(bool withEmoji) {
    const std::string latin = "The quick brown fox jumps over the lazy dog, caf\xC3\xA9 na\xC3\xAFve. ";
    const std::string kana = "\xE3\x81\x8B\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xE3\x82\xAB\xE3\x83\x8A ";
    const std::string ideographs = "\xE6\xBC\xA2\xE5\xAD\x97\xE4\xB8\xAD\xE6\x96\x87\xE6\x97\xA5\xE6\x9C\xAC ";
    const std::string emoji =
        "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7 "  // family
        "\xE2\x9D\xA4\xEF\xB8\x8F "                                                 // heart
        "1\xEF\xB8\x8F\xE2\x83\xA3 ";                                               // keycap
    // Without emoji, the emoji block is replaced by more plain text of the same kinds.
    const std::string block = latin + kana + ideographs + (withEmoji ? emoji : latin);
    std::string text;
    while (text.size() < (1u << 20)) text += block;
    return text;
}

void BM_DecodeCodePoints(benchmark::State& state) {
    const std::string text = MixedText(true);
    for (auto _ : state) {
        std::uint32_t sum = 0;
        const auto* p = reinterpret_cast<const unsigned char*>(text.data());
        const auto* end = p + text.size();
        while (p < end) {
            const unsigned char b = *p;
            std::uint32_t cp;
            if (b < 0x80) {
                cp = b;
                p += 1;
            } else if (b < 0xE0) {
                cp = ((b & 0x1Fu) << 6) | (p[1] & 0x3Fu);
                p += 2;
            } else if (b < 0xF0) {
                cp = ((b & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
                p += 3;
            } else {
                cp = ((b & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
                p += 4;
            }
            sum += cp;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_DecodeCodePoints);

void BM_HasEmojiNone(benchmark::State& state) {
    const std::string text = MixedText(false);
    for (auto _ : state) benchmark::DoNotOptimize(Pallex::EmojiExtensions::HasEmoji(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_HasEmojiNone);

void BM_RejectEmoji(benchmark::State& state) {
    const std::string text = MixedText(true);
    for (auto _ : state) benchmark::DoNotOptimize(Pallex::EmojiExtensions::RejectEmoji(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_RejectEmoji);

}  // namespace

BENCHMARK_MAIN();
