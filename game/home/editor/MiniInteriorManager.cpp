#include "game/home/editor/MiniInteriorManager.h"

namespace Wamelo {

std::vector<host::Ref<MiniInteriorController>> MiniInteriorManager::miniInteriorList;

}  // namespace Wamelo
