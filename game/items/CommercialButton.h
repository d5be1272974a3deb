// The footer's TV icon; it animates itself while an advertisement channel is open.
#pragma once

#include "host/engine/Component.h"

namespace Wamelo {

class CommercialButton : public host::Component {};

}  // namespace Wamelo
