// Builds a record from a stream of parse events (the JSON reader's and the MessagePack parser's),
// straight into the record's members, with no document tree in between.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/api/model/records/ReadException.h"
#include "game/api/model/records/TypeInfo.h"

namespace Wamelo::Records::Detail {

class RecordBuilder {
public:
    // JSON enforces required keys; MessagePack does not, and carries decimals as text.
    enum class Source { Json, MsgPack };

    // `object` is a default-constructed record of `root`'s class.
    RecordBuilder(const RecordInfo& root, void* object, Source source);

    // Each event answers false once the read has failed; the failure is then in Failure().
    bool Null();
    bool Bool(bool value);
    bool Integer(std::int64_t value);
    bool Unsigned(std::uint64_t value);
    bool Double(double value);
    bool Number(std::string_view text);  // a JSON number's text
    // A JSON number that the reader has already read as an integer. Integer members take the
    // value; every other member (and a value out of an integer member's range) takes the
    // number's text, which `text()` answers.
    template <class Text>
    bool JsonInteger(std::int64_t value, const Text& text) {
        if (Skipped(0)) return true;
        if (stack_.empty()) return Fail(ReadFailure::WrongKind, "The document is not an object.");
        Slot slot{};
        if (!NextSlot(slot)) return false;
        if (!TakeInteger(slot, value) && !NumberInto(slot, text())) return false;
        ValueDone();
        return true;
    }
    bool Str(std::string_view text);
    // A MessagePack timestamp: seconds since 1970-01-01 00:00:00 UTC and the nanoseconds after
    // them (below a second).
    bool Timestamp(std::int64_t seconds, std::uint32_t nanoseconds);
    bool StartObject();
    bool Key(std::string_view key);
    bool EndObject();
    bool StartArray();
    bool EndArray();

    // True while the events belong to the value of a key that names no member.
    bool Skipping() const noexcept { return skipDepth_ > 0 || skipPending_; }
    bool RootIsNull() const noexcept { return rootNull_; }
    bool Complete() const noexcept { return done_; }
    const std::optional<ReadException>& Failure() const noexcept { return failure_; }
    bool Fail(ReadFailure reason, const std::string& message);

private:
    struct Frame {
        const RecordInfo* record;  // a record being filled, or null for a list
        const TypeInfo* list;      // the list's type, for a list frame
        void* object;              // the record, or the list's vector
        std::uint64_t seen;        // members whose key has been read
        int member;                // the member whose value comes next, or -1
        int hint;                  // where the next key is looked for first
    };
    struct Slot {
        const TypeInfo* type;
        void* storage;
        const MemberInfo* member;
    };

    bool Skipped(int depthChange);
    bool NextSlot(Slot& slot);
    void ValueDone();
    bool WrongKind(const Slot& slot, std::string_view what);
    bool NullFor(const Slot& slot);
    bool SetInteger(const Slot& slot, std::int64_t value, bool isUnsigned, std::uint64_t unsignedValue);
    // Stores the value in an integer member it fits; false leaves the slot untouched.
    static bool TakeInteger(const Slot& slot, std::int64_t value) noexcept;
    bool NumberInto(const Slot& slot, std::string_view text);
    std::string Path() const;
    std::string Describe(const Slot& slot) const;

    std::vector<Frame> stack_;
    const RecordInfo& root_;
    void* rootObject_;
    bool enforceRequired_;
    bool decimalsAsText_;
    bool started_ = false;
    bool done_ = false;
    bool rootNull_ = false;
    bool skipPending_ = false;
    long skipDepth_ = 0;
    std::optional<ReadException> failure_;
};

}  // namespace Wamelo::Records::Detail
