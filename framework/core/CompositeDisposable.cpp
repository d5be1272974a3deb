/*
 * Keeps shared disposables in a vector, and a flag decides whether Add stores an item or disposes
 * it on the spot. The constructors that take items pass each one through Add, so the check for a
 * missing item sits in one place. Dispose and the destructor both end in Clear, which does the
 * actual disposing.
 */
#include "framework/core/CompositeDisposable.h"

#include <algorithm>

#include "framework/core/Exceptions.h"

namespace Pallex {

CompositeDisposable::CompositeDisposable(int capacity) {
    if (capacity < 0) throw ArgumentOutOfRangeException("capacity");
    disposables_.reserve(static_cast<std::size_t>(capacity));
}

CompositeDisposable::CompositeDisposable(std::initializer_list<Item> disposables)
    : CompositeDisposable(std::span<const Item>(disposables.begin(), disposables.size())) {}

CompositeDisposable::CompositeDisposable(std::span<const Item> disposables) {
    disposables_.reserve(disposables.size());
    // A missing item raises out of the constructor, so the destructor does not run: items already
    // added are released but not disposed.
    for (const Item& item : disposables) Add(item);
}

CompositeDisposable::~CompositeDisposable() {
    // An exception leaving a destructor would end the process, so errors from items stop here.
    try {
        Dispose();
    } catch (...) {
    }
}

void CompositeDisposable::Add(const Item& item) {
    if (!item) throw ArgumentNullException("item");
    if (isDisposed_) {
        item->Dispose();
        return;
    }
    disposables_.push_back(item);
}

void CompositeDisposable::Clear() {
    // Iterate over a copy: an item may add to or remove from this composite while it is
    // disposed.
    const std::vector<Item> items = disposables_;
    for (const Item& item : items) item->Dispose();
    disposables_.clear();
}

bool CompositeDisposable::Contains(const Item& item) const {
    return std::find(disposables_.begin(), disposables_.end(), item) != disposables_.end();
}

void CompositeDisposable::CopyTo(std::span<Item> array, int arrayIndex) const {
    if (arrayIndex < 0) throw ArgumentOutOfRangeException("arrayIndex");
    // The min keeps the unsigned subtraction from wrapping when the index lies past the end. A
    // span of 5 with index 3 leaves 2 places, so three items are refused before anything is
    // copied.
    if (array.size() - std::min<std::size_t>(array.size(), static_cast<std::size_t>(arrayIndex)) <
        disposables_.size()) {
        throw ArgumentException(
            "Destination array was not long enough. Check the destination index, length, and the array's "
            "lower "
            "bounds.",
            "destinationArray");
    }
    std::copy(disposables_.begin(), disposables_.end(), array.begin() + arrayIndex);
}

bool CompositeDisposable::Remove(const Item& item) {
    const auto it = std::find(disposables_.begin(), disposables_.end(), item);
    if (it == disposables_.end()) return false;
    disposables_.erase(it);
    return true;
}

void CompositeDisposable::Dispose() {
    if (isDisposed_) return;
    // The flag is set only after Clear succeeds. If an item raises, the composite still counts as
    // not disposed, and a later Dispose starts again from the first item.
    Clear();
    isDisposed_ = true;
}

}  // namespace Pallex
