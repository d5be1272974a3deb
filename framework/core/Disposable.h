// Small disposers: a flag that records disposal, a shared do-nothing disposer and an
// anonymous disposer that runs its action at most once.
#pragma once

#include <functional>
#include <memory>

#include "framework/core/IDisposable.h"

namespace Pallex {

class BooleanDisposable : public IDisposable {
public:
    bool IsDisposed() const { return isDisposed_; }
    void SetIsDisposed(bool value) { isDisposed_ = value; }
    void Dispose() override { isDisposed_ = true; }

private:
    bool isDisposed_ = false;
};

class Disposable {
public:
    class EmptyDisposable final : public IDisposable {
    public:
        void Dispose() override {}
    };

    // Runs the action on the first Dispose(); an action that raises stays set, so a later
    // Dispose() tries again. An object dropped without being disposed runs the action too
    // (errors are dropped then, since nobody is there to receive them).
    class AnonymousDisposable final : public IDisposable {
    public:
        explicit AnonymousDisposable(std::function<void()> onDispose) : onDispose_(std::move(onDispose)) {}
        ~AnonymousDisposable() override;
        AnonymousDisposable(const AnonymousDisposable&) = delete;
        AnonymousDisposable& operator=(const AnonymousDisposable&) = delete;
        void Dispose() override;

    private:
        std::function<void()> onDispose_;
    };

    static std::shared_ptr<IDisposable> Empty();
    static std::shared_ptr<IDisposable> Create(std::function<void()> dispose);
};

}  // namespace Pallex
