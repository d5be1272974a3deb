// One request of an operation before it becomes an HTTP request: path, query and header
// parameters, form fields, files, cookies and the body.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "game/api/client/ApiResponse.h"
#include "game/api/client/Multimap.h"

namespace Wamelo::OpenApi::Client {

// One file part of a body, or a raw body of its own. Content is held in memory.
struct FileParameter {
    std::string Name = "no_name_provided";
    std::string ContentType = "application/octet-stream";
    std::string Content;

    FileParameter() = default;
    explicit FileParameter(std::string content) : Content(std::move(content)) {}
    FileParameter(std::string filename, std::string content) : Name(std::move(filename)), Content(std::move(content)) {}
    FileParameter(std::string filename, std::string contentType, std::string content)
        : Name(std::move(filename)), ContentType(std::move(contentType)), Content(std::move(content)) {}
    // The file's bytes, named by its path.
    static FileParameter FromFile(const std::string& path);
};

// A body object that is written as JSON when the request is built.
struct JsonBody {
    std::function<std::string()> Write;
};

using RequestData = std::variant<std::monostate, JsonBody, FileParameter>;

struct RequestOptions {
    std::vector<std::pair<std::string, std::string>> PathParameters;
    HeaderMultimap QueryParameters;
    HeaderMultimap HeaderParameters;
    std::vector<std::pair<std::string, std::string>> FormParameters;
    Multimap<std::string, FileParameter> FileParameters;
    std::vector<Cookie> Cookies;
    RequestData Data;

    bool HasData() const { return !std::holds_alternative<std::monostate>(Data); }
};

}  // namespace Wamelo::OpenApi::Client
