// A disposable shared through handles: the wrapped resource is disposed once the wrapper
// has been disposed (or was never asked to stay) and the last handle is released.
#pragma once

#include <memory>

#include "framework/core/IDisposable.h"

namespace Pallex {

class RefCountDisposable : public IDisposable {
public:
    explicit RefCountDisposable(std::shared_ptr<IDisposable> disposable);

    bool IsDisposed() const { return state_->isDisposed; }
    int RefCount() const { return state_->refCount; }

    // A new handle; disposing it (once counts, later calls do nothing) releases one count
    // and disposes the wrapper when none is left. After disposal: Disposable::Empty().
    std::shared_ptr<IDisposable> GetDisposable();

    // Disposes the resource unless already done or while handles are outstanding.
    void Dispose() override;

private:
    struct State {
        std::shared_ptr<IDisposable> disposable;
        int refCount = 0;
        bool isDisposed = false;
        void Dispose();
    };
    // The handles share this with the wrapper, so a handle outliving it stays safe.
    std::shared_ptr<State> state_;
};

}  // namespace Pallex
