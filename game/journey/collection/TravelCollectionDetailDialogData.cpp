/*
 * Holds the rows of destinations that a detail dialog pages through and works out each step from a
 * position passed in, so no cursor is kept here. Create fills the object once and hands it out as
 * const. The counting helpers turn a missing list or a row out of range into zero, and the lookup
 * and both walks rest on them for their bounds checks.
 */
#include "game/journey/collection/TravelCollectionDetailDialogData.h"

#include <utility>

namespace Wamelo {

std::shared_ptr<const TravelCollectionDetailDialogData> TravelCollectionDetailDialogData::Create(
    host::Ref<Wamelo::SouvenirListSubscene> souvenirListSubscene,
    ZellDestinationsByArea zellDestinationsByArea, int initialZellAreaIndex,
    int initialZellDestinationIndex) {
    auto data = std::make_shared<TravelCollectionDetailDialogData>();
    data->SouvenirListSubscene = std::move(souvenirListSubscene);
    data->_zellDestinationsByArea = std::move(zellDestinationsByArea);
    data->InitialZellAreaIndex = initialZellAreaIndex;
    data->InitialZellDestinationIndex = initialZellDestinationIndex;
    return data;
}

int TravelCollectionDetailDialogData::AreaCount() const {
    return _zellDestinationsByArea ? static_cast<int>(_zellDestinationsByArea->size()) : 0;
}

int TravelCollectionDetailDialogData::DestinationCount(int zellAreaIndex) const {
    if (zellAreaIndex < 0 || zellAreaIndex >= AreaCount()) return 0;
    return static_cast<int>((*_zellDestinationsByArea)[static_cast<std::size_t>(zellAreaIndex)].size());
}

std::shared_ptr<const OpenApi::Model::ZellDestination> TravelCollectionDetailDialogData::GetZellDestination(
    int zellAreaIndex, int zellDestinationIndex) const {
    // A row out of range counts zero destinations, so this one test guards both subscripts below.
    if (zellDestinationIndex < 0 || zellDestinationIndex >= DestinationCount(zellAreaIndex)) return nullptr;
    return (*_zellDestinationsByArea)[static_cast<std::size_t>(zellAreaIndex)]
                                     [static_cast<std::size_t>(zellDestinationIndex)];
}

std::pair<int, int> TravelCollectionDetailDialogData::GetNextIndex(int zellAreaIndex,
                                                                   int zellDestinationIndex) const {
    const int areas = AreaCount();
    if (zellDestinationIndex + 1 < DestinationCount(zellAreaIndex))
        return {zellAreaIndex, zellDestinationIndex + 1};
    // On to the first destination of the next row that has one.
    for (int step = 1; step <= areas; ++step) {
        // With 3 rows, one step on from row 2 gives (3 % 3 + 3) % 3 = 0. The last step lands on
        // the starting row again, so a lone filled row wraps to its own first destination.
        const int area = ((zellAreaIndex + step) % areas + areas) % areas;
        if (DestinationCount(area) > 0) return {area, 0};
    }
    return {zellAreaIndex, zellDestinationIndex};
}

std::pair<int, int> TravelCollectionDetailDialogData::GetPrevIndex(int zellAreaIndex,
                                                                   int zellDestinationIndex) const {
    const int areas = AreaCount();
    if (zellDestinationIndex - 1 >= 0 && zellDestinationIndex - 1 < DestinationCount(zellAreaIndex))
        return {zellAreaIndex, zellDestinationIndex - 1};
    // Back to the last destination of the previous row that has one.
    for (int step = 1; step <= areas; ++step) {
        // The added row count keeps the index from going negative: with 3 rows, one step back from
        // row 0 gives -1 % 3 = -1, then (-1 + 3) % 3 = 2.
        const int area = ((zellAreaIndex - step) % areas + areas) % areas;
        if (DestinationCount(area) > 0) return {area, DestinationCount(area) - 1};
    }
    return {zellAreaIndex, zellDestinationIndex};
}

}  // namespace Wamelo
