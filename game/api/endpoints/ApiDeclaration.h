// How an API class is declared: one list of its operations, from which its blocking and
// asynchronous interfaces and the class itself are made. Each operation has four forms:
//     Name(record)                       the response record (none when nothing was decoded)
//     NameWithHttpInfo(record)           the whole ApiResponse
//     NameAsync(record, token)           a task of the response record
//     NameWithHttpInfoAsync(record, token)
// Operations without a request record take no record argument.
//
//     #define WAMELO_ZELL_API_OPERATIONS(OP)   (one OP per line, each line continued)
//         OP(RECORD, PostZellGo, "POST", "/zell/go", PostZellGoRequest, PostZellSkip200Response, true)
//         OP(PLAIN, PostZellSkip, "POST", "/zell/skip", JsonValue, PostZellSkip200Response, true)
//     WAMELO_DECLARE_API(ZellApi, WAMELO_ZELL_API_OPERATIONS)
//
// Kinds: RECORD (sends a record, answers one), PLAIN (no record, answers one), VOID_RECORD (sends a
// record, answers nothing: the answer is decoded as untyped JSON and dropped by the body forms),
// VOID_PLAIN (neither). The last argument says whether the operation sends X-Zell-Authorization.
#pragma once

#include <memory>
#include <utility>

#include "game/api/client/ApiAccessor.h"
#include "game/api/client/JsonValue.h"
#include "host/tasks/CancellationToken.h"
#include "host/tasks/Task.h"

#define WAMELO_API_OPERATION(Name, Method, Path, SendsRecord, HasResponse, Authorized) \
    ::Wamelo::OpenApi::Client::OperationInfo { #Name, Method, Path, SendsRecord, HasResponse, Authorized }

#define WAMELO_API_RECORD_PARAM(Req) std::shared_ptr<const ::Wamelo::OpenApi::Model::Req>
#define WAMELO_API_RESULT(Res) std::shared_ptr<::Wamelo::OpenApi::Model::Res>
#define WAMELO_API_RESPONSE(Res) ::Wamelo::OpenApi::Client::ApiResponse<::Wamelo::OpenApi::Model::Res>
#define WAMELO_API_UNTYPED_RESPONSE ::Wamelo::OpenApi::Client::ApiResponse<::Wamelo::OpenApi::Client::JsonValue>

// ---- blocking interface members
#define WAMELO_API_SYNC_RECORD(Name, Method, Path, Req, Res, Auth)                                  \
    virtual WAMELO_API_RESULT(Res) Name(WAMELO_API_RECORD_PARAM(Req) request = nullptr) = 0;     \
    virtual WAMELO_API_RESPONSE(Res) Name##WithHttpInfo(WAMELO_API_RECORD_PARAM(Req) request = nullptr) = 0;
#define WAMELO_API_SYNC_PLAIN(Name, Method, Path, Req, Res, Auth) \
    virtual WAMELO_API_RESULT(Res) Name() = 0;                    \
    virtual WAMELO_API_RESPONSE(Res) Name##WithHttpInfo() = 0;
#define WAMELO_API_SYNC_VOID_RECORD(Name, Method, Path, Req, Res, Auth)            \
    virtual void Name(WAMELO_API_RECORD_PARAM(Req) request = nullptr) = 0; \
    virtual WAMELO_API_UNTYPED_RESPONSE Name##WithHttpInfo(WAMELO_API_RECORD_PARAM(Req) request = nullptr) = 0;
#define WAMELO_API_SYNC_VOID_PLAIN(Name, Method, Path, Req, Res, Auth) \
    virtual void Name() = 0;                                           \
    virtual WAMELO_API_UNTYPED_RESPONSE Name##WithHttpInfo() = 0;

// ---- implementations
#define WAMELO_API_IMPL_RECORD(Name, Method, Path, Req, Res, Auth)                                               \
    WAMELO_API_RESULT(Res) Name(WAMELO_API_RECORD_PARAM(Req) request = nullptr) override {                     \
        return Name##WithHttpInfo(std::move(request)).Data();                                                   \
    }                                                                                                           \
    WAMELO_API_RESPONSE(Res) Name##WithHttpInfo(WAMELO_API_RECORD_PARAM(Req) request = nullptr) override {     \
        return Invoke<::Wamelo::OpenApi::Model::Res>(WAMELO_API_OPERATION(Name, Method, Path, true, true, Auth),     \
                                                     ::Wamelo::OpenApi::Client::RecordBody(std::move(request))); \
    }
