#include "framework/platform/gameservice/GameServiceError.h"

namespace Pallex::Social::GameService {

std::string GameServiceError::ToString() const {
    switch (type_) {
        case GameServiceErrorType::FailedAuthentication:
            return "FailedAuthentication: " + message_;
        // The prefix of this type has always read so; callers match on it.
        case GameServiceErrorType::FailedReportAchievement:
            return "IsFailedReportAchievement: " + message_;
        default:
            return message_;
    }
}

}  // namespace Pallex::Social::GameService
