#include "framework/core/Disposable.h"

namespace Pallex {

Disposable::AnonymousDisposable::~AnonymousDisposable() {
    try {
        Dispose();
    } catch (...) {
    }
}

void Disposable::AnonymousDisposable::Dispose() {
    if (!onDispose_) return;
    onDispose_();
    onDispose_ = nullptr;
}

std::shared_ptr<IDisposable> Disposable::Empty() {
    static const std::shared_ptr<IDisposable> empty = std::make_shared<EmptyDisposable>();
    return empty;
}

std::shared_ptr<IDisposable> Disposable::Create(std::function<void()> dispose) {
    return std::make_shared<AnonymousDisposable>(std::move(dispose));
}

}  // namespace Pallex
