/*
 * Checks the signature on incoming requests and packs or unpacks enciphered answers.
 * VerifySignature refuses the cheap cases first, then has ComputeSignature derive a key through
 * SigningKey and apply it to the text of CanonicalString. SealEnvelope and OpenEnvelope share
 * CipherKey, so both reach the same key from the salt carried in the envelope. The functions hold
 * no state between calls; the keys come in with each one.
 */
#include "devserver/Protocol.h"

#include <charconv>

#include "host/settings/Settings.h"

namespace devserver {

using crypto::AsBytes;

// Braces fill the members in declaration order, so the reads must stay in the order pre-shared
// key, short tag, long tag.
ProtocolKeys ProtocolKeys::FromSettings() {
    return {host::Settings::RequireSecret("WAMELO_PRE_SHARED_KEY", 7),
            host::Settings::RequireSecret("WAMELO_SHORT_TAG", 4),
            host::Settings::RequireSecret("WAMELO_LONG_TAG", 12)};
}

std::string CanonicalString(const SignedParts& parts) {
    std::string out;
    out.reserve(parts.Path.size() + parts.Query.size() + 160);
    out.append(parts.Method).push_back('\n');
    out.append(parts.Host).push_back('\n');
    out.append(parts.Path).push_back('\n');
    out.append(parts.Query).push_back('\n');
    out.append(parts.Timestamp).push_back('\n');
    out.append(parts.Version).push_back('\n');
    // Six fields end in a newline and the hash does not; without a body the text ends right after
    // the version's newline.
    if (!parts.Body.empty()) out.append(crypto::Sha256Hex(parts.Body));
    return out;
}

// Hmac takes the key first, so the timestamp keys the first step with the secrets as its message,
// and each digest becomes the message of the next step. Swapping arguments or steps changes the
// resulting signatures.
std::string SigningKey(const ProtocolKeys& keys, std::string_view timestamp, std::string_view version) {
    const std::string first = keys.ShortTag + keys.PreSharedKey;
    const crypto::Digest k1 = crypto::Hmac(AsBytes(timestamp), AsBytes(first));
    const crypto::Digest k2 = crypto::Hmac(AsBytes(version), k1);
    const crypto::Digest k3 = crypto::Hmac(AsBytes(keys.LongTag), k2);
    return crypto::Hex(k3);
}

std::string ComputeSignature(const ProtocolKeys& keys, const SignedParts& parts) {
    // The key enters as its hex text, not as the 32 bytes behind it.
    const std::string key = SigningKey(keys, parts.Timestamp, parts.Version);
    return crypto::Hex(crypto::Hmac(AsBytes(key), AsBytes(CanonicalString(parts))));
}

std::string_view VerdictName(SignatureVerdict verdict) {
    switch (verdict) {
        case SignatureVerdict::Valid: return "valid";
        case SignatureVerdict::MissingSignature: return "missing signature";
        case SignatureVerdict::MissingTimestamp: return "missing timestamp";
        case SignatureVerdict::BadTimestamp: return "malformed timestamp";
        case SignatureVerdict::OutsideWindow: return "timestamp outside the window";
        case SignatureVerdict::Mismatch: return "signature mismatch";
    }
    return "unknown";
}

SignatureVerdict VerifySignature(const ProtocolKeys& keys, const SignedParts& parts,
                                 const std::optional<std::string>& signature, std::int64_t nowSeconds,
                                 std::int64_t windowSeconds) {
    if (!signature || signature->empty()) return SignatureVerdict::MissingSignature;
    if (parts.Timestamp.empty()) return SignatureVerdict::MissingTimestamp;
    std::int64_t stamp = 0;
    const char* begin = parts.Timestamp.data();
    const char* end = begin + parts.Timestamp.size();
    const auto [ptr, ec] = std::from_chars(begin, end, stamp);
    // from_chars reports overflow through ec and stops at the first foreign character, so "12x"
    // leaves ptr short of end.
    if (ec != std::errc() || ptr != end || parts.Timestamp[0] == '+') return SignatureVerdict::BadTimestamp;
    // Both directions count: with now 1000 and a window of 300, stamps 700 and 1300 pass, while
    // 1301 gives 301 and is refused.
    const std::int64_t distance = stamp > nowSeconds ? stamp - nowSeconds : nowSeconds - stamp;
    if (distance > windowSeconds || distance < 0) return SignatureVerdict::OutsideWindow;
    const std::string expected = ComputeSignature(keys, parts);
    return crypto::ConstantTimeEquals(expected, *signature) ? SignatureVerdict::Valid : SignatureVerdict::Mismatch;
}

namespace {

crypto::Digest CipherKey(const ProtocolKeys& keys, std::span<const std::uint8_t> salt) {
    crypto::Bytes message(keys.ShortTag.begin(), keys.ShortTag.end());
    message.insert(message.end(), salt.begin(), salt.end());
    return crypto::Hmac(AsBytes(keys.PreSharedKey), message);
}

}  // namespace

std::string SealEnvelope(const ProtocolKeys& keys, std::string_view json) {
    const crypto::Bytes salt = crypto::RandomBytes(16);
    const crypto::Bytes iv = crypto::RandomBytes(16);
    const crypto::Digest key = CipherKey(keys, salt);
    const crypto::Bytes cipher = crypto::AesCbcEncrypt(key, iv, AsBytes(json));
    std::string out;
    out.reserve(36 + cipher.size());
    out.append(salt.begin(), salt.end());
    out.append(iv.begin(), iv.end());
    const auto n = static_cast<std::uint32_t>(cipher.size());
    // Highest byte first: 300 is written as 00 00 01 2c. Padding makes even an empty text one
    // 16-byte block.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((n >> shift) & 0xff));
    out.append(cipher.begin(), cipher.end());
    return out;
}

std::optional<std::string> OpenEnvelope(const ProtocolKeys& keys, std::string_view envelope) {
    if (envelope.size() < 36) return std::nullopt;
    const auto bytes = AsBytes(envelope);
    std::uint32_t n = 0;
    for (int i = 32; i < 36; ++i) n = (n << 8) | bytes[static_cast<std::size_t>(i)];
    // The count must match the rest exactly, so a cut-off envelope and one with extra bytes both
    // give nothing before any deciphering.
    if (n != envelope.size() - 36) return std::nullopt;
    const crypto::Digest key = CipherKey(keys, bytes.subspan(0, 16));
    const crypto::Bytes plain = crypto::AesCbcDecrypt(key, bytes.subspan(16, 16), bytes.subspan(36));
    return std::string(plain.begin(), plain.end());
}

}  // namespace devserver
