// A small HTTP server on 127.0.0.1 with an ephemeral port, for tests that talk to a real peer.
// It records every request and answers each one from a script; it is started by the
// constructor and stopped and joined by the destructor.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct RecordedRequest {
    std::string Method;
    std::string Path;    // without the query
    std::string Target;  // path and query exactly as the client sent them
    std::string Query;   // the raw text after '?', empty without one
    bool HasQuery = false;
    std::string Body;
    int RemotePort = 0;
    // Header names as sent; lookup by name ignores case, as HTTP does.
    std::multimap<std::string, std::string> Headers;

    bool HasHeader(const std::string& name) const;
    // The first value of the header, or empty.
    std::string Header(const std::string& name) const;
    std::size_t HeaderCount(const std::string& name) const;
};

struct ScriptedResponse {
    int Status = 200;
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;
    std::string ContentType = "application/json";
};

class LoopbackServer {
public:
    using Script = std::function<ScriptedResponse(const RecordedRequest&)>;

    // Answers every request with 200 and an empty JSON object until told otherwise.
    LoopbackServer();
    explicit LoopbackServer(Script script);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void SetScript(Script script);
    // Answers the next requests from this list in order, then falls back to the script.
    void Enqueue(ScriptedResponse response);

    int Port() const { return port_; }
    std::string BaseUrl() const;  // "http://127.0.0.1:PORT"
    std::vector<RecordedRequest> Requests() const;
    RecordedRequest LastRequest() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
};

}  // namespace testsupport
