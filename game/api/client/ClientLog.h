// Where the API client's own log lines go: the engine's error log, or a test's sink.
#pragma once

#include <functional>
#include <string>

namespace Wamelo::OpenApi::Client::ClientLog {

using Sink = std::function<void(const std::string& line)>;

void Error(const std::string& line);
// None restores the engine's error log.
void SetSink(Sink sink);

}  // namespace Wamelo::OpenApi::Client::ClientLog
