// The message of a caught error as the logs show it.
#pragma once

#include <exception>
#include <string>

namespace host {

// what() of a std::exception, "unknown error" for anything else thrown.
std::string ErrorMessage(std::exception_ptr error);

}  // namespace host
