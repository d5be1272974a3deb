// The main pair and the ghost of the home room. Their animation, place and ghost are drawn
// once per stay and kept in the save store until a journey's result is taken.
#pragma once

namespace Wamelo {

class HomeTobimoMofuriController {
public:
    // Forgets the pair's animation and place and the ghost, so that the next stay draws anew.
    static void TravelReturn();
};

}  // namespace Wamelo
