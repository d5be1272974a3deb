// Links and query strings that arrive from outside (URL schemes, redirects).
#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/QueryParameter.h"
#include "framework/core/UriHelper.h"
#include "framework/platform/Uri.h"
#include "fuzz/FuzzTarget.h"

namespace {

// Reads one sequence per pass: the lead byte gives the length, each continuation byte adds six
// bits, and the finished code point is checked against its range. Empty text passes.
bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int length = c < 0x80           ? 1
                           : (c >> 5) == 0x6  ? 2
                           : (c >> 4) == 0xE  ? 3
                           : (c >> 3) == 0x1E ? 4
                                              : 0;
        // Length 0 has to end the loop here, because adding it to i would never move forward.
        if (length == 0 || i + length > text.size()) return false;
        // The mask keeps the payload bits of the lead byte. For E6 9D B1 the length is 3 and the
        // mask 0x0F, so the point starts at 6 and ends as 0x6771.
        std::uint32_t point = length == 1 ? c : c & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            point = (point << 6) | (next & 0x3F);
        }
        // Indexed by length: the smallest point that needs that many bytes. C0 80 decodes to 0,
        // below 0x80, and is refused as overlong.
        const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < least[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

}  // namespace

WAMELO_FUZZ_TARGET(uri) {
    const std::string text(wamelo::fuzz::Text(data));
    if (const auto uri = Pallex::Uri::TryCreate(text)) {
        (void)uri->AbsoluteUri();
        (void)uri->Segments();
        (void)uri->WithoutQuery();
    }
    const Pallex::QueryParameter query = Pallex::QueryParameter::ParseQuery(text);
    (void)query.ToString();
    const std::string unescaped = Pallex::UriHelper::Unescape(text);
    // Only well-formed UTF-8 must survive the round trip; other bytes merely run through the calls
    // above.
    if (IsUtf8(text)) WAMELO_FUZZ_CHECK(Pallex::UriHelper::Unescape(Pallex::UriHelper::Escape(text)) == text);
}

WAMELO_FUZZ_SEEDS(uri) {
    return {
        "wamelo://drovik_id/callback?code=c1&state=s%2f1%202",
        "https://user:pw@id.example.test:8443/auth/a/b/?scope=a+b&lang=ja#frag",
        "http://127.0.0.1:1234/?code=the-code&state=st",
        "redirect_uri=wamelo%3a%2f%2fdrovik_id%2fcallback&response_type=code&state=%E6%9D%B1",
        "a=1&a=2&=empty&novalue&%zz=%41",
    };
}
