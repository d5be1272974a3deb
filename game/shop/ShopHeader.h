// The currency header inside the shop dialog: the player's miles, recycle points and travel
// coins. The purchase flows refresh it from their server answer's data diff; the labels are
// held as references, so an update after the shop dialog has gone touches nothing.
#pragma once

#include "host/engine/Component.h"
#include "host/engine/Ref.h"
#include "host/ui/Graphic.h"

namespace Wamelo {

class ShopHeader : public host::Component {
public:
    // Set in the template.
    host::Ref<host::Text> _mile;
    host::Ref<host::Text> _recyclePoint;
    host::Ref<host::Text> _travelCoin;

    void Start() override;

    // Shows the miles and recycle points of the last diff's updated player row and the travel
    // coins of its updated coin row; values the diff does not carry keep their text. Nothing
    // before any shop header has started.
    static void UpdateMainHeader();

    static const host::Ref<host::Text>& MileInstance() { return _mileInstance; }
    static const host::Ref<host::Text>& RecyclePointInstance() { return _recyclePointInstance; }
    static const host::Ref<host::Text>& TravelCoinInstance() { return _travelCoinInstance; }
    static bool IsInit() { return _isInit; }
    static void ResetForTests();

private:
    static inline host::Ref<host::Text> _mileInstance;
    static inline host::Ref<host::Text> _recyclePointInstance;
    static inline host::Ref<host::Text> _travelCoinInstance;
    static inline bool _isInit = false;
};

}  // namespace Wamelo
