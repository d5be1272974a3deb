// Where the collection detail stands: every row's destinations of the list it was opened
// from, the position it opens at, and the walk through them that wraps from the last
// destination of the last row to the first of the first and back. Immutable.
#pragma once

#include <memory>
#include <utility>

#include "game/journey/collection/SouvenirListView.h"
#include "host/engine/Ref.h"

namespace Wamelo {

class SouvenirListSubscene;

class TravelCollectionDetailDialogData {
public:
    static std::shared_ptr<const TravelCollectionDetailDialogData> Create(
        host::Ref<Wamelo::SouvenirListSubscene> souvenirListSubscene,
        ZellDestinationsByArea zellDestinationsByArea, int initialZellAreaIndex,
        int initialZellDestinationIndex);

    // The list to rebuild when the dialog closes.
    host::Ref<Wamelo::SouvenirListSubscene> SouvenirListSubscene;
    int InitialZellAreaIndex = 0;
    int InitialZellDestinationIndex = 0;

    // The destination at the position; null for a position outside the rows.
    std::shared_ptr<const OpenApi::Model::ZellDestination> GetZellDestination(int zellAreaIndex,
                                                                              int zellDestinationIndex) const;
    // The next and previous positions (area, destination). Rows without destinations are
    // passed over; with no destination at all the position stays.
    std::pair<int, int> GetNextIndex(int zellAreaIndex, int zellDestinationIndex) const;
    std::pair<int, int> GetPrevIndex(int zellAreaIndex, int zellDestinationIndex) const;

    const ZellDestinationsByArea& ZellDestinationsByAreaList() const { return _zellDestinationsByArea; }

private:
    int AreaCount() const;
    int DestinationCount(int zellAreaIndex) const;

    ZellDestinationsByArea _zellDestinationsByArea;
};

}  // namespace Wamelo
