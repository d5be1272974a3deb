// The store's in-app review prompt as a routine on the main thread: request a review flow,
// then launch it; errors are logged with the service's error name.
#pragma once

#include "host/engine/Routine.h"

namespace Pallex::AndroidPlatform {

host::Routine RequestReview();

}  // namespace Pallex::AndroidPlatform
