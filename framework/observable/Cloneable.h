// Objects that can copy themselves. Observable holders clone such values when they take
// snapshots or copies, so that later changes to the originals do not show in them.
#pragma once

#include <memory>

namespace Pallex {

class ICloneable {
public:
    virtual ~ICloneable() = default;
    // A copy as shallow or deep as the type decides; nullptr is allowed and means absent.
    virtual std::shared_ptr<ICloneable> Clone() const = 0;
};

}  // namespace Pallex
