// When to ask the player for a store review, and the store's in-app review flow: at most
// once every 120 days, only after the third journey and from the second day after the
// first-run tutorial. A result with rewards decides; the base scene asks late in a frame
// without dialogs. One instance for the run, made on first use. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/foundation/components/SingletonComponent.h"

namespace Pallex {
class ILogger;
}

namespace Wamelo {

// A local calendar day.
struct CalendarDate {
    int Year = 1;
    int Month = 1;
    int Day = 1;
    bool operator==(const CalendarDate&) const = default;
};

class StoreReviewManager : public SingletonComponent<StoreReviewManager> {
public:
    static constexpr int REVIEW_LIMIT_DAYS = 120;

    using Date = CalendarDate;

    // A review request is due.
    bool ReviewActive = false;

    StoreReviewManager() { SetIsDestroyOnLoad(false); }

    // Reads the tutorial's and the last review's dates once.
    void OnWake() override;

    // Decides from the last server diff's journey count and the two dates.
    void SetReviewActive();
    // Stamps today, clears the request and starts the store's review flow; nothing unless due.
    void RequestStoreReview();

    bool IsTwoDays() const { return _isTwoDays; }
    static const Date& ReviewDate() { return _reviewDate; }

    // "yyyy/MM/dd"; the smallest date for a missing or unreadable text.
    static Date ParseDate(const std::optional<std::string>& text);
    static std::string FormatDate(const Date& date);
    static Date Today();
    // Whole days from `from` to now.
    static std::int64_t DaysSince(const Date& from);

    static void ResetForTests() { _reviewDate = Date{}; }

private:
    static inline Date _reviewDate{};
    Pallex::ILogger* _logger = nullptr;
    bool _isTwoDays = false;
};

}  // namespace Wamelo
