#include "framework/core/CallStack.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace Pallex {

__attribute__((noinline)) CallStack CallStack::Capture(int skipFrames) noexcept {
    CallStack stack;
    constexpr int kSlack = 8;
    void* raw[kMaxFrames + 2 * kSlack];
    const int extra = skipFrames > 0 ? (skipFrames > kSlack ? kSlack : skipFrames) : 0;
    const int total = ::backtrace(raw, kMaxFrames + 2 * kSlack);
    // The caller's frame is the one returning to where Capture was called from; frames
    // before it belong to the capture itself (and to any interceptor of backtrace).
    const void* callSite = __builtin_return_address(0);
    int first = 1;
    for (int i = 0; i < total && i < kSlack; ++i) {
        if (raw[i] == callSite) {
            first = i;
            break;
        }
    }
    for (int i = first + extra; i < total && stack.count_ < kMaxFrames; ++i) stack.frames_[stack.count_++] = raw[i];
    return stack;
}

namespace {

// "binary(_ZN6Pallex3FooEv+0x1c) [0x55d0]" -> "binary(Pallex::Foo()+0x1c) [0x55d0]".
std::string Demangled(const char* line) {
    std::string text = line;
    const std::size_t open = text.find('(');
    const std::size_t plus = text.find('+', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return text;
    const std::string mangled = text.substr(open + 1, plus - open - 1);
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status),
                                                &std::free);
    if (status != 0 || !name) return text;
    return text.substr(0, open + 1) + name.get() + text.substr(plus);
}

}  // namespace

std::string CallStack::ToString() const {
    if (count_ == 0) return {};
    std::unique_ptr<char*, void (*)(void*)> symbols(::backtrace_symbols(frames_.data(), count_), &std::free);
    std::string text;
    for (int i = 0; i < count_; ++i) {
        if (i > 0) text += '\n';
        text += "   at ";
        if (symbols) {
            text += Demangled(symbols.get()[i]);
        } else {
            char address[32];
            std::snprintf(address, sizeof address, "%p", frames_[i]);
            text += address;
        }
    }
    return text;
}

}  // namespace Pallex
