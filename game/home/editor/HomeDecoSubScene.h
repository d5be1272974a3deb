// The home's decoration screen, a sub-scene of the base scene.
#pragma once

#include "host/engine/Component.h"

namespace Wamelo {

class HomeDecoSubScene : public host::Component {};

}  // namespace Wamelo
