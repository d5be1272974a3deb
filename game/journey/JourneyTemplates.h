// The templates of the journey folder: packing and sending away, the result, the tutorial's
// pages and parts, photos, the album and the collection. The program registers them at start.
#pragma once

namespace Wamelo {

void RegisterJourneyTemplates();

}  // namespace Wamelo
