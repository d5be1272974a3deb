/*
 * Wrapper and handles act on one shared State: GetDisposable raises the count, a handle's release
 * lowers it, and reaching zero disposes the resource even if the wrapper's Dispose was not called.
 */
#include "framework/core/RefCountDisposable.h"

#include "framework/core/Disposable.h"

namespace Pallex {

RefCountDisposable::RefCountDisposable(std::shared_ptr<IDisposable> disposable)
    : state_(std::make_shared<State>()) {
    state_->disposable = std::move(disposable);
}

std::shared_ptr<IDisposable> RefCountDisposable::GetDisposable() {
    if (state_->isDisposed) return Disposable::Empty();
    ++state_->refCount;
    return Disposable::Create([state = state_] {
        --state->refCount;
        if (state->refCount <= 0) state->Dispose();
    });
}

void RefCountDisposable::Dispose() { state_->Dispose(); }

void RefCountDisposable::State::Dispose() {
    // A call made while handles are outstanding is not recorded.
    if (isDisposed || refCount > 0) return;
    if (disposable) disposable->Dispose();
    disposable = nullptr;
    isDisposed = true;
}

}  // namespace Pallex
