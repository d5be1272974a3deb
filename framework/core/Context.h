// An identified unit of work. Identifiers come from one process-wide serial (taken
// atomically, so jobs made on different threads never share one) unless a job is given
// its own; jobs of any kind with the same identifier are equal.
#pragma once

#include <cstddef>
#include <functional>

namespace Pallex {

class Context {
public:
    Context();
    explicit Context(int id) noexcept : id_(id) {}
    virtual ~Context() = default;

    int Id() const noexcept { return id_; }

    virtual bool Equals(const Context* that) const noexcept { return that != nullptr && that->Id() == id_; }
    virtual int GetHashCode() const noexcept { return id_; }
    virtual void Execute() = 0;

    friend bool operator==(const Context& a, const Context& b) noexcept { return a.Equals(&b); }

private:
    int id_;
};

}  // namespace Pallex

template <>
struct std::hash<Pallex::Context> {
    std::size_t operator()(const Pallex::Context& context) const noexcept {
        return static_cast<std::size_t>(context.GetHashCode());
    }
};
