/*
 * Pins how Uri splits and normalises absolute URI text, and which texts it refuses.
 */
#include "framework/platform/Uri.h"

#include <gtest/gtest.h>

namespace Pallex {
namespace {

TEST(UriTest, PartsOfACallbackLink) {
    const Uri uri("Wamelo://Drovik_ID/callback?code=a%20b&state=s1#top");
    // Scheme and host come out in lower case, while the escape "%20" stays undecoded. Query and
    // Fragment include their leading "?" and "#".
    EXPECT_EQ(uri.Scheme(), "wamelo");
    EXPECT_EQ(uri.Host(), "drovik_id");
    EXPECT_EQ(uri.AbsolutePath(), "/callback");
    EXPECT_EQ(uri.Query(), "?code=a%20b&state=s1");
    EXPECT_EQ(uri.Fragment(), "#top");
    EXPECT_EQ(uri.AbsoluteUri(), "wamelo://drovik_id/callback?code=a%20b&state=s1#top");
    EXPECT_EQ(uri.WithoutQuery(), "wamelo://drovik_id/callback");
}

TEST(UriTest, SegmentsPortsAndEmptyPaths) {
    const Uri uri("https://user:pw@Example.COM:8443/a/b/c");
    // A segment keeps its trailing slash, so joining "/", "a/", "b/" and "c" gives the path back.
    EXPECT_EQ(uri.Segments(), (std::vector<std::string>{"/", "a/", "b/", "c"}));
    EXPECT_EQ(uri.Port(), 8443);
    EXPECT_EQ(uri.UserInfo(), "user:pw");
    EXPECT_EQ(uri.AbsoluteUri(), "https://user:pw@example.com:8443/a/b/c");

    const Uri bare("wamelo://home");
    // A missing path reads as "/", which also shows up at the end of AbsoluteUri.
    EXPECT_EQ(bare.AbsolutePath(), "/");
    EXPECT_EQ(bare.Query(), "");
    EXPECT_EQ(bare.Fragment(), "");
    EXPECT_EQ(bare.AbsoluteUri(), "wamelo://home/");
}

TEST(UriTest, TextsThatAreNotAbsoluteUrisAreRefused) {
    for (const char* text : {"", "not a uri", "drovik_id/callback", "/callback?code=1", "1abc://x",
                             "wamelo://ho st/x", "wamelo:callback"}) {
        SCOPED_TRACE(text);
        // The same text is refused in two ways: TryCreate gives an empty optional, the constructor
        // throws.
        EXPECT_FALSE(Uri::TryCreate(text).has_value());
        EXPECT_THROW(Uri{text}, UriFormatException);
    }
    try {
        Uri{"wamelo://ho st/"};
    } catch (const UriFormatException& e) {
        // Finding the prefix at position 0 means that the message starts with it.
        EXPECT_EQ(std::string(e.what()).rfind("Invalid URI: ", 0), 0u) << e.what();
    }
}

}  // namespace
}  // namespace Pallex
