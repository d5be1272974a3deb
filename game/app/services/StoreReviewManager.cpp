/*
 * Decides whether a store review may be requested and starts the store's flow. Waking loads the
 * two saved dates, a later decision combines them with the journey count of the last server diff
 * into ReviewActive, and the request consumes that flag. Dates are compared as day numbers, so the
 * time of day plays no part.
 */
#include "game/app/services/StoreReviewManager.h"

#include <cstdio>

#include "framework/core/Logger.h"
#include "framework/platform/StoreReviewRoutine.h"
#include "game/app/services/TimeManager.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/session/APIServer.h"

namespace Wamelo {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t DayNumber(const StoreReviewManager::Date& d) {
    // Years are counted from March, so a leap day falls at the end of its year and needs no
    // special case below.
    const std::int64_t y = d.Month <= 2 ? d.Year - 1 : d.Year;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (d.Month + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5 + d.Day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 2024/03/01 era is 5, yoe 24 and doy 0, so doe is 8766 and the result 730485 + 8766 -
    // 719468 = 19783.
    return era * 146097 + doe - 719468;
}

bool ValidDate(int y, int m, int d) {
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (d > kDays[m - 1]) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // kDays allows 29 days in February for any year; this line rejects the 29th outside leap
    // years, so 1900/02/29 fails and 2000/02/29 passes.
    return !(m == 2 && d == 29 && !leap);
}

// The last journey result's count of journeys; 0 when its diff updated no journey.
std::int32_t JourneysOfLastDiff() {
    const auto& diff = APIServer::UserDataDiff();
    if (!diff || !diff->Updated()) return 0;
    const auto& zell = diff->Updated()->UserZell();
    if (!zell || zell->empty() || !zell->front()) return 0;
    return zell->front()->ZellCount();
}

}  // namespace

StoreReviewManager::Date StoreReviewManager::ParseDate(const std::optional<std::string>& text) {
    if (!text) return Date{};
    int y = 0, m = 0, d = 0;
    char tail = 0;
    // The trailing %c must stay unmatched: a result of 4 means extra text after the day. Shorter
    // fields such as "2024/3/5" are accepted.
    if (std::sscanf(text->c_str(), "%4d/%2d/%2d%c", &y, &m, &d, &tail) != 3 || !ValidDate(y, m, d))
        return Date{};
    return Date{y, m, d};
}

std::string StoreReviewManager::FormatDate(const Date& date) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d/%02d/%02d", date.Year, date.Month, date.Day);
    return buffer;
}

StoreReviewManager::Date StoreReviewManager::Today() {
    const auto now = TimeManager::UnixTimeToLocalTime(TimeManager::GetUnixTimeNow());
    return Date{now.Year, now.Month, now.Day};
}

std::int64_t StoreReviewManager::DaysSince(const Date& from) { return DayNumber(Today()) - DayNumber(from); }

void StoreReviewManager::OnWake() {
    SingletonComponent<StoreReviewManager>::OnWake();
    _logger = &Pallex::Logger::Get<StoreReviewManager>();
    // Evaluated only here and kept for the run. A tutorial on the 1st gives false on the 2nd and
    // true on the 3rd.
    _isTwoDays =
        DaysSince(ParseDate(SaveDataManager::LoadString(SaveDataManager::SaveId::STR_TUTORIAL_DATE))) > 1;
    const auto saved = SaveDataManager::LoadString(SaveDataManager::SaveId::STR_REVIEW_DATE);
    _reviewDate = ParseDate(saved);
    _logger->Debug("Review Date:" + FormatDate(_reviewDate) + "----" + saved.value_or(FormatDate(Date{})));
}

void StoreReviewManager::SetReviewActive() {
    const std::int32_t journeys = JourneysOfLastDiff();
    const bool enoughJourneys = journeys > 2;
    _logger->Debug(std::string("Days : ") + (enoughJourneys ? "True" : "False") +
                   " Travel Count:" + std::to_string(journeys));
    // Without a saved review _reviewDate is 1/1/1, hundreds of thousands of days back, so the
    // first request passes the 120-day limit.
    if (DaysSince(_reviewDate) >= REVIEW_LIMIT_DAYS && enoughJourneys && _isTwoDays) {
        ReviewActive = true;
    } else {
        // Logged whichever of the three conditions failed, not just for the day limit.
        _logger->Debug("Store Review Limit Day is not over. review date=" + FormatDate(_reviewDate));
        ReviewActive = false;
    }
}

void StoreReviewManager::RequestStoreReview() {
    if (!ReviewActive) return;
    // The date is stamped and saved before the flow starts, so an attempt counts towards the limit
    // whatever its outcome.
    _reviewDate = Today();
    SaveDataManager::SaveString(SaveDataManager::SaveId::STR_REVIEW_DATE, FormatDate(_reviewDate));
    ReviewActive = false;
    StartRoutine(Pallex::AndroidPlatform::RequestReview());
}

}  // namespace Wamelo
