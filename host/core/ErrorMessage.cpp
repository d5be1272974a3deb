/*
 * Rethrows the captured error to learn its type, so the pointer must not be null.
 */
#include "host/core/ErrorMessage.h"

namespace host {

std::string ErrorMessage(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace host
