// The state of a static service that any thread may call, behind one mutex: each call takes
// the lock for one read, one write or one short step over the whole state.
#pragma once

#include <mutex>
#include <utility>

namespace host {

template <class State>
class Guarded {
public:
    template <class T>
    T Get(T State::*member) {
        std::lock_guard lock(mutex_);
        return state_.*member;
    }
    template <class T, class V>
    void Set(T State::*member, V&& value) {
        std::lock_guard lock(mutex_);
        state_.*member = std::forward<V>(value);
    }
    template <class Step>
    decltype(auto) With(Step&& step) {
        std::lock_guard lock(mutex_);
        return std::forward<Step>(step)(state_);
    }

private:
    std::mutex mutex_;
    State state_;
};

}  // namespace host
