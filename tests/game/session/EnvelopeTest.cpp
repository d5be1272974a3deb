#include <optional>
#include <string>

#include "tests/game/session/SessionFixture.h"

namespace session_test {
namespace {

using EnvelopeTest = SessionTest;

std::optional<std::string> Open(const Bytes& envelope) { return APIServer::DecryptResponse(envelope); }

void SetLength(Bytes& envelope, std::uint32_t n) {
    for (int i = 0; i < 4; ++i)
        envelope[32 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(n >> (24 - 8 * i));
}

TEST_F(EnvelopeTest, TextComesBack) {
    // Long enough to be deciphered in several slices, and not a whole number of blocks.
    std::string longText(600001, '\0');
    for (std::size_t i = 0; i < longText.size(); ++i) longText[i] = static_cast<char>('a' + i % 23);
    for (const std::string& text :
         {std::string(R"({"result_code":1})"), std::string("x"), std::string(16, 'a'),
          std::string("\xE3\x81\x82\xE3\x81\x84 unicode"), longText}) {
        SCOPED_TRACE(text.size());
        EXPECT_EQ(Open(RefEnvelope(text)), text);
    }
}

TEST_F(EnvelopeTest, WrongLengthAnswersNone) {
    const Bytes good = RefEnvelope(R"({"result_code":1})");
    struct Case {
        const char* what;
        Bytes bytes;
    };
    Bytes extra = good;
    extra.push_back(0);
    Bytes missing(good.begin(), good.end() - 1);
    Bytes huge = good;
    SetLength(huge, 0x80000000u);
    Bytes hugest = good;
    SetLength(hugest, 0xffffffffu);
    Bytes shortLength = good;
    SetLength(shortLength, static_cast<std::uint32_t>(good.size() - 36 - 16));
    const Case cases[] = {
        {"empty", {}},
        {"35 bytes", Bytes(good.begin(), good.begin() + 35)},
        {"one byte extra", extra},
        {"one byte missing", missing},
        {"length 2^31", huge},
        {"length 2^32-1", hugest},
        {"length one block short", shortLength},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Open(c.bytes), std::nullopt);
    }
    EXPECT_TRUE(recorder->Entries().empty()) << AllLogText();
}

TEST_F(EnvelopeTest, UndecipherableCiphertextRaises) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // A last block ending in 0 is never valid padding.
    const Bytes badPadding = RefEnvelope(std::string(31, 'q') + '\0', kPsk, false, false);
    Bytes notBlocks = RefEnvelope("abc");
    notBlocks.pop_back();
    SetLength(notBlocks, static_cast<std::uint32_t>(notBlocks.size() - 36));
    Bytes empty = RefEnvelope("abc");
    empty.resize(36);
    SetLength(empty, 0);
    const Case cases[] = {
        {"bad padding", badPadding},
        {"another key", RefEnvelope(std::string(40, 'k'), "0ther-K", true)},
        {"not whole blocks", notBlocks},
        {"no ciphertext", empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(Open(c.bytes), Wamelo::CryptographicException);
    }
}

TEST_F(EnvelopeTest, OpenSslDecryptChecksItsArguments) {
    const Bytes key(32, 7), iv(16, 1);
    EXPECT_THROW(APIServer::ZellRequest::OpenSslDecrypt(Bytes(16, 0), Bytes(31, 7), iv),
                 Wamelo::CryptographicException);
    EXPECT_THROW(APIServer::ZellRequest::OpenSslDecrypt(Bytes(16, 0), key, Bytes(15, 1)),
                 Wamelo::CryptographicException);
}

TEST_F(EnvelopeTest, NoKeysNoText) {
    host::Settings::ClearOverride("WAMELO_PRE_SHARED_KEY");
    EXPECT_THROW(Open(RefEnvelope("{}")), host::SettingsError);
}

}  // namespace
}  // namespace session_test
