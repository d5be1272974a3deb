// The local item model, held in memory only: counters of one kind of item each that notify
// every change of their count and keep to a maximum per kind, and the categorised counters that
// carry an item id. It exchanges nothing with the server's player data.
//
// A counter is an identity: it cannot be copied, and two counters are the same only when they
// are one object. Main thread only.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "framework/observable/EventDispatcher.h"
#include "game/home/editor/FurnitureType.h"

namespace Wamelo {

class ItemParent {
public:
    explicit ItemParent(std::int32_t num) { SetNum(num); }
    virtual ~ItemParent() = default;
    ItemParent(const ItemParent&) = delete;
    ItemParent& operator=(const ItemParent&) = delete;

    // Raised with the new count on every store of the count.
    Pallex::EventDispatcher<std::int32_t> OnChenged;

    std::int32_t Num() const noexcept { return _num; }
    void SetNum(std::int32_t value) {
        _num = value;
        OnChenged.Dispatch(value);
    }

    // Stores the sum, then the maximum of the counter's kind when the sum is above it (two
    // notifications). A kind without a maximum keeps the sum. Sums beyond the 32-bit range stop
    // at its ends.
    void Add(std::int32_t num);
    // Stores the difference, then 0 when it is below 0 (two notifications); answers the count.
    std::int32_t Sub(std::int32_t num);

private:
    std::int32_t _num = 0;
};

class TravelCoin : public ItemParent {
public:
    explicit TravelCoin(std::int32_t num) : ItemParent(num) {}
};

class FreeTravelCoin : public TravelCoin {
public:
    explicit FreeTravelCoin(std::int32_t num) : TravelCoin(num) {}
};

class PaidTravelCoin : public TravelCoin {
public:
    explicit PaidTravelCoin(std::int32_t num) : TravelCoin(num) {}
};

class Mile : public ItemParent {
public:
    explicit Mile(std::int32_t num) : ItemParent(num) {}
};

class RecyclePoint : public ItemParent {
public:
    explicit RecyclePoint(std::int32_t num) : ItemParent(num) {}
};

// A counter of the items of one id.
class CategorizeItem : public ItemParent {
public:
    CategorizeItem(std::int32_t num, std::int32_t id) : ItemParent(num), Id(id) {}

    std::int32_t Id;
};

// Tickets of one ticket id (apart from the master record of the same name).
class Ticket : public CategorizeItem {
public:
    Ticket(std::int32_t num, std::int32_t id) : CategorizeItem(num, id) {}
};

class FeatureDecisionItem : public CategorizeItem {
public:
    FeatureDecisionItem(std::int32_t num, std::int32_t id, std::int32_t featureParam)
        : CategorizeItem(num, id), FeatureParam(featureParam) {}

    std::int32_t FeatureParam;

    class FeatureDecisionItemData {
    public:
        static inline std::unordered_map<std::int32_t, std::int32_t> FeatureDecisionItemOpening{{0, 1}};
    };
};

class PrefectureDecisionItem : public CategorizeItem {
public:
    PrefectureDecisionItem(std::int32_t num, std::int32_t id, std::int32_t hot, std::int32_t cold,
                           std::int32_t normal)
        : CategorizeItem(num, id), Hot(hot), Cold(cold), Normal(normal) {}

    std::int32_t Hot;
    std::int32_t Cold;
    std::int32_t Normal;

    class PrefectureDecisionItemData {
    public:
        static inline std::unordered_map<std::int32_t, std::int32_t> PrefectureDecisionItemOpening{{0, 1}};
    };
};

class FurnitureData : public CategorizeItem {
public:
    FurnitureData(std::int32_t num, std::int32_t id, FurnitureType type)
        : CategorizeItem(num, id), Type(type) {}

    FurnitureType Type;
};

class GourmetData : public CategorizeItem {
public:
    GourmetData(std::int32_t num, std::int32_t id) : CategorizeItem(num, id) {}
};

}  // namespace Wamelo
