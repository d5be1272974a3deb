#include "framework/core/ErrorText.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <utility>

#include "framework/core/Exceptions.h"
#include "host/core/ErrorMessage.h"

namespace Pallex {

std::string TypeNameOf(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted.push_back('.');
            ++i;
        } else {
            dotted.push_back(name[i]);
        }
    }
    return dotted;
}

std::string ExceptionToString(const std::exception& error) {
    std::string text = TypeNameOf(typeid(error));
    const std::string message = error.what();
    if (!message.empty()) text += ": " + message;
    if (const auto* pallex = dynamic_cast<const Exception*>(&error); pallex && pallex->InnerException()) {
        text += " ---> " + ExceptionToString(pallex->InnerException());
        text += "\n   --- End of inner exception stack trace ---";
    }
    if (const auto* traced = dynamic_cast<const StackTraceSource*>(&error)) {
        const std::string stack = traced->StackTrace();
        if (!stack.empty()) text += "\n" + stack;
    }
    return text;
}

std::string ExceptionToString(std::exception_ptr error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return ExceptionToString(e);
    } catch (...) {
        return "Unknown exception";
    }
}

std::string ExceptionMessage(std::exception_ptr error) { return host::ErrorMessage(std::move(error)); }

}  // namespace Pallex
