// A set of disposables disposed together, in insertion order. Once disposed, anything
// added is disposed at once instead of being kept. Used by one thread at a time.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "framework/core/IDisposable.h"

namespace Pallex {

class CompositeDisposable : public IDisposable {
public:
    using Item = std::shared_ptr<IDisposable>;

    CompositeDisposable() = default;
    explicit CompositeDisposable(int capacity);
    CompositeDisposable(std::initializer_list<Item> disposables);
    explicit CompositeDisposable(std::span<const Item> disposables);
    template <class Range>
    requires requires(const Range& r) { std::begin(r); }
    explicit CompositeDisposable(const Range& disposables) {
        for (const auto& item : disposables) Add(item);
    }
    // A composite dropped without being disposed disposes its items.
    ~CompositeDisposable() override;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;

    bool IsDisposed() const { return isDisposed_; }
    void SetIsDisposed(bool value) { isDisposed_ = value; }

    int Count() const { return static_cast<int>(disposables_.size()); }
    bool IsReadOnly() const { return false; }
    // A missing item raises ArgumentNullException naming "item".
    void Add(const Item& item);
    // Disposes every item in order, then empties the list; the composite stays usable. An
    // item whose disposal raises stops here: the rest stay held and undisposed.
    void Clear();
    bool Contains(const Item& item) const;
    void CopyTo(std::span<Item> array, int arrayIndex) const;
    // Removes the first occurrence without disposing it.
    bool Remove(const Item& item);
    auto begin() const { return disposables_.begin(); }
    auto end() const { return disposables_.end(); }

    void Dispose() override;

private:
    std::vector<Item> disposables_;
    bool isDisposed_ = false;
};

}  // namespace Pallex
