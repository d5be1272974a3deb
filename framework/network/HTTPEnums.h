// The HTTP client's enumerations; their values are part of the contract and travel as
// integers.
#pragma once

#include <string>

namespace Pallex::Network {

enum class HTTPMethod : int { Options = 0, Get = 1, Head = 2, Post = 3, Put = 4, Delete = 5, Trace = 6, Connect = 7 };

// What the body of the answer becomes: UTF-8 text, bytes, or the file FileName. Asset
// package and picture requests are transferred, but their answers carry no body.
enum class HTTPRequestType : int { Text = 0, AssetBundle = 1, Texture = 2, Binary = 3, Download = 4 };

// Any integer is a status; the named ones are the usual HTTP codes.
enum class HTTPStatus : int {
    Continue = 100,
    SwitchingProtocols = 101,
    Processing = 102,
    OK = 200,
    Created = 201,
    Accepted = 202,
    NonAuthoritativeInformation = 203,
    NoContent = 204,
    ResetContent = 205,
    PartialContent = 206,
    MultiStatus = 207,
    AlreadyReported = 208,
    IMUsed = 226,
    MultipleChoices = 300,
    MovedPermanently = 301,
    Found = 302,
    SeeOther = 303,
    NotModified = 304,
    UseProxy = 305,
    TemporaryRedirect = 307,
    PermanentRedirect = 308,
    BadRequest = 400,
    Unauthorized = 401,
    PaymentRequired = 402,
    Forbidden = 403,
    NotFound = 404,
    MethodNotAllowed = 405,
    NotAcceptable = 406,
    ProxyAuthenticationRequired = 407,
    RequestTimeout = 408,
    Conflict = 409,
    Gone = 410,
    LengthRequired = 411,
    PreconditionFailed = 412,
    RequestEntityTooLarge = 413,
    RequestURITooLong = 414,
    UnsupportedMediaType = 415,
    RequestedRangeNotSatisfiable = 416,
    ExpectationFailed = 417,
    IAmATeapot = 418,
    UnprocessableEntity = 422,
    Locked = 423,
    FailedDependency = 424,
    UpgradeRequired = 426,
    PreconditionRequired = 428,
    TooManyRequests = 429,
    RequestHeaderFieldsTooLarge = 431,
    UnavailableForLegalReasons = 451,
    InternalServerError = 500,
    NotImplemented = 501,
    BadGateway = 502,
    ServiceUnavailable = 503,
    GatewayTimeout = 504,
    HTTPVersionNotSupported = 505,
    VariantAlsoNegotiates = 506,
    InsufficientStorage = 507,
    LoopDetected = 508,
    NotExtended = 510,
    NetworkAuthenticationRequired = 511,
};

enum class HTTPExceptionStatus : int { RequestCanceled = 6, ProtocolError = 7, Timeout = 14, UnknownError = 16 };

// The member's name, or the number for a status without one.
std::string ToString(HTTPStatus status);
// The others print as their numbers.
std::string ToString(HTTPMethod method);
std::string ToString(HTTPRequestType type);
std::string ToString(HTTPExceptionStatus status);

// How many statuses have a name.
int NamedStatusCount();

struct ContentType {
    static constexpr const char* ApplicationFormUrlEncoded = "application/x-www-form-urlencoded";
    static constexpr const char* ApplicationJson = "application/json;charset=utf-8";
};

}  // namespace Pallex::Network
