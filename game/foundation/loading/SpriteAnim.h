// The animated "Loading" word with a growing row of dots and a cycling picture.
#pragma once

#include <string>
#include <vector>

#include "host/engine/Component.h"
#include "host/graphics/Sprite.h"
#include "host/ui/Graphic.h"

namespace Wamelo {

class SpriteAnim : public host::Component {
public:
    static inline const std::string LoadingWord = "Loading";

    // On: from the first picture and no dots, one step every _repeatTime seconds, the first
    // after _repeatTime. Off: the steps stop. Each call with true starts one more repetition.
    void SwitchAnim(bool active);

    // Set in the template.
    std::vector<host::SpritePtr> _anims;
    host::Ref<host::Image> _image;
    float _repeatTime = 0.5f;
    host::Ref<host::Text> _text;

    int Index() const { return _index; }
    int PeriodCount() const { return _periodCount; }

private:
    void Step();

    int _index = 0;
    int _periodCount = 0;
};

}  // namespace Wamelo
