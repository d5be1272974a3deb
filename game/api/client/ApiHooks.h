// The two places where the game session takes part in every call: it signs each finished
// request just before it is sent, and it deciphers the body of each 200 answer. The session
// installs both at start-up; tests install their own.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/net/HttpTransport.h"

namespace Wamelo::OpenApi::Client {

// A request as built, before it goes on the wire: what the signature is computed over.
struct HttpRequestMessage {
    std::string Method;
    std::string RequestUri;
    std::vector<host::net::HttpHeader> Headers;
    std::optional<std::string> Content;  // none: no body
    std::string ContentType;             // of the body, charset included

    void AddHeader(const std::string& name, const std::string& value) { Headers.push_back({name, value}); }
    // The first value of a header (exact name), or none.
    std::optional<std::string> FirstHeader(const std::string& name) const;
};

namespace ApiHooks {

// Adds "X-Zell-Signature" to the request.
using SignatureHook = std::function<void(HttpRequestMessage& request)>;
// The deciphered text of a 200 body, or none when the bytes are not a well-formed envelope;
// throws on a cipher failure. Runs on the worker thread that received the answer.
using DecryptHook = std::function<std::optional<std::string>(const std::string& body)>;

void SetSignatureHook(SignatureHook hook);
void SetDecryptHook(DecryptHook hook);
void ResetForTests();

// Calls the signature hook; a failure inside it is logged and the request goes out unsigned.
void Sign(HttpRequestMessage& request) noexcept;
// Calls the decipher hook; without one nothing can be deciphered (throws).
std::optional<std::string> Decrypt(const std::string& body);

}  // namespace ApiHooks

}  // namespace Wamelo::OpenApi::Client
