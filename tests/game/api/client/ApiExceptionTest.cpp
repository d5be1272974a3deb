#include "game/api/client/ApiException.h"

#include <gtest/gtest.h>

#include "game/api/client/Configuration.h"

using namespace Wamelo::OpenApi::Client;

namespace {

ApiResponse<std::string> Response(int status, std::string raw) {
    auto headers = std::make_shared<HeaderMultimap>();
    headers->Add("X-Zell-Timestamp", "1700000000");
    return ApiResponse<std::string>(status, headers, nullptr, std::move(raw));
}

}  // namespace

TEST(ApiExceptionTest, DefaultFactoryRaisesFromStatus400On) {
    EXPECT_EQ(Configuration::DefaultExceptionFactory("Op", Response(399, "x")), nullptr);
    EXPECT_EQ(Configuration::DefaultExceptionFactory("Op", Response(204, "")), nullptr);

    struct Case {
        int status;
        std::string operation;
        std::string body;
        std::string message;
    };
    for (const Case& c : std::vector<Case>{
             {400, "PostZellGo", "bad", "Error calling PostZellGo: bad"},
             {401, "GetHomeStatus", R"({"code":1,"message":"m"})", R"(Error calling GetHomeStatus: {"code":1,"message":"m"})"},
             {503, "PostZellGo", "", "Error calling PostZellGo: "},
         }) {
        const auto response = Response(c.status, c.body);
        const std::exception_ptr error = Configuration::DefaultExceptionFactory(c.operation, response);
        ASSERT_NE(error, nullptr);
        try {
            std::rethrow_exception(error);
        } catch (const ApiException& e) {
            EXPECT_EQ(e.ErrorCode(), c.status);
            EXPECT_EQ(std::string(e.what()), c.message);
            EXPECT_EQ(e.ErrorContent(), c.body);
            ASSERT_NE(e.Headers(), nullptr);
            EXPECT_TRUE(e.Headers()->ContainsKey("X-Zell-Timestamp"));
        }
    }
}

TEST(ApiExceptionTest, DecodingFailuresCarryNoContent) {
    const ApiException decoding(500, "not an envelope");
    EXPECT_EQ(decoding.ErrorCode(), 500);
    EXPECT_FALSE(decoding.ErrorContent().has_value());
    EXPECT_EQ(decoding.Headers(), nullptr);
    const ApiException bare;
    EXPECT_EQ(bare.ErrorCode(), 0);
}
