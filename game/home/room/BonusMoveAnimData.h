// Where the reward icons of the home fly: the header they rise into and the mile counter
// they end on, as the base scene sets them.
#pragma once

#include "host/engine/Ref.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

class BonusMoveAnimData {
public:
    BonusMoveAnimData() = delete;

    static const host::Ref<host::RectTransform>& HeaderParent() { return headerParent_; }
    static const host::Ref<host::RectTransform>& MileTarget() { return mileTarget_; }
    static void SetHeaderParent(host::Ref<host::RectTransform> parent) { headerParent_ = std::move(parent); }
    static void SetMileTarget(host::Ref<host::RectTransform> target) { mileTarget_ = std::move(target); }

private:
    static inline host::Ref<host::RectTransform> headerParent_;
    static inline host::Ref<host::RectTransform> mileTarget_;
};

}  // namespace Wamelo
