// The platform's disposable interface: one operation that releases what the object holds.
#pragma once

namespace Pallex {

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace Pallex
