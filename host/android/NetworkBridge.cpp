#include "host/android/NetworkBridge.h"

#include <fcntl.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "host/android/Runtime.h"
#include "host/net/HttpTransport.h"

namespace host::android {

namespace {

enum class Kind { Download, Upload, DownloadFile };

struct Task {
    Kind kind = Kind::Download;
    std::string taskId;
    JavaObjectPtr listener;
    net::HttpRequest request;
    std::string filePath;
    std::atomic<bool> started{false};
    std::atomic<bool> cancelled{false};
    net::HttpStream stream;
};

void Run(const std::shared_ptr<Task>& task);

// The transfers and the threads they run on. A transfer never waits for another: it goes to
// a thread that is idle, or to a new one when none is; a thread stays for later transfers
// once its own has ended, so a run of short transfers does not start a thread for each, and
// there are never more threads than transfers that were under way at once.
struct Transfers {
    std::mutex lock;
    std::condition_variable work;
    std::map<std::string, std::shared_ptr<Task>> running;
    std::deque<std::shared_ptr<Task>> queued;
    std::vector<std::thread> threads;
    // Threads that will look at the queue before they wait again: waiting ones, new ones not
    // yet started, and ones whose transfer has ended and is being reported.
    std::size_t available = 0;
    // Written under the lock; atomic so that a thread looking for work can read them without it.
    std::atomic<bool> stopping{false};
    std::atomic<std::size_t> queuedCount{0};

    ~Transfers() { Stop(); }

    void Stop() {
        std::vector<std::thread> joining;
        {
            std::lock_guard guard(lock);
            for (auto& [id, task] : running) task->cancelled = true;
            stopping = true;
            joining.swap(threads);
        }
        work.notify_all();
        // Queued transfers still run (to their cancellation) before their threads end.
        for (auto& thread : joining) thread.join();
        std::lock_guard guard(lock);
        stopping = false;
        available = 0;
    }

    // Called holding the lock; true when a waiting thread is to be woken, which the caller
    // does once it has let go of the lock, so that the thread does not wake only to wait for it.
    bool Enqueue(std::shared_ptr<Task> task) {
        running[task->taskId] = task;
        queued.push_back(std::move(task));
        queuedCount.store(queued.size(), std::memory_order_relaxed);
        if (available >= queued.size()) return true;
        ++available;
        threads.emplace_back([this] { Serve(); });
        return false;
    }

    // The transfer is over: it can no longer be cancelled or counted, and its thread is free
    // for the next one as soon as it has reported.
    void Finish(const std::string& taskId) {
        std::lock_guard guard(lock);
        running.erase(taskId);
        ++available;
    }

