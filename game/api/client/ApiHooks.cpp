/*
 * Keeps one signature hook and one decipher hook for the whole process and runs them on demand.
 * Both sit in one shared state behind a mutex; a caller copies the hook's pointer under the lock
 * and runs the hook after releasing it. A slow hook therefore blocks nobody, and a hook replaced
 * while running stays alive until it returns. The two runners treat failure differently: signing
 * swallows it, deciphering passes it on.
 */
#include "game/api/client/ApiHooks.h"

#include <memory>
#include <mutex>

#include "framework/core/Exceptions.h"
#include "game/api/client/ClientLog.h"

namespace Wamelo::OpenApi::Client {

std::optional<std::string> HttpRequestMessage::FirstHeader(const std::string& name) const {
    for (const auto& header : Headers) {
        if (header.Name == name) return header.Value;
    }
    return std::nullopt;
}

namespace ApiHooks {

namespace {

struct Hooks {
    std::mutex mutex;
    // Null means that no hook is installed; the setters never store a pointer to an empty
    // function, so testing the pointer is enough.
    std::shared_ptr<const SignatureHook> sign;
    std::shared_ptr<const DecryptHook> decrypt;
};

Hooks& State() {
    // Built on first use, so a hook can be installed during static initialisation of another
    // source file.
    static Hooks hooks;
    return hooks;
}

}  // namespace

void SetSignatureHook(SignatureHook hook) {
    std::lock_guard lock(State().mutex);
    State().sign = hook ? std::make_shared<const SignatureHook>(std::move(hook)) : nullptr;
}

void SetDecryptHook(DecryptHook hook) {
    std::lock_guard lock(State().mutex);
    State().decrypt = hook ? std::make_shared<const DecryptHook>(std::move(hook)) : nullptr;
}

void ResetForTests() {
    SetSignatureHook(nullptr);
    SetDecryptHook(nullptr);
}

void Sign(HttpRequestMessage& request) noexcept {
    std::shared_ptr<const SignatureHook> hook;
    {
        std::lock_guard lock(State().mutex);
        hook = State().sign;
    }
    if (!hook) return;
    const std::vector<host::net::HttpHeader> before = request.Headers;
    try {
        (*hook)(request);
    } catch (...) {
        // A half-signed request must not go out: restore the headers as they were.
        request.Headers = before;
        // Building or writing the log line may throw as well, and an exception leaving this
        // noexcept function would end the process.
        try {
            ClientLog::Error("The request signature failed; sending without it: " +
                             Pallex::DescribeException(std::current_exception()));
        } catch (...) {
        }
    }
}

std::optional<std::string> Decrypt(const std::string& body) {
    std::shared_ptr<const DecryptHook> hook;
    {
        std::lock_guard lock(State().mutex);
        hook = State().decrypt;
    }
    // A missing decryptor is an error and not an empty result, because none already means a
    // malformed envelope.
    if (!hook) throw Pallex::InvalidOperationException("No response decryptor is installed.");
    return (*hook)(body);
}

}  // namespace ApiHooks

}  // namespace Wamelo::OpenApi::Client
