// The failure of reading a record from JSON or MessagePack, with what went wrong and where.
#pragma once

#include <string>

#include "framework/core/Exceptions.h"

namespace Wamelo::Records {

enum class ReadFailure {
    Malformed,      // the bytes are not JSON (or not MessagePack) at all
    MissingMember,  // a required member's key is absent
    NullValue,      // null for a number, bool or enumeration member
    WrongKind,      // a value that cannot be converted to its member's type
};

class ReadException : public Pallex::Exception {
public:
    ReadException(ReadFailure reason, std::string message, std::string path)
        : Pallex::Exception(std::move(message)), reason_(reason), path_(std::move(path)) {}

    ReadFailure Reason() const noexcept { return reason_; }
    // Where the failure lies, as "accessory[3].name"; empty for the document itself.
    const std::string& Path() const noexcept { return path_; }
    // Well-formed input that does not fit the record (missing member, null or wrong kind of value),
    // as opposed to input that could not be read at all.
    bool IsMappingFailure() const noexcept { return reason_ != ReadFailure::Malformed; }

private:
    ReadFailure reason_;
    std::string path_;
};

}  // namespace Wamelo::Records
