// The server side of the wire protocol: the request signature that every API call carries and
// the envelope that every enciphered answer travels in.
//
// Signature: HMAC-SHA256, keyed with a per-request key derived from the request's timestamp and
// client version, over seven lines (method, host, decoded path, raw query, timestamp, version,
// SHA-256 hex of the body or nothing).
// Envelope: salt (16) | vector (16) | N, big-endian (4) | N bytes of AES-256-CBC/PKCS7 ciphertext,
// under the key HMAC(pre-shared key, short tag | salt).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "devserver/Crypto.h"

namespace devserver {

// The shared secrets: a 7-character pre-shared key and tags of 4 and 12 characters.
struct ProtocolKeys {
    std::string PreSharedKey;
    std::string ShortTag;
    std::string LongTag;

    // From the settings reader; throws host::SettingsError naming a missing or malformed key.
    static ProtocolKeys FromSettings();
};

// What the signature covers, taken from the request as it arrived.
struct SignedParts {
    std::string Method;  // "GET" for GET, otherwise "POST"
    std::string Host;    // without port
    std::string Path;    // percent-escapes decoded
    std::string Query;   // raw, without '?'
    std::string Timestamp;
    std::string Version;
    std::string Body;  // empty for none
};

std::string CanonicalString(const SignedParts& parts);
// The 64 hex characters of the per-request key.
std::string SigningKey(const ProtocolKeys& keys, std::string_view timestamp, std::string_view version);
std::string ComputeSignature(const ProtocolKeys& keys, const SignedParts& parts);

enum class SignatureVerdict {
    Valid,
    MissingSignature,
    MissingTimestamp,
    BadTimestamp,    // not a decimal number
    OutsideWindow,   // more than the window away from the server clock
    Mismatch,
};
std::string_view VerdictName(SignatureVerdict verdict);

// Checks the signature in constant time and the timestamp against `nowSeconds`: a timestamp
// exactly `windowSeconds` away is accepted, one second more is not.
SignatureVerdict VerifySignature(const ProtocolKeys& keys, const SignedParts& parts,
                                 const std::optional<std::string>& signature, std::int64_t nowSeconds,
                                 std::int64_t windowSeconds);

// A fresh salt and vector from the CSPRNG for every call.
std::string SealEnvelope(const ProtocolKeys& keys, std::string_view json);
// The text inside an envelope, or nothing when its length fields are wrong; throws
// std::runtime_error when the ciphertext does not decipher.
std::optional<std::string> OpenEnvelope(const ProtocolKeys& keys, std::string_view envelope);

}  // namespace devserver
