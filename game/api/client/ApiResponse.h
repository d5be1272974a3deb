// The whole answer of one server call: status, headers, decoded body, raw body text,
// reason phrase and cookies. IApiResponse is the untyped view the exception factory reads.
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "game/api/client/Multimap.h"

namespace Wamelo::OpenApi::Client {

struct Cookie {
    std::string Name;
    std::string Value;
    std::string Domain;
    // A cookie built without a path gets the root path, and the comparison below counts it like
    // the other fields.
    std::string Path = "/";

    bool operator==(const Cookie&) const = default;
};

// Lets code that does not know the body type inspect an answer. The error text and the cookies
// have setters because no constructor takes them; the other values are fixed at construction.
class IApiResponse {
public:
    virtual ~IApiResponse() = default;
    virtual std::type_index ResponseType() const = 0;
    // Data as an untyped value: the std::shared_ptr<T> that Data holds.
    virtual std::any Content() const = 0;
    virtual int StatusCode() const = 0;
    virtual const std::shared_ptr<HeaderMultimap>& Headers() const = 0;
    virtual const std::optional<std::string>& ErrorText() const = 0;
    virtual void SetErrorText(std::optional<std::string> text) = 0;
    virtual const std::optional<std::vector<Cookie>>& Cookies() const = 0;
    virtual void SetCookies(std::optional<std::vector<Cookie>> cookies) = 0;
    virtual const std::optional<std::string>& RawContent() const = 0;
};

// Holds the answer for one body type T. Headers and data are shared pointers and may be null, so
// check them before use.
template <class T>
class ApiResponse : public IApiResponse {
public:
    using DataPtr = std::shared_ptr<T>;

    // The other constructors delegate here, directly or with null headers or no raw text for what
    // they lack.
    ApiResponse(int statusCode, std::shared_ptr<HeaderMultimap> headers, DataPtr data,
                std::optional<std::string> rawContent)
        : statusCode_(statusCode), headers_(std::move(headers)), data_(std::move(data)), rawContent_(std::move(rawContent)) {}
    ApiResponse(int statusCode, std::shared_ptr<HeaderMultimap> headers, DataPtr data)
        : ApiResponse(statusCode, std::move(headers), std::move(data), std::nullopt) {}
    ApiResponse(int statusCode, DataPtr data, std::optional<std::string> rawContent)
        : ApiResponse(statusCode, nullptr, std::move(data), std::move(rawContent)) {}
    ApiResponse(int statusCode, DataPtr data) : ApiResponse(statusCode, nullptr, std::move(data), std::nullopt) {}

    // The decoded body; none when nothing was decoded.
    const DataPtr& Data() const { return data_; }

    // Names T itself, while Content() wraps a std::shared_ptr<T>: for T = Cookie, cast the content
    // to std::shared_ptr<Cookie>, not to Cookie.
    std::type_index ResponseType() const override { return typeid(T); }
    // Copies the pointer, not the body, so both views share one object. With null data the
    // std::any still has a value, namely a null pointer; has_value() does not tell whether a body
    // was decoded.
    std::any Content() const override { return data_; }
    int StatusCode() const override { return statusCode_; }
    const std::shared_ptr<HeaderMultimap>& Headers() const override { return headers_; }
    const std::optional<std::string>& ErrorText() const override { return errorText_; }
    void SetErrorText(std::optional<std::string> text) override { errorText_ = std::move(text); }
    const std::optional<std::vector<Cookie>>& Cookies() const override { return cookies_; }
    void SetCookies(std::optional<std::vector<Cookie>> cookies) override { cookies_ = std::move(cookies); }
    const std::optional<std::string>& RawContent() const override { return rawContent_; }

private:
    int statusCode_;
    std::shared_ptr<HeaderMultimap> headers_;
    DataPtr data_;
    std::optional<std::string> errorText_;
    std::optional<std::vector<Cookie>> cookies_;
    std::optional<std::string> rawContent_;
};

}  // namespace Wamelo::OpenApi::Client
