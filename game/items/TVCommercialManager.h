// The TV's badge counter: how many ad views the home's TV invites right now. Two points at the
// start of a day, one less for each view counted, and one back every ten seconds while fewer
// than two are shown, as long as views and points together stay within eight. The count lives
// on the device alone (the server decides what a view gives) and drives only the badge, which
// it writes to BGTVManager::newsCount. Static, main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "game/api/model/records/Record.h"

namespace Wamelo {

class TVCommercialManager {
public:
    // Views plus badge points per day; the regain stops once they exceed seven.
    static constexpr std::int32_t COMMERCIAL_MAX_COUNT = 8;
    // The badge's full value.
    static constexpr std::int32_t COMMERCIAL_MAX_VIEW_STOCK = 2;
    // Seconds per regained point.
    static constexpr double COMMERCIAL_UPDATE_TIME = 10.0;

    // The saved record, kept under CLS_COMMERCIAL_DATA.
    class CommercialData {
        // clang-format off
        WAMELO_RECORD_BODY(CommercialData, "CommercialData", Standard,
            (StartTime, "StartTime", ::Wamelo::Records::DateTime, AlwaysWritten),
            (CountDay, "CountDay", ::Wamelo::Records::Int, AlwaysWritten),
            (CommercialViewCount, "CommercialViewCount", ::Wamelo::Records::Int, AlwaysWritten),
            (CommercialCountStock, "CommercialCountStock", ::Wamelo::Records::Int, AlwaysWritten),
            (RevisionCMCountTime, "RevisionCMCountTime", float, AlwaysWritten))
        // clang-format on

    public:
        // A day's first record: started now, today's day of the month, no views, a full stock.
        static CommercialData New();
        // Copies the saved record into this one and answers whether there was one. Without one
        // (or with one that cannot be read, which is logged) a new record is saved and copied.
        bool Load();
        // Saves this record, its start moved to now first when asked.
        void Save(bool update_starttime);
    };

    static inline std::shared_ptr<CommercialData> commercialData;

    // On each entry to the home: the saved record loaded (or a new day started) and the badge
    // rebuilt from it, with the points the time since its start has earned.
    static void Initialized();
    // Every frame while the home's TV is there.
    static void CMUpdate();
    // One regain step, when its time has come.
    static void UpNewCount();
    // One ad view (by ad or by ticket).
    static void CMViewCount();
    // The views of the record in memory; COMMERCIAL_MAX_COUNT before there is one.
    static std::int32_t CommercialViewCount();

    // The device's local day of the month of a moment.
    static int DayOfMonth(const Records::DateTime& moment);
    // Now on the device's clock, as a local date and time to the millisecond.
    static Records::DateTime LocalNow();
    // Seconds from `from` to `to`, with their fractions.
    static double SecondsBetween(const Records::DateTime& from, const Records::DateTime& to);

    static void ResetForTests();
};

}  // namespace Wamelo