#define WAMELO_API_IMPL_PLAIN(Name, Method, Path, Req, Res, Auth)                                      \
    WAMELO_API_RESULT(Res) Name() override { return Name##WithHttpInfo().Data(); }                     \
    WAMELO_API_RESPONSE(Res) Name##WithHttpInfo() override {                                           \
        return Invoke<::Wamelo::OpenApi::Model::Res>(WAMELO_API_OPERATION(Name, Method, Path, false, true, Auth), \
                                                     std::monostate{});                               \
    }
#define WAMELO_API_IMPL_VOID_RECORD(Name, Method, Path, Req, Res, Auth)                                            \
    void Name(WAMELO_API_RECORD_PARAM(Req) request = nullptr) override { Name##WithHttpInfo(std::move(request)); } \
    WAMELO_API_UNTYPED_RESPONSE Name##WithHttpInfo(WAMELO_API_RECORD_PARAM(Req) request = nullptr) override {     \
        return Invoke<::Wamelo::OpenApi::Client::JsonValue>(WAMELO_API_OPERATION(Name, Method, Path, true, false, Auth), \
                                                            ::Wamelo::OpenApi::Client::RecordBody(std::move(request))); \
    }
#define WAMELO_API_IMPL_VOID_PLAIN(Name, Method, Path, Req, Res, Auth)                                              \
    void Name() override { Name##WithHttpInfo(); }                                                                   \
    WAMELO_API_UNTYPED_RESPONSE Name##WithHttpInfo() override {                                                      \
        return Invoke<::Wamelo::OpenApi::Client::JsonValue>(WAMELO_API_OPERATION(Name, Method, Path, false, false, Auth), \
                                                            std::monostate{});                                      \
    }

#define WAMELO_API_SYNC(Kind, ...) WAMELO_API_SYNC_##Kind(__VA_ARGS__)
#define WAMELO_API_ASYNC(Kind, ...) WAMELO_API_ASYNC_##Kind(__VA_ARGS__)
#define WAMELO_API_IMPL(Kind, ...) WAMELO_API_IMPL_##Kind(__VA_ARGS__) WAMELO_API_IMPL_ASYNC_##Kind(__VA_ARGS__)

#define WAMELO_API_TOKEN ::host::CancellationToken cancellationToken = ::host::CancellationToken::None()

// ---- asynchronous interface members
#define WAMELO_API_ASYNC_RECORD(Name, Method, Path, Req, Res, Auth)                                              \
    virtual ::host::Task<WAMELO_API_RESULT(Res)> Name##Async(WAMELO_API_RECORD_PARAM(Req) request = nullptr,    \
                                                             WAMELO_API_TOKEN) = 0;                             \
    virtual ::host::Task<WAMELO_API_RESPONSE(Res)> Name##WithHttpInfoAsync(WAMELO_API_RECORD_PARAM(Req) request = nullptr, \
                                                                           WAMELO_API_TOKEN) = 0;
#define WAMELO_API_ASYNC_PLAIN(Name, Method, Path, Req, Res, Auth)                  \
    virtual ::host::Task<WAMELO_API_RESULT(Res)> Name##Async(WAMELO_API_TOKEN) = 0; \
    virtual ::host::Task<WAMELO_API_RESPONSE(Res)> Name##WithHttpInfoAsync(WAMELO_API_TOKEN) = 0;
#define WAMELO_API_ASYNC_VOID_RECORD(Name, Method, Path, Req, Res, Auth)                                              \
    virtual ::host::Task<void> Name##Async(WAMELO_API_RECORD_PARAM(Req) request = nullptr, WAMELO_API_TOKEN) = 0; \
    virtual ::host::Task<WAMELO_API_UNTYPED_RESPONSE> Name##WithHttpInfoAsync(                                   \
        WAMELO_API_RECORD_PARAM(Req) request = nullptr, WAMELO_API_TOKEN) = 0;
#define WAMELO_API_ASYNC_VOID_PLAIN(Name, Method, Path, Req, Res, Auth) \
    virtual ::host::Task<void> Name##Async(WAMELO_API_TOKEN) = 0;       \
    virtual ::host::Task<WAMELO_API_UNTYPED_RESPONSE> Name##WithHttpInfoAsync(WAMELO_API_TOKEN) = 0;

