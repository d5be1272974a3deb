/*
 * Checks three ways of releasing things: a single action, a group disposed in order, and a
 * resource shared through counted handles. A probe writes its name to a journal when disposed, so
 * the journal shows which objects were released, in what order and how often. The tests also cover
 * what happens when a disposal throws and when an owner goes out of scope without being disposed.
 */
#include "framework/core/Disposable.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/CompositeDisposable.h"
#include "framework/core/Exceptions.h"
#include "framework/core/RefCountDisposable.h"

namespace Pallex {
namespace {

// Records its name into a shared journal when disposed; can be told to fail.
class Probe : public IDisposable {
public:
    // The journal is borrowed through a raw pointer, so it must outlive the probe. The tests
    // declare it first for that reason.
    Probe(std::string name, std::vector<std::string>* journal, bool fail = false)
        : name_(std::move(name)), journal_(journal), fail_(fail) {}
    void Dispose() override {
        // Written before the possible throw, so a failing disposal leaves its mark as well.
        journal_->push_back(name_);
        if (fail_) throw std::runtime_error(name_ + " failed");
    }

private:
    std::string name_;
    std::vector<std::string>* journal_;
    bool fail_;
};

using Journal = std::vector<std::string>;

TEST(Disposable, AnonymousRunsItsActionOnce) {
    int runs = 0;
    auto d = Disposable::Create([&] { ++runs; });
    d->Dispose();
    d->Dispose();
    EXPECT_EQ(runs, 1);
    // Destruction after Dispose must not run the action a second time.
    d.reset();
    EXPECT_EQ(runs, 1);

    // Dropped without disposal, it still runs once.
    {
        auto dropped = Disposable::Create([&] { ++runs; });
    }
    EXPECT_EQ(runs, 2);

    // A null action is accepted and disposing it does nothing.
    Disposable::Create(nullptr)->Dispose();
    EXPECT_EQ(Disposable::Empty(), Disposable::Empty());
    Disposable::Empty()->Dispose();

    BooleanDisposable flag;
    EXPECT_FALSE(flag.IsDisposed());
    flag.Dispose();
    EXPECT_TRUE(flag.IsDisposed());
}

TEST(Disposable, FailingActionStaysSetAndRunsAgain) {
    int attempts = 0;
    // The action is given up only once it has succeeded. The first call throws, the second runs it
    // again, and the third finds nothing left, so there are two attempts in all.
    auto d = Disposable::Create([&] {
        if (++attempts == 1) throw std::runtime_error("first try");
    });
    EXPECT_THROW(d->Dispose(), std::runtime_error);
    d->Dispose();
    d->Dispose();
    EXPECT_EQ(attempts, 2);
}

TEST(CompositeDisposable, DisposesInOrderAndDisposesLateAdditionsAtOnce) {
    Journal journal;
    auto x = std::make_shared<Probe>("X", &journal);
    auto y = std::make_shared<Probe>("Y", &journal);
    CompositeDisposable composite{x, y};
    EXPECT_EQ(composite.Count(), 2);
    EXPECT_TRUE(composite.Contains(x));
    composite.Dispose();
    EXPECT_EQ(journal, (Journal{"X", "Y"}));
    EXPECT_TRUE(composite.IsDisposed());
    EXPECT_EQ(composite.Count(), 0);

    // A disposed composite does not keep a new item: it disposes it on the spot, and the count
    // stays 0.
    composite.Add(std::make_shared<Probe>("Z", &journal));
    EXPECT_EQ(journal, (Journal{"X", "Y", "Z"}));
    EXPECT_EQ(composite.Count(), 0);
    composite.Dispose();
    EXPECT_EQ(journal.size(), 3u);
}

TEST(CompositeDisposable, ClearKeepsItUsableAndRemoveDoesNotDispose) {
    Journal journal;
    CompositeDisposable composite(4);
    auto a = std::make_shared<Probe>("A", &journal);
    auto b = std::make_shared<Probe>("B", &journal);
    composite.Add(a);
    composite.Add(b);
    // Remove only hands the item back to its other owners. "A" does not appear in the journal, and
    // the same probe is added again below.
    EXPECT_TRUE(composite.Remove(a));
    EXPECT_FALSE(composite.Remove(a));
    composite.Clear();
    EXPECT_EQ(journal, Journal{"B"});
    EXPECT_FALSE(composite.IsDisposed());

    composite.Add(a);
    EXPECT_EQ(composite.Count(), 1);
    EXPECT_EQ(journal, Journal{"B"});
    EXPECT_FALSE(composite.IsReadOnly());

    // One item fits at index 2, the last slot. Index 3 leaves no room, and a negative index is a
    // different error.
    std::vector<CompositeDisposable::Item> target(3);
    composite.CopyTo(target, 2);
    EXPECT_EQ(target[2], a);
    EXPECT_THROW(composite.CopyTo(target, 3), ArgumentException);
    EXPECT_THROW(composite.CopyTo(target, -1), ArgumentOutOfRangeException);
    EXPECT_THROW(composite.Add(nullptr), ArgumentNullException);
}

TEST(CompositeDisposable, FailingItemStopsDisposal) {
    Journal journal;
    CompositeDisposable composite;
    composite.Add(std::make_shared<Probe>("A", &journal));
    composite.Add(std::make_shared<Probe>("B", &journal, true));
    composite.Add(std::make_shared<Probe>("C", &journal));
    // B throws, so C is never reached. The composite stays undisposed and keeps all three items,
    // including A, which has already been disposed.
    EXPECT_THROW(composite.Dispose(), std::runtime_error);
    EXPECT_EQ(journal, (Journal{"A", "B"}));
    EXPECT_FALSE(composite.IsDisposed());
    EXPECT_EQ(composite.Count(), 3);
}

TEST(CompositeDisposable, DroppedCompositeDisposesItsItems) {
    Journal journal;
    {
        // A probe does nothing on its own destruction, so the journal entry can only come from the
        // composite's destructor.
        std::vector<std::shared_ptr<IDisposable>> items{std::make_shared<Probe>("A", &journal)};
        CompositeDisposable composite(items);
    }
    EXPECT_EQ(journal, Journal{"A"});
}

TEST(RefCountDisposable, LastHandleDisposesTheResource) {
    Journal journal;
    RefCountDisposable wrapper(std::make_shared<Probe>("R", &journal));
    auto first = wrapper.GetDisposable();
    auto second = wrapper.GetDisposable();
    EXPECT_EQ(wrapper.RefCount(), 2);
    // Disposing the wrapper only marks it. The two handles count down from 2 to 0, and the release
    // that reaches 0 disposes the resource.
    wrapper.Dispose();  // handles outstanding: the resource stays
    first->Dispose();
    first->Dispose();  // a handle releases once
    EXPECT_TRUE(journal.empty());
    second->Dispose();
    EXPECT_EQ(journal, Journal{"R"});
    EXPECT_TRUE(wrapper.IsDisposed());
    // Once the resource is gone, further handles are the shared empty disposable, which has
    // nothing to release.
    EXPECT_EQ(wrapper.GetDisposable(), Disposable::Empty());
    wrapper.Dispose();
    EXPECT_EQ(journal.size(), 1u);
}

TEST(RefCountDisposable, WithoutHandlesDisposeIsImmediate) {
    Journal journal;
    RefCountDisposable wrapper(std::make_shared<Probe>("R", &journal));
    wrapper.Dispose();
    EXPECT_EQ(journal, Journal{"R"});
}

TEST(RefCountDisposable, HandleMayOutliveTheWrapper) {
    Journal journal;
    std::shared_ptr<IDisposable> handle;
    {
        // The wrapper leaves scope while a handle is out. That counts as disposing the wrapper, so
        // the handle's release is the last one and frees the resource.
        RefCountDisposable wrapper(std::make_shared<Probe>("R", &journal));
        handle = wrapper.GetDisposable();
    }
    handle->Dispose();
    EXPECT_EQ(journal, Journal{"R"});
}

}  // namespace
}  // namespace Pallex
