// The event records through which a transport reports a transfer, on the two general
// records of completion (error, cancelled flag, user state) and progress (percentage,
// user state).
#pragma once

#include <any>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

#include "framework/network/HTTPProgress.h"

namespace Pallex::Network {

using Bytes = std::vector<std::uint8_t>;

class AsyncCompletedEventArgs {
public:
    AsyncCompletedEventArgs(std::exception_ptr error, bool cancelled, std::any userState)
        : error_(std::move(error)), cancelled_(cancelled), userState_(std::move(userState)) {}
    virtual ~AsyncCompletedEventArgs() = default;
    std::exception_ptr Error() const noexcept { return error_; }
    bool Cancelled() const noexcept { return cancelled_; }
    const std::any& UserState() const noexcept { return userState_; }

private:
    std::exception_ptr error_;
    bool cancelled_;
    std::any userState_;
};

class ProgressChangedEventArgs {
public:
    ProgressChangedEventArgs(std::int32_t progressPercentage, std::any userState)
        : progressPercentage_(progressPercentage), userState_(std::move(userState)) {}
    virtual ~ProgressChangedEventArgs() = default;
    std::int32_t ProgressPercentage() const noexcept { return progressPercentage_; }
    const std::any& UserState() const noexcept { return userState_; }

private:
    std::int32_t progressPercentage_;
    std::any userState_;
};

class DownloadDataCompletedEventArgs : public AsyncCompletedEventArgs {
public:
    DownloadDataCompletedEventArgs(std::optional<Bytes> result, std::exception_ptr error)
        : DownloadDataCompletedEventArgs(std::move(result), std::move(error), false, {}) {}
    DownloadDataCompletedEventArgs(std::optional<Bytes> result, std::exception_ptr error, bool cancelled,
                                   std::any userToken)
        : AsyncCompletedEventArgs(std::move(error), cancelled, std::move(userToken)), result_(std::move(result)) {}
    const std::optional<Bytes>& Result() const noexcept { return result_; }

private:
    std::optional<Bytes> result_;
};

class UploadDataCompletedEventArgs : public AsyncCompletedEventArgs {
public:
    UploadDataCompletedEventArgs(std::optional<Bytes> result, std::exception_ptr error)
        : UploadDataCompletedEventArgs(std::move(result), std::move(error), false, {}) {}
    UploadDataCompletedEventArgs(std::optional<Bytes> result, std::exception_ptr error, bool cancelled,
                                 std::any userToken)
        : AsyncCompletedEventArgs(std::move(error), cancelled, std::move(userToken)), result_(std::move(result)) {}
    const std::optional<Bytes>& Result() const noexcept { return result_; }

private:
    std::optional<Bytes> result_;
};

class DownloadProgressChangedEventArgs : public ProgressChangedEventArgs {
public:
    DownloadProgressChangedEventArgs(const HTTPProgress& progress, std::any userState)
        : ProgressChangedEventArgs(HTTPProgress::Percentage(progress.BytesReceived, progress.TotalBytesToReceive),
                                   std::move(userState)),
          progress_(progress),
          bytesReceived_(progress.BytesReceived),
          totalBytesToReceive_(progress.TotalBytesToReceive) {}
    DownloadProgressChangedEventArgs(std::int64_t bytesReceived, std::int64_t totalBytesToReceive, std::any userState)
        : ProgressChangedEventArgs(HTTPProgress::Percentage(bytesReceived, totalBytesToReceive), std::move(userState)),
          bytesReceived_(bytesReceived),
          totalBytesToReceive_(totalBytesToReceive) {}
    DownloadProgressChangedEventArgs(std::int32_t progressPercentage, std::int64_t bytesReceived,
                                     std::int64_t totalBytesToReceive)
        : DownloadProgressChangedEventArgs(progressPercentage, {}, bytesReceived, totalBytesToReceive) {}
    DownloadProgressChangedEventArgs(std::int32_t progressPercentage, std::any userToken, std::int64_t bytesReceived,
                                     std::int64_t totalBytesToReceive)
        : ProgressChangedEventArgs(progressPercentage, std::move(userToken)),
          bytesReceived_(bytesReceived),
          totalBytesToReceive_(totalBytesToReceive) {}

    const HTTPProgress& Progress() const noexcept { return progress_; }
    std::int64_t BytesReceived() const noexcept { return bytesReceived_; }
    std::int64_t TotalBytesToReceive() const noexcept { return totalBytesToReceive_; }

private:
    HTTPProgress progress_;
    std::int64_t bytesReceived_;
    std::int64_t totalBytesToReceive_;
};

class UploadProgressChangedEventArgs : public ProgressChangedEventArgs {
public:
    UploadProgressChangedEventArgs(const HTTPProgress& progress, std::any userState)
        : ProgressChangedEventArgs(HTTPProgress::Percentage(progress.BytesSent, progress.TotalBytesSend),
                                   std::move(userState)),
          progress_(progress),
          bytesSent_(progress.BytesSent),
          totalBytesToSend_(progress.TotalBytesSend) {}
    UploadProgressChangedEventArgs(std::int64_t bytesSent, std::int64_t totalBytesToSend, std::any userState)
        : ProgressChangedEventArgs(HTTPProgress::Percentage(bytesSent, totalBytesToSend), std::move(userState)),
          bytesSent_(bytesSent),
          totalBytesToSend_(totalBytesToSend) {}
    UploadProgressChangedEventArgs(std::int64_t bytesReceived, std::int64_t totalBytesToReceive, std::int64_t bytesSent,
                                   std::int64_t totalBytesToSend, std::int32_t progressPercentage)
        : UploadProgressChangedEventArgs(bytesReceived, totalBytesToReceive, bytesSent, totalBytesToSend,
                                         progressPercentage, {}) {}
    UploadProgressChangedEventArgs(std::int64_t bytesReceived, std::int64_t totalBytesToReceive, std::int64_t bytesSent,
                                   std::int64_t totalBytesToSend, std::int32_t progressPercentage, std::any userState)
        : ProgressChangedEventArgs(progressPercentage, std::move(userState)),
          bytesReceived_(bytesReceived),
          bytesSent_(bytesSent),
          totalBytesToReceive_(totalBytesToReceive),
          totalBytesToSend_(totalBytesToSend) {}

    const HTTPProgress& Progress() const noexcept { return progress_; }
    std::int64_t BytesReceived() const noexcept { return bytesReceived_; }
    std::int64_t BytesSent() const noexcept { return bytesSent_; }
    std::int64_t TotalBytesToReceive() const noexcept { return totalBytesToReceive_; }
    std::int64_t TotalBytesToSend() const noexcept { return totalBytesToSend_; }

private:
    HTTPProgress progress_;
    std::int64_t bytesReceived_ = 0;
    std::int64_t bytesSent_ = 0;
    std::int64_t totalBytesToReceive_ = -1;
    std::int64_t totalBytesToSend_ = -1;
};

// (sender, record).
using DownloadProgressChangedEventHandler = std::function<void(const std::any&, const DownloadProgressChangedEventArgs&)>;
using DownloadDataCompletedEventHandler = std::function<void(const std::any&, const DownloadDataCompletedEventArgs&)>;
using UploadProgressChangedEventHandler = std::function<void(const std::any&, const UploadProgressChangedEventArgs&)>;
using UploadDataCompletedEventHandler = std::function<void(const std::any&, const UploadDataCompletedEventArgs&)>;
using AsyncCompletedEventHandler = std::function<void(const std::any&, const AsyncCompletedEventArgs&)>;

}  // namespace Pallex::Network
