/*
 * Builds the client's exception in three shapes: plain, with a status code, or with the answer's
 * body text and headers too. The first two leave the content none and the headers pointer null;
 * the plain one keeps code 0.
 */
#include "game/api/client/ApiException.h"

namespace Wamelo::OpenApi::Client {

ApiException::ApiException() : Pallex::Exception("Exception of type 'ApiException' was thrown.") {}

ApiException::ApiException(int errorCode, const std::string& message)
    : Pallex::Exception(message), errorCode_(errorCode) {}

ApiException::ApiException(int errorCode, const std::string& message, std::optional<std::string> errorContent,
                           std::shared_ptr<HeaderMultimap> headers)
    : Pallex::Exception(message),
      errorCode_(errorCode),
      errorContent_(std::move(errorContent)),
      headers_(std::move(headers)) {}

}  // namespace Wamelo::OpenApi::Client