// ---- asynchronous implementations
#define WAMELO_API_IMPL_ASYNC_RECORD(Name, Method, Path, Req, Res, Auth)                                              \
    ::host::Task<WAMELO_API_RESULT(Res)> Name##Async(WAMELO_API_RECORD_PARAM(Req) request = nullptr,                  \
                                                     WAMELO_API_TOKEN) override {                                      \
        return DataOf(Name##WithHttpInfoAsync(std::move(request), std::move(cancellationToken)));                     \
    }                                                                                                                  \
    ::host::Task<WAMELO_API_RESPONSE(Res)> Name##WithHttpInfoAsync(WAMELO_API_RECORD_PARAM(Req) request = nullptr,    \
                                                                   WAMELO_API_TOKEN) override {                        \
        return InvokeAsync<::Wamelo::OpenApi::Model::Res>(WAMELO_API_OPERATION(Name, Method, Path, true, true, Auth),      \
                                                          ::Wamelo::OpenApi::Client::RecordBody(std::move(request)), {}, \
                                                          std::move(cancellationToken));                               \
    }
#define WAMELO_API_IMPL_ASYNC_PLAIN(Name, Method, Path, Req, Res, Auth)                                          \
    ::host::Task<WAMELO_API_RESULT(Res)> Name##Async(WAMELO_API_TOKEN) override {                                \
        return DataOf(Name##WithHttpInfoAsync(std::move(cancellationToken)));                                    \
    }                                                                                                             \
    ::host::Task<WAMELO_API_RESPONSE(Res)> Name##WithHttpInfoAsync(WAMELO_API_TOKEN) override {                  \
        return InvokeAsync<::Wamelo::OpenApi::Model::Res>(WAMELO_API_OPERATION(Name, Method, Path, false, true, Auth), \
                                                          std::monostate{}, {}, std::move(cancellationToken));    \
    }
#define WAMELO_API_IMPL_ASYNC_VOID_RECORD(Name, Method, Path, Req, Res, Auth)                                          \
    ::host::Task<void> Name##Async(WAMELO_API_RECORD_PARAM(Req) request = nullptr, WAMELO_API_TOKEN) override {      \
        return Dropped(Name##WithHttpInfoAsync(std::move(request), std::move(cancellationToken)));                     \
    }                                                                                                                   \
    ::host::Task<WAMELO_API_UNTYPED_RESPONSE> Name##WithHttpInfoAsync(WAMELO_API_RECORD_PARAM(Req) request = nullptr, \
                                                                      WAMELO_API_TOKEN) override {                      \
        return InvokeAsync<::Wamelo::OpenApi::Client::JsonValue>(                                                      \
            WAMELO_API_OPERATION(Name, Method, Path, true, false, Auth),                                                     \
            ::Wamelo::OpenApi::Client::RecordBody(std::move(request)), {}, std::move(cancellationToken));               \
    }
#define WAMELO_API_IMPL_ASYNC_VOID_PLAIN(Name, Method, Path, Req, Res, Auth)                                 \
    ::host::Task<void> Name##Async(WAMELO_API_TOKEN) override {                                              \
        return Dropped(Name##WithHttpInfoAsync(std::move(cancellationToken)));                               \
    }                                                                                                         \
    ::host::Task<WAMELO_API_UNTYPED_RESPONSE> Name##WithHttpInfoAsync(WAMELO_API_TOKEN) override {           \
        return InvokeAsync<::Wamelo::OpenApi::Client::JsonValue>(                                            \
            WAMELO_API_OPERATION(Name, Method, Path, false, false, Auth), std::monostate{}, {},                     \
            std::move(cancellationToken));                                                                    \
    }

#define WAMELO_DECLARE_API_INTERFACES(ClassName, OPERATIONS)                                  \
    class I##ClassName##Sync : public virtual ::Wamelo::OpenApi::Client::IApiAccessor {      \
    public:                                                                                  \
        OPERATIONS(WAMELO_API_SYNC)                                                          \
    };                                                                                       \
    class I##ClassName##Async : public virtual ::Wamelo::OpenApi::Client::IApiAccessor {     \
    public:                                                                                  \
        OPERATIONS(WAMELO_API_ASYNC)                                                         \
    };                                                                                       \
    class I##ClassName : public I##ClassName##Sync, public I##ClassName##Async {};

#define WAMELO_DECLARE_API(ClassName, OPERATIONS)                                                 \
    WAMELO_DECLARE_API_INTERFACES(ClassName, OPERATIONS)                                          \
    class ClassName : public ::Wamelo::OpenApi::Client::ApiAccessorBase, public I##ClassName {   \
    public:                                                                                       \
        using ::Wamelo::OpenApi::Client::ApiAccessorBase::ApiAccessorBase;                        \
        OPERATIONS(WAMELO_API_IMPL)                                                               \
    };
