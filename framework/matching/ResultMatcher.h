// Immutable matchers that answer a value for one to four inputs: the value of the first
// case whose test holds, else the default's, else a value-initialised TResult. Built and
// shared like the action matchers. With a truth-value result, give a function case as a
// capturing lambda or a std::function: a bare lambda would also convert to bool.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/Case.h"
#include "framework/matching/ActionMatcher.h"

namespace Pallex::matching_detail {

template <class TResult, class... T>
class IResultApplyer {
public:
    virtual ~IResultApplyer() = default;
    virtual TResult Apply(const T&... candidates) const = 0;
};

template <class TResult, class... T>
class IResultMatcher : public IResultApplyer<TResult, T...> {
public:
    // A test over the inputs, a result function over the inputs, one without inputs.
    using Predicate = std::function<bool(const T&...)>;
    using Callback = std::function<TResult(const T&...)>;
    using Function = std::function<TResult()>;
    using Ptr = std::shared_ptr<const IResultMatcher>;

    virtual Ptr When(const T&... values, const TResult& result) const = 0;
    virtual Ptr When(const T&... values, Function callback) const = 0;
    virtual Ptr When(const T&... values, Callback callback) const = 0;
    virtual Ptr When(Predicate predicate, const TResult& result) const = 0;
    virtual Ptr When(Predicate predicate, Function callback) const = 0;
    virtual Ptr When(Predicate predicate, Callback callback) const = 0;
    virtual Ptr Default(const TResult& defaultResult) const = 0;
    virtual Ptr Default(Function defaultCallback) const = 0;
    virtual Ptr Default(Callback defaultCallback) const = 0;
};

template <class TResult, class... T>
class ResultMatcher final : public IResultMatcher<TResult, T...> {
    static_assert(sizeof...(T) >= 1 && sizeof...(T) <= 4, "matchers take one to four inputs");
    using Base = IResultMatcher<TResult, T...>;

public:
    using typename Base::Callback;
    using typename Base::Function;
    using typename Base::Predicate;
    using typename Base::Ptr;

    // An empty chain: no cases and no default.
    explicit ResultMatcher(InternalKey) : pairs_(std::make_shared<const Pairs>()) {}

    Ptr When(const T&... values, const TResult& result) const override {
        return When(ValuePredicate<T...>(values...), Constant(result));
    }
    Ptr When(const T&... values, Function callback) const override {
        return When(ValuePredicate<T...>(values...), Ignoring(std::move(callback)));
    }
    Ptr When(const T&... values, Callback callback) const override {
        return When(ValuePredicate<T...>(values...), std::move(callback));
    }
    Ptr When(Predicate predicate, const TResult& result) const override {
        return When(std::move(predicate), Constant(result));
    }
    Ptr When(Predicate predicate, Function callback) const override {
        return When(std::move(predicate), Ignoring(std::move(callback)));
    }
    Ptr When(Predicate predicate, Callback callback) const override {
        Case<>::ValidateWhenArguments(predicate, callback);
        auto pairs = std::make_shared<Pairs>();
        pairs->reserve(pairs_->size() + 1);
        pairs->assign(pairs_->begin(), pairs_->end());
        pairs->push_back(std::make_shared<const Pair>(std::move(predicate), std::move(callback)));
        return std::make_shared<const ResultMatcher>(PrivateKey(), std::move(pairs), defaultCallback_);
    }

    Ptr Default(const TResult& defaultResult) const override { return Default(Constant(defaultResult)); }
    Ptr Default(Function defaultCallback) const override {
        return Default(Ignoring(std::move(defaultCallback)));
    }
    Ptr Default(Callback defaultCallback) const override {
        return std::make_shared<const ResultMatcher>(PrivateKey(), pairs_, std::move(defaultCallback));
    }

    TResult Apply(const T&... candidates) const override {
        for (const auto& pair : *pairs_) {
            if (pair->Predicate()(candidates...)) return pair->Callback()(candidates...);
        }
        if (defaultCallback_) return defaultCallback_(candidates...);
        return TResult{};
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

    // The constant is held once and answered as held (an object handle stays the same
    // object on every answer).
    static Callback Constant(const TResult& result) {
        return [result](const T&...) { return result; };
    }

    // Empty when the function is, so that the argument check still sees it missing.
    static Callback Ignoring(Function function) {
        if (!function) return Callback();
        return [function = std::move(function)](const T&...) { return function(); };
    }

public:
    // Holds the list as given; it is never changed afterwards.
    ResultMatcher(PrivateKey, std::shared_ptr<const Pairs> pairs, Callback defaultCallback)
        : pairs_(std::move(pairs)), defaultCallback_(std::move(defaultCallback)) {}

private:
    std::shared_ptr<const Pairs> pairs_;
    Callback defaultCallback_;
};

}  // namespace Pallex::matching_detail