    void Serve() {
        std::unique_lock guard(lock);
        for (;;) {
            if (!queued.empty()) {
                const std::shared_ptr<Task> task = std::move(queued.front());
                queued.pop_front();
                queuedCount.store(queued.size(), std::memory_order_relaxed);
                --available;
                guard.unlock();
                Run(task);
                guard.lock();
                continue;
            }
            if (stopping) return;
            // A program that has just had an answer often sends its next request within a
            // frame or two: looking for it a little while spares the wake-up that a wait costs.
            guard.unlock();
            const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
            while (queuedCount.load(std::memory_order_relaxed) == 0 &&
                   !stopping.load(std::memory_order_relaxed) && std::chrono::steady_clock::now() < until)
                std::this_thread::yield();
            guard.lock();
            if (!queued.empty() || stopping) continue;
            work.wait(guard, [this] { return !queued.empty() || stopping; });
        }
    }
};

Transfers& T() {
    static Transfers transfers;
    return transfers;
}

template <typename V>
V Arg(const JavaArgs& args, std::size_t index) {
    if (index >= args.size())
        throw JavaException("java.lang.NoSuchMethodError: missing argument " + std::to_string(index));
    return FromJava<V>(args[index]);
}

void Arity(const JavaArgs& args, std::size_t count, const char* method) {
    if (args.size() != count) {
        throw JavaException(std::string("java.lang.NoSuchMethodError: ") + method + " takes " +
                            std::to_string(count) + " arguments, got " + std::to_string(args.size()));
    }
}

// {"keys":[...],"values":[...]} to headers in their order; empty text, no headers.
std::vector<net::HttpHeader> ReadHeaders(const std::string& json) {
    std::vector<net::HttpHeader> headers;
    if (json.empty()) return headers;
    rapidjson::Document document;
    document.Parse(json.c_str(), json.size());
    if (document.HasParseError() || !document.IsObject()) {
        throw JavaException("java.lang.IllegalArgumentException: the headers are not a JSON object");
    }
    const auto member = [&](const char* name) -> const rapidjson::Value* {
        const auto found = document.FindMember(name);
        return found != document.MemberEnd() && found->value.IsArray() ? &found->value : nullptr;
    };
    const rapidjson::Value* keys = member("keys");
    const rapidjson::Value* values = member("values");
    if (!keys || !values) return headers;
    const rapidjson::SizeType count = std::min(keys->Size(), values->Size());
    for (rapidjson::SizeType i = 0; i < count; ++i) {
        if (!(*keys)[i].IsString() || !(*values)[i].IsString()) continue;
        headers.push_back({(*keys)[i].GetString(), (*values)[i].GetString()});
    }
    return headers;
}

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The answer's headers as keys/values JSON, a repeated name once with its values joined.
std::string WriteHeaders(const std::vector<net::HttpHeader>& received) {
    std::vector<net::HttpHeader> joined;
    for (const auto& header : received) {
        const auto found = std::find_if(joined.begin(), joined.end(), [&](const net::HttpHeader& h) {
            return SameName(h.Name, header.Name);
        });
        if (found == joined.end()) {
            joined.push_back(header);
        } else {
            found->Value += ", " + header.Value;
        }
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("keys");
    writer.StartArray();
    for (const auto& h : joined)
        writer.String(h.Name.c_str(), static_cast<rapidjson::SizeType>(h.Name.size()));
    writer.EndArray();
    writer.Key("values");
    writer.StartArray();
    for (const auto& h : joined)
        writer.String(h.Value.c_str(), static_cast<rapidjson::SizeType>(h.Value.size()));
    writer.EndArray();
    writer.EndObject();
    return buffer.GetString();
}

void Notify(const Task& task, const char* method, JavaArgs args) {
    try {
        task.listener->Invoke(method, args);
    } catch (...) {
        // The listener's failure stays on its side, as an exception would in the real half.
    }
}

void Run(const std::shared_ptr<Task>& task) {
    std::int32_t status = 0;
    std::string headersJson;
    std::vector<std::uint8_t> body;
    bool isTimeout = false;
    bool isCancel = false;
    std::string error;

    // A file download writes to a temporary file beside its target.
    std::string temporary;
    int fd = -1;
    if (task->kind == Kind::DownloadFile) {
        temporary = task->filePath + ".part-XXXXXX";
        fd = ::mkstemp(temporary.data());
        if (fd < 0) error = "cannot create " + temporary;
    }
    if (error.empty()) {
        task->stream.OnHead = [&](const net::HttpResponse& head) {
            Notify(*task, "notifyReceived",
                   JavaArgs{task->taskId, std::int32_t(head.StatusCode), WriteHeaders(head.Headers)});
        };
        if (fd >= 0) {
            task->request.MaxResponseBodyBytes = std::numeric_limits<std::size_t>::max();
            task->stream.OnBody = [fd](const char* data, std::size_t length) {
                while (length > 0) {
                    const ssize_t n = ::write(fd, data, length);
                    if (n < 0) {
                        if (errno == EINTR) continue;
                        throw std::runtime_error("cannot write the downloaded file");
                    }
                    data += n;
                    length -= static_cast<std::size_t>(n);
                }
            };
        }
        task->started = true;
        try {
            const net::HttpResponse response = net::HttpTransport::Shared().Send(
                task->request, task->stream, [task] { return task->cancelled.load(); });
            status = response.StatusCode;
            headersJson = WriteHeaders(response.Headers);
            body.assign(response.Body.begin(), response.Body.end());
            if (status >= 300)
                error =
                    response.ReasonPhrase.empty() ? "HTTP " + std::to_string(status) : response.ReasonPhrase;
        } catch (const net::HttpTimeoutException& e) {
            isTimeout = true;
            error = e.what();
        } catch (const host::OperationCanceledException&) {
            isCancel = true;
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
    if (fd >= 0) {
        const bool written = ::fsync(fd) == 0;
        ::close(fd);
        std::error_code ignored;
        const bool succeeded = error.empty() && !isTimeout && !isCancel && written;
        if (succeeded || !std::filesystem::exists(task->filePath, ignored)) {
            if (std::rename(temporary.c_str(), task->filePath.c_str()) != 0 && succeeded) {
                error = "cannot move the download to " + task->filePath;
            }
        }
        std::filesystem::remove(temporary, ignored);
    }
    // The body bytes that arrived, also of a transfer that did not end well.
    const std::int64_t size = task->stream.BytesReceived.load();
    auto result = std::make_shared<JavaObject>(NetworkBridge::ResultClassName);
    result->SetField("result", std::move(body));
    T().Finish(task->taskId);
    Notify(
        *task, "notifyComplete",
        JavaArgs{task->taskId, status, JavaObjectPtr(result), headersJson, size, isTimeout, isCancel, error});
}

void Start(std::shared_ptr<Task> task) {
    bool wake = false;
    {
        std::lock_guard guard(T().lock);
        wake = T().Enqueue(std::move(task));
    }
    if (wake) T().work.notify_one();
}

void SetProxy(net::HttpRequest& request, const std::string& host, std::int32_t port) {
    if (host.empty()) return;
    request.Proxy = net::HttpProxy{"http://" + host + ":" + std::to_string(port), "", ""};
}

JavaValue Cancel(const JavaArgs& args) {
    const auto taskId = Arg<std::string>(args, 0);
    std::lock_guard guard(T().lock);
    const auto found = T().running.find(taskId);
    if (found != T().running.end()) found->second->cancelled = true;
    return {};
}

JavaValue CurrentBytes(const JavaArgs& args, bool sent) {
    const auto taskId = Arg<std::string>(args, 0);
    std::lock_guard guard(T().lock);
    const auto found = T().running.find(taskId);
    if (found == T().running.end() || !found->second->started) return std::int64_t(-1);
    return sent ? found->second->stream.BytesSent.load() : found->second->stream.BytesReceived.load();
}

}  // namespace

void NetworkBridge::Install() {
    ClassDefinition c;
    c.constructor = [](const JavaArgs&) { return std::make_shared<JavaObject>(ClassName); };
    auto& m = c.staticMethods;
    m["download"] = [](const JavaArgs& args) -> JavaValue {
        Arity(args, 7, "download");
        auto task = std::make_shared<Task>();
        task->kind = Kind::Download;
        task->listener = Arg<JavaObjectPtr>(args, 0);
        task->taskId = Arg<std::string>(args, 1);
        task->request.Method = "GET";
        task->request.Url = Arg<std::string>(args, 2);
        task->request.Headers = ReadHeaders(Arg<std::string>(args, 3));
        SetProxy(task->request, Arg<std::string>(args, 4), Arg<std::int32_t>(args, 5));
        task->request.Timeout = std::chrono::milliseconds(Arg<std::int32_t>(args, 6));
        Start(std::move(task));
        return {};
    };
    m["upload"] = [](const JavaArgs& args) -> JavaValue {
        Arity(args, 10, "upload");
        auto task = std::make_shared<Task>();
        task->kind = Kind::Upload;
        task->listener = Arg<JavaObjectPtr>(args, 0);
        task->taskId = Arg<std::string>(args, 1);
        task->request.Method = Arg<std::string>(args, 2);
        task->request.Url = Arg<std::string>(args, 3);
        task->request.ContentType = Arg<std::string>(args, 4);
        task->request.Headers = ReadHeaders(Arg<std::string>(args, 5));
        SetProxy(task->request, Arg<std::string>(args, 6), Arg<std::int32_t>(args, 7));
        task->request.Timeout = std::chrono::milliseconds(Arg<std::int32_t>(args, 8));
        const auto bytes = Arg<std::vector<std::uint8_t>>(args, 9);
        task->request.Body = std::string(bytes.begin(), bytes.end());
        Start(std::move(task));
        return {};
    };
    m["downloadFile"] = [](const JavaArgs& args) -> JavaValue {
        Arity(args, 8, "downloadFile");
        auto task = std::make_shared<Task>();
        task->kind = Kind::DownloadFile;
        task->listener = Arg<JavaObjectPtr>(args, 0);
        task->taskId = Arg<std::string>(args, 1);
        task->request.Method = "GET";
        task->request.Url = Arg<std::string>(args, 2);
        task->filePath = Arg<std::string>(args, 3);
        task->request.Headers = ReadHeaders(Arg<std::string>(args, 4));
        SetProxy(task->request, Arg<std::string>(args, 5), Arg<std::int32_t>(args, 6));
        task->request.Timeout = std::chrono::milliseconds(Arg<std::int32_t>(args, 7));
        Start(std::move(task));
        return {};
    };
    m["cancelDownload"] = Cancel;
    m["cancelUpload"] = Cancel;
    m["cancelDownloadFile"] = Cancel;
    m["getDownloadCurrentBytes"] = [](const JavaArgs& args) { return CurrentBytes(args, false); };
    m["getUploadCurrentBytes"] = [](const JavaArgs& args) { return CurrentBytes(args, true); };
    m["getDownloadFileCurrentBytes"] = [](const JavaArgs& args) { return CurrentBytes(args, false); };
    Runtime::RegisterClass(ClassName, std::move(c));
}

void NetworkBridge::StopAll() { T().Stop(); }

}  // namespace host::android
