// Immutable matchers that run one action for one to four inputs: cases are tried in the
// order they were added and the first whose test holds runs its action, else the
// default, else nothing. Adding a case or a default answers a new matcher and leaves the
// old one as it was, so a chain may be stored, shared between threads and branched.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/core/Case.h"
#include "framework/matching/ValueEquality.h"

namespace Pallex {

class CaseAction;

namespace matching_detail {

// Lets the framework make an empty matcher; callers start their chains at CaseAction.
struct InternalKey {
    explicit InternalKey() = default;
};

template <class... T>
class IActionApplyer {
public:
    virtual ~IActionApplyer() = default;
    virtual void Apply(const T&... candidates) const = 0;
};

template <class... T>
class IActionMatcher : public IActionApplyer<T...> {
public:
    // A test over the inputs, an action over the inputs, an action without inputs.
    using Predicate = std::function<bool(const T&...)>;
    using Callback = std::function<void(const T&...)>;
    using Action = std::function<void()>;
    using Ptr = std::shared_ptr<const IActionMatcher>;

    virtual Ptr When(const T&... values, Action callback) const = 0;
    virtual Ptr When(const T&... values, Callback callback) const = 0;
    virtual Ptr When(Predicate predicate, Action callback) const = 0;
    virtual Ptr When(Predicate predicate, Callback callback) const = 0;
    virtual Ptr Default(Action defaultCallback) const = 0;
    virtual Ptr Default(Callback defaultCallback) const = 0;
};

// The test of a value case: every candidate equals its stored value, compared in input
// order and no further than the first that differs.
template <class... T>
std::function<bool(const T&...)> ValuePredicate(const T&... values) {
    return [stored = std::tuple<T...>(values...)](const T&... candidates) {
        return std::apply([&](const T&... held) { return (ValueEquals<T>(candidates, held) && ...); },
                          stored);
    };
}

template <class... T>
class ActionMatcher final : public IActionMatcher<T...> {
    static_assert(sizeof...(T) >= 1 && sizeof...(T) <= 4, "matchers take one to four inputs");
    using Base = IActionMatcher<T...>;

public:
    using typename Base::Action;
    using typename Base::Callback;
    using typename Base::Predicate;
    using typename Base::Ptr;

    // An empty chain: no cases and no default.
    explicit ActionMatcher(InternalKey) : pairs_(std::make_shared<const Pairs>()) {}

    Ptr When(const T&... values, Action callback) const override {
        return When(ValuePredicate<T...>(values...), Ignoring(std::move(callback)));
    }

    Ptr When(const T&... values, Callback callback) const override {
        return When(ValuePredicate<T...>(values...), std::move(callback));
    }

    Ptr When(Predicate predicate, Action callback) const override {
        return When(std::move(predicate), Ignoring(std::move(callback)));
    }

    Ptr When(Predicate predicate, Callback callback) const override {
        Case<>::ValidateWhenArguments(predicate, callback);
        auto pairs = std::make_shared<Pairs>();
        pairs->reserve(pairs_->size() + 1);
        pairs->assign(pairs_->begin(), pairs_->end());
        pairs->push_back(std::make_shared<const Pair>(std::move(predicate), std::move(callback)));
        return std::make_shared<const ActionMatcher>(PrivateKey(), std::move(pairs), defaultCallback_);
    }

    Ptr Default(Action defaultCallback) const override {
        return Default(defaultCallback ? Ignoring(std::move(defaultCallback)) : Callback());
    }

    Ptr Default(Callback defaultCallback) const override {
        return std::make_shared<const ActionMatcher>(PrivateKey(), pairs_, std::move(defaultCallback));
    }

    void Apply(const T&... candidates) const override {
        for (const auto& pair : *pairs_) {
            if (pair->Predicate()(candidates...)) {
                pair->Callback()(candidates...);
                return;
            }
        }
        if (defaultCallback_) defaultCallback_(candidates...);
    }

private:
    class Pair final : public Case<>::PairBase<Predicate, Callback> {
    public:
        Pair(Predicate predicate, Callback callback)
            : Case<>::PairBase<Predicate, Callback>(std::move(predicate), std::move(callback)) {}
    };
    using Pairs = std::vector<std::shared_ptr<const Pair>>;

    struct PrivateKey {
        explicit PrivateKey() = default;
    };

    // An action over the inputs that runs the given action without them; empty when the
    // given one is, so that the argument check still sees a missing callback.
    static Callback Ignoring(Action action) {
        if (!action) return Callback();
        return [action = std::move(action)](const T&...) { action(); };
    }

public:
    // Holds the list as given; it is never changed afterwards.
    ActionMatcher(PrivateKey, std::shared_ptr<const Pairs> pairs, Callback defaultCallback)
        : pairs_(std::move(pairs)), defaultCallback_(std::move(defaultCallback)) {}

private:
    std::shared_ptr<const Pairs> pairs_;
    Callback defaultCallback_;
};

}  // namespace matching_detail
}  // namespace Pallex
