// An allocation that fails while libcurl is reading the answer must not unwind through
// libcurl's C frames: the call ends with the original error, the connection is closed and
// the transport serves the next request.
//
// This test program replaces the global allocation functions so that one thread can make
// large allocations fail on demand; every form is replaced, so each pair stays matched.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <new>
#include <thread>

#include "host/net/HttpTransport.h"
#include "tests/support/RawHttpServer.h"

namespace {

thread_local std::size_t failAbove = 0;  // zero: allocations never fail on purpose

void* Allocate(std::size_t size) {
    if (failAbove != 0 && size > failAbove) throw std::bad_alloc();
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

struct FailAllocationsAbove {
    explicit FailAllocationsAbove(std::size_t size) { failAbove = size; }
    ~FailAllocationsAbove() { failAbove = 0; }
};

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

TEST(HttpTransportAllocationTest, AFailedAllocationInTheBodyCallbackEndsTheCallCleanly) {
    constexpr std::size_t kBody = std::size_t{8} << 20;
    testsupport::StreamingServer server("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kBody) + "\r\n\r\n",
                                        std::string(64 * 1024, 'x'), kBody);
    host::net::HttpTransport transport;
    host::net::HttpRequest request;
    request.Url = server.BaseUrl() + "/big";
    {
        FailAllocationsAbove guard(1 << 20);
        EXPECT_THROW(transport.Send(request), std::bad_alloc);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.HungUpByClient() < 1 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(server.HungUpByClient(), 1) << "the connection was left open";

    testsupport::RawHttpServer next(
        [](const testsupport::RawRequest&) { return testsupport::RawHttpServer::Answer(200, "OK", {}, "next"); });
    request.Url = next.BaseUrl() + "/";
    EXPECT_EQ(transport.Send(request).Body, "next");
}
