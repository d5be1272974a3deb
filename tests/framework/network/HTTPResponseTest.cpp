/*
 * Checks the value types that carry an HTTP result: status names, the response with its headers,
 * the exception built from it, the progress event arguments and the decompressors. A response can
 * be built from a status, from JSON headers or from a header map, and the status itself travels
 * among the headers, so one form can be rebuilt from another. Malformed input is expected to
 * throw, while missing input falls back to a default. The tests share no state. The gzip input is
 * produced with zlib at run time, so the decompressors are checked against a real encoder.
 */
#include "framework/network/HTTPResponse.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <any>

#include "framework/core/Exceptions.h"
#include "framework/network/Decompressor.h"
#include "framework/network/HTTPException.h"
#include "framework/network/TransferEventArgs.h"

namespace Pallex::Network {
namespace {

TEST(HTTPEnums, StatusesPrintTheirNamesOrNumbersAndTheOthersTheirNumbers) {
    EXPECT_EQ(NamedStatusCount(), 59);
    EXPECT_EQ(ToString(HTTPStatus::OK), "OK");
    EXPECT_EQ(ToString(HTTPStatus::IAmATeapot), "IAmATeapot");
    EXPECT_EQ(ToString(HTTPStatus::NetworkAuthenticationRequired), "NetworkAuthenticationRequired");
    // A value outside the enumeration, negative ones included, prints as its decimal number
    // instead of failing.
    EXPECT_EQ(ToString(static_cast<HTTPStatus>(299)), "299");
    EXPECT_EQ(ToString(static_cast<HTTPStatus>(-1)), "-1");
    // These enums have no name table, so even declared members print as numbers.
    EXPECT_EQ(ToString(HTTPMethod::Delete), "5");
    EXPECT_EQ(ToString(HTTPRequestType::Download), "4");
    EXPECT_EQ(ToString(HTTPExceptionStatus::Timeout), "14");
}

TEST(HTTPResponse, ConstructionFormsSetStatusErrorTextAndHeaders) {
    const HTTPResponse plain;
    EXPECT_EQ(plain.Status, HTTPStatus::OK);
    EXPECT_FALSE(plain.HasErrorText());
    EXPECT_EQ(plain.Headers().Count(), 0u);

    const HTTPResponse failed(HTTPStatus::BadGateway, "upstream");
    EXPECT_EQ(failed.Status, HTTPStatus::BadGateway);
    EXPECT_TRUE(failed.HasErrorText());
    EXPECT_EQ(failed.Headers().Count(), 0u);

    // Parsing JSON headers also stores the status as a "STATUS" entry, which is why a 404 can be
    // looked up here although the JSON never mentions it.
    const HTTPResponse fromJson(HTTPStatus::NotFound, "", R"({"keys":["Content-Type","X"],"values":["text/plain",""]})");
    EXPECT_EQ(fromJson.GetHeader("STATUS", ""), "404");
    EXPECT_EQ(fromJson.GetHeader("content-type", "none"), "text/plain");
    EXPECT_EQ(fromJson.GetHeader("x", "default"), "default");  // present but empty
    EXPECT_FALSE(fromJson.HeaderContains("X"));
    EXPECT_TRUE(fromJson.Headers().ContainsKey("X"));
    // Empty and null JSON both mean "no headers given". The map then holds just the status entry,
    // hence a count of 1, unlike the two forms above, which take no headers and count 0.
    for (const char* json : {"", static_cast<const char*>(nullptr)}) {
        const HTTPResponse noHeaders(HTTPStatus::Created, "", json);
        EXPECT_EQ(noHeaders.Headers().Count(), 1u);
        EXPECT_EQ(noHeaders.GetHeader("status", ""), "201");
    }
    EXPECT_THROW(HTTPResponse(HTTPStatus::OK, "", "{not json"), FormatException);

    // Back from the header map: the status travels in "STATUS".
    const HTTPResponse back(&fromJson.Headers());
    EXPECT_EQ(back.Status, HTTPStatus::NotFound);
    EXPECT_FALSE(back.HasErrorText());
    // A HeaderMap compares names exactly, so these are two entries. Copied into the response,
    // which ignores case, they fold into one and the later value "b" wins. With no status entry in
    // the map, Status stays OK and none is added, so the count is 1.
    HeaderMap headers;
    headers.Set("Content-Type", "a");
    headers.Set("content-type", "b");  // another name in an exact map
    const HTTPResponse noStatus(&headers, "error");
    EXPECT_EQ(noStatus.Status, HTTPStatus::OK);
    EXPECT_EQ(noStatus.ErrorText, "error");
    EXPECT_EQ(noStatus.Headers().Count(), 1u);
    EXPECT_EQ(noStatus.GetHeader("CONTENT-TYPE", ""), "b");
    // With both a status and a map given, the explicit status is written into the copied headers
    // as 202.
    const HTTPResponse withMap(HTTPStatus::Accepted, "", &headers);
    EXPECT_EQ(withMap.GetHeader("Status", ""), "202");
    EXPECT_EQ(HTTPResponse(static_cast<const HeaderMap*>(nullptr)).Headers().Count(), 0u);

    struct StatusCase {
        const char* text;
        int status;
    };
    // Surrounding blanks and a single sign are accepted, and the number need not be a known
    // status: "+7" gives 7 and "-1" gives -1. Empty text counts as no status and leaves 200.
    for (const StatusCase& c : {StatusCase{"418", 418}, StatusCase{" 503 ", 503}, StatusCase{"+7", 7},
                                StatusCase{"-1", -1}, StatusCase{"", 200}}) {
        HeaderMap map;
        map.Set("status", c.text);
        EXPECT_EQ(static_cast<int>(HTTPResponse(&map).Status), c.status) << c.text;
    }
    // The whole text must be one integer that fits: "4o4" and "1.5" have trailing characters,
    // 99999999999 exceeds the 32-bit maximum of 2147483647, and "+-1" has two signs.
    for (const char* bad : {"abc", "4o4", "1.5", "99999999999", "+-1"}) {
        HeaderMap map;
        map.Set("STATUS", bad);
        EXPECT_THROW(HTTPResponse{&map}, FormatException) << bad;
    }
}

TEST(HTTPResponse, SettingHeadersCopiesIntoACaseInsensitiveMapAndNoneKeepsTheOld) {
    HTTPResponse response;
    HeaderMap headers;
    headers.Set("ETag", "1");
    response.SetHeaders(&headers);
    // Changing the source map afterwards must not show through, since the response holds its own
    // copy.
    headers.Set("ETag", "2");
    EXPECT_EQ(response.GetHeader("etag", ""), "1");
    response.SetHeaders(static_cast<const HeaderMap*>(nullptr));
    EXPECT_EQ(response.GetHeader("ETAG", ""), "1");
    // Writing through the mutable map under another spelling replaces the "ETag" entry, so the
    // count stays 1.
    response.Headers().Set("etag", "3");
    EXPECT_EQ(response.Headers().Count(), 1u);
    EXPECT_EQ(response.GetHeader("ETag", ""), "3");
}

TEST(HTTPException, KeepsTheResponseAndItsBodyUnderResult) {
    HTTPResponse response(HTTPStatus::InternalServerError, "boom");
    response.Bytes = std::vector<std::uint8_t>{1, 2, 3};
    auto failure = std::make_shared<HTTPException>("failed", response, HTTPExceptionStatus::ProtocolError);
    response.Exception = failure;  // no ownership cycle: the exception holds a copy
    EXPECT_STREQ(failure->what(), "failed");
    EXPECT_EQ(failure->ExceptionStatus(), HTTPExceptionStatus::ProtocolError);
    EXPECT_EQ(failure->Response().Status, HTTPStatus::InternalServerError);
    // The cast must name the exact stored type, an optional of the byte vector. Asking for the
    // plain vector would throw std::bad_any_cast.
    const auto& result = std::any_cast<const std::optional<std::vector<std::uint8_t>>&>(failure->Data().at("result"));
    EXPECT_EQ(result, (std::vector<std::uint8_t>{1, 2, 3}));
    // A response without a body still puts a "result" entry in the data, holding an empty
    // optional, so at() does not throw.
    const HTTPException noBody("x", HTTPResponse(), HTTPExceptionStatus::UnknownError);
    EXPECT_FALSE(std::any_cast<const std::optional<std::vector<std::uint8_t>>&>(noBody.Data().at("result")));
}

TEST(TransferEventArgs, PercentagesComeFromTheBytesAndAGivenTotal) {
    struct Case {
        std::int64_t bytes;
        std::int64_t total;
        int percentage;
    };
    // The percentage is bytes * 100 / total, truncated toward zero: 199 of 200 is 99.5 and gives
    // 99, and -1 of 200 is -0.5 and gives 0. A total of 0 or -1 gives 0, which also avoids
    // dividing by zero. The three-billion case needs 64-bit arithmetic. The result is not clamped,
    // as -150 shows.
    const Case cases[] = {{50, 200, 25}, {199, 200, 99}, {200, 200, 100}, {50, -1, 0}, {50, 0, 0},
                          {3000000000LL, 3000000000LL, 100}, {-1, 200, 0}, {-300, 200, -150}};
    for (const Case& c : cases) {
        EXPECT_EQ(DownloadProgressChangedEventArgs(c.bytes, c.total, std::any()).ProgressPercentage(), c.percentage)
            << c.bytes << "/" << c.total;
        EXPECT_EQ(UploadProgressChangedEventArgs(c.bytes, c.total, std::any()).ProgressPercentage(), c.percentage);
    }
    // One progress object feeds both directions: download takes 10 of 40, so 25, and upload takes
    // 30 of 40, so 75.
    HTTPProgress progress;
    progress.BytesReceived = 10;
    progress.TotalBytesToReceive = 40;
    progress.BytesSent = 30;
    progress.TotalBytesSend = 40;
    const DownloadProgressChangedEventArgs download(progress, std::string("state"));
    EXPECT_EQ(download.ProgressPercentage(), 25);
    EXPECT_EQ(download.BytesReceived(), 10);
    EXPECT_EQ(download.TotalBytesToReceive(), 40);
    EXPECT_EQ(std::any_cast<std::string>(download.UserState()), "state");
    const UploadProgressChangedEventArgs upload(progress, std::any());
    EXPECT_EQ(upload.ProgressPercentage(), 75);
    EXPECT_EQ(upload.BytesSent(), 30);
    EXPECT_EQ(upload.TotalBytesToSend(), 40);
    // The five-number form keeps the percentage it is given: 99 stands, although 3 of 4 sent would
    // be 75.
    const UploadProgressChangedEventArgs given(1, 2, 3, 4, 99);
    EXPECT_EQ(given.ProgressPercentage(), 99);
    EXPECT_EQ(given.TotalBytesToReceive(), 2);
    const DownloadDataCompletedEventArgs done(std::vector<std::uint8_t>{7}, nullptr);
    EXPECT_FALSE(done.Cancelled());
    EXPECT_EQ(done.Result(), (std::vector<std::uint8_t>{7}));
}

// Packs text into a single gzip member. It uses EXPECT checks because the fatal ASSERT forms need
// a function that returns void.
std::vector<std::uint8_t> Gzip(const std::string& text) {
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of the zlib
    // wrapper.
    EXPECT_EQ(deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // The buffer covers the worst case, so one deflate call with Z_FINISH can reach Z_STREAM_END
    // and no output loop is needed.
    std::vector<std::uint8_t> out(deflateBound(&stream, text.size()) + 32);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

TEST(Decompressor, InflatesGzipStreamsAndRefusesEverythingElse) {
    std::string large;
    // This comes to 48890 bytes, more than deflate's 32 KB window.
    for (int i = 0; i < 5000; ++i) large += "line " + std::to_string(i) + "\n";  // many blocks
    for (const std::string& text : {std::string(), std::string("hello"), large}) {
        const auto packed = Gzip(text);
        // Both decompressors must accept the gzip format, the deflate one too. Deleting through
        // the base pointer relies on a virtual destructor.
        for (Decompressor* d : {static_cast<Decompressor*>(new GzipDecompressor), static_cast<Decompressor*>(new DeflateDecompressor)}) {
            const auto unpacked = d->Decompress(packed);
            EXPECT_EQ(std::string(unpacked.begin(), unpacked.end()), text);
            delete d;
        }
    }
    // Gzip allows members to be joined end to end, so decoding must go on after the first trailer.
    // Stopping there would return just "ab".
    auto twoMembers = Gzip("ab");
    const auto second = Gzip("cd");
    twoMembers.insert(twoMembers.end(), second.begin(), second.end());
    const auto joined = GzipDecompressor().Decompress(twoMembers);
    EXPECT_EQ(std::string(joined.begin(), joined.end()), "abcd");

    auto cut = Gzip(large);
    cut.resize(cut.size() / 2);
    auto corrupt = Gzip("hello");
    // The trailer ends with the uncompressed length, low byte first, so flipping the last byte
    // turns 5 into 0xFF000005 while data and checksum stay right. The length must therefore be
    // checked as well.
    corrupt[corrupt.size() - 1] ^= 0xFF;  // length in the trailer
    const std::vector<std::uint8_t> plain = {'h', 'e', 'l', 'l', 'o'};
    // Zero bytes of input are an error, whereas the gzip form of an empty string, tested above, is
    // valid and unpacks to nothing.
    for (const auto& bad : {std::vector<std::uint8_t>{}, plain, cut, corrupt}) {
        EXPECT_THROW(GzipDecompressor().Decompress(bad), InvalidDataException) << bad.size();
    }
}

}  // namespace
}  // namespace Pallex::Network
