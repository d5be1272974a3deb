// An error of the platform game services: what failed (its type) and why (its message).
#pragma once

#include <cstdint>
#include <string>

namespace Pallex::Social::GameService {

// ToString puts a prefix before the message for the first two values only; the others yield the
// bare message.
enum class GameServiceErrorType : std::int32_t {
    FailedAuthentication = 0,
    FailedReportAchievement = 1,
    FailedReportLeaderboard = 2,
    FailedLoadSharedData = 3,
    FailedSaveSharedData = 4,
    // Used by the saved-game defaults of AbstractGameService, so a caller can tell an absent
    // feature from a failed operation.
    NotImplemented = 5,
};

// A plain value, usually made through the named factories, which fix the type so that the caller
// supplies only the message. Both parts can be changed afterwards.
class GameServiceError {
public:
    // Not explicit, which the factories need: they return a braced pair.
    GameServiceError(std::string message, GameServiceErrorType type)
        : message_(std::move(message)), type_(type) {}

    static GameServiceError FailedAuthentication(std::string message) {
        return {std::move(message), GameServiceErrorType::FailedAuthentication};
    }
    static GameServiceError FailedReportAchievement(std::string message) {
        return {std::move(message), GameServiceErrorType::FailedReportAchievement};
    }
    static GameServiceError FailedReportLeaderboard(std::string message) {
        return {std::move(message), GameServiceErrorType::FailedReportLeaderboard};
    }
    static GameServiceError FailedLoadSharedData(std::string message) {
        return {std::move(message), GameServiceErrorType::FailedLoadSharedData};
    }
    static GameServiceError FailedSaveSharedData(std::string message) {
        return {std::move(message), GameServiceErrorType::FailedSaveSharedData};
    }
    static GameServiceError NotImplemented(std::string message) {
        return {std::move(message), GameServiceErrorType::NotImplemented};
    }

    // Refers into this object: copy the text if it must survive SetMessage or the end of the
    // error.
    const std::string& Message() const noexcept { return message_; }
    void SetMessage(std::string message) { message_ = std::move(message); }
    GameServiceErrorType Type() const noexcept { return type_; }
    // Also changes the answers of the Is tests and the prefix from ToString, since both are
    // derived from the type.
    void SetType(GameServiceErrorType type) noexcept { type_ = type; }

    // FailedReportLeaderboard has no test of this kind; compare Type() for it.
    bool IsFailedAuthentication() const noexcept {
        return type_ == GameServiceErrorType::FailedAuthentication;
    }
    bool IsFailedReportAchievement() const noexcept {
        return type_ == GameServiceErrorType::FailedReportAchievement;
    }
    bool IsFailedLoadSharedData() const noexcept {
        return type_ == GameServiceErrorType::FailedLoadSharedData;
    }
    bool IsFailedSaveSharedData() const noexcept {
        return type_ == GameServiceErrorType::FailedSaveSharedData;
    }
    bool IsNotImplemented() const noexcept { return type_ == GameServiceErrorType::NotImplemented; }

    // With the message "x", a FailedAuthentication error gives "FailedAuthentication: x" and a
    // FailedLoadSharedData error gives "x".
    std::string ToString() const;

private:
    std::string message_;
    GameServiceErrorType type_;
};

}  // namespace Pallex::Social::GameService
