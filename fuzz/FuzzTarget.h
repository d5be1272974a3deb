// One decoder under fuzzing. A harness body takes any bytes: it returns for every input the
// decoder refuses or reads correctly, and fails (a sanitizer report, an escaping exception,
// WAMELO_FUZZ_CHECK) on a fault. Its seeds are well-formed inputs built the way the tests
// build their fixtures.
//
// Under libFuzzer (WAMELO_LIBFUZZER) the body is the fuzzer's entry point. Everywhere else the
// body and the seeds are registered by name: make_seeds writes the seeds out as the starting
// corpus, and the test suite replays the seeds and every input a harness ever found failing.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wamelo::fuzz {

using Body = void (*)(std::span<const std::uint8_t> data);
using Seeds = std::vector<std::string> (*)();

struct Harness {
    Body body = nullptr;
    Seeds seeds = nullptr;
};

inline std::map<std::string, Harness>& Harnesses() {
    static std::map<std::string, Harness> harnesses;
    return harnesses;
}

struct BodyRegistration {
    BodyRegistration(const char* name, Body body) { Harnesses()[name].body = body; }
};
struct SeedsRegistration {
    SeedsRegistration(const char* name, Seeds seeds) { Harnesses()[name].seeds = seeds; }
};

// A broken invariant in the replay: not a std::exception, so no decoder's error handling
// in a harness can swallow it.
struct CheckFailure {
    std::string what;
};

[[noreturn]] inline void Fail(const char* condition, const char* file, int line) {
#ifdef WAMELO_LIBFUZZER
    std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", condition, file, line);
    std::abort();
#else
    throw CheckFailure{std::string(condition) + " (" + file + ":" + std::to_string(line) + ")"};
#endif
}

inline std::string_view Text(std::span<const std::uint8_t> data) {
    return {reinterpret_cast<const char*>(data.data()), data.size()};
}

}  // namespace wamelo::fuzz

#define WAMELO_FUZZ_CHECK(condition) \
    ((condition) ? void() : ::wamelo::fuzz::Fail(#condition, __FILE__, __LINE__))

// WAMELO_FUZZ_TARGET(name) { ...uses `data`, a std::span<const std::uint8_t>... }
// WAMELO_FUZZ_SEEDS(name) { return {...well-formed inputs...}; }
#ifdef WAMELO_LIBFUZZER
#define WAMELO_FUZZ_TARGET(name)                                                        \
    static void name##Body(std::span<const std::uint8_t> data);                         \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
        name##Body(std::span<const std::uint8_t>(data, size));                          \
        return 0;                                                                       \
    }                                                                                   \
    static void name##Body(std::span<const std::uint8_t> data)
#define WAMELO_FUZZ_SEEDS(name) [[maybe_unused]] static std::vector<std::string> name##Seeds()
#else
#define WAMELO_FUZZ_TARGET(name)                                                              \
    static void name##Body(std::span<const std::uint8_t> data);                               \
    static const ::wamelo::fuzz::BodyRegistration name##BodyRegistration(#name, &name##Body); \
    static void name##Body(std::span<const std::uint8_t> data)
#define WAMELO_FUZZ_SEEDS(name)                                                                  \
    static std::vector<std::string> name##Seeds();                                               \
    static const ::wamelo::fuzz::SeedsRegistration name##SeedsRegistration(#name, &name##Seeds); \
    static std::vector<std::string> name##Seeds()
#endif
