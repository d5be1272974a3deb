#include "framework/network/HTTPException.h"

namespace Pallex::Network {

HTTPException::HTTPException(const std::string& message, HTTPResponse response, HTTPExceptionStatus status)
    : SystemException(message), response_(std::move(response)), status_(status) {
    data_["result"] = response_.Bytes;
}

}  // namespace Pallex::Network
