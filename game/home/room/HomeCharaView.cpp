/*
 * Shows a character as two pictures that alternate on an image. A view moves from Unknown to
 * Initialized in Start, to Loading in LoadFrames and to View in BeginView; loads asked for earlier
 * wait until Start has run. Each load takes a new serial number, and one that finds the number
 * changed after a wait gives its picture back and stops, so the latest request wins. The derived
 * views choose the animation and turn its number into asset addresses.
 */
#include "game/home/room/HomeCharaView.h"

#include <cmath>
#include <exception>

#include "game/foundation/assets/AssetAddressHelper.h"
#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "host/core/Errors.h"
#include "host/engine/Log.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

namespace {

// Keeps the low 32 bits, so a sum past the range wraps round: 2147483648 becomes -2147483648.
std::int32_t Wrap(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

std::int32_t VisitorRows() { return static_cast<std::int32_t>(WameloMasterData::CharacterFood()->size()); }

}  // namespace

bool HomeCharaView::Active() const {
    const host::Image* image = characterImage.Get();
    return image && image->Enabled();
}

void HomeCharaView::ShowImage(bool shown) {
    if (host::Image* image = characterImage.Get()) image->SetEnabled(shown);
}

void HomeCharaView::Start() {
    timer = 0;
    last_no = -1;
    status = Status::Initialized;
    ShowImage(false);
}

// Gives the picture, 0 or 1, due at a time. With a frame time of 1, a timer of 1.5 gives 1 and a
// timer of 2.5 gives 0, being 0.5 into the second cycle. A frame time that is not above zero holds
// picture 0.
std::int32_t HomeCharaView::FrameAt(float timer, float frameTime) {
    if (!(frameTime > 0)) return 0;
    // Within the first cycle (as the views keep their timers) no division is needed.
    if (timer >= 0 && timer < 2 * frameTime) return timer >= frameTime ? 1 : 0;
    const double within = std::fmod(static_cast<double>(timer), 2.0 * frameTime);
    return static_cast<std::int32_t>(std::floor(within / frameTime)) % 2;
}

// Sets the picture for time t and records the span in which it stays right. With a frame time of
// 0.5 and t at 1.7, the timer becomes 0.7, the picture is 1 and the span runs from 0.5 to 1.0.
void HomeCharaView::ChangeFrame(float t) {
    const float frameTime = viewFrameTime_;
    const float cycle = 2 * frameTime;
    float within = t;
    // Kept within one cycle of both frames: the frame called for is the same, and a long stay
    // does not wear the timer's precision away.
    if (within >= cycle) within = static_cast<float>(std::fmod(static_cast<double>(within), 2.0 * frameTime));
    const std::int32_t frame = FrameAt(within, frameTime);
    timer = within;
    if (frameTime > 0 && within >= 0 && within < cycle) {
        shownFrom_ = static_cast<float>(frame) * frameTime;
        shownUntil_ = shownFrom_ + frameTime;
    } else {
        shownFrom_ = shownUntil_ = 0;  // no span: every frame decides again
    }
    // The image is left alone while the same picture is due; last_no at -1 forces it to be set.
    if (frame == last_no) return;
    last_no = frame;
    if (host::Image* image = characterImage.Get())
        image->SetSprite(CharaSprite[static_cast<std::size_t>(frame)]);
}

void HomeCharaView::ReleaseSprites(bool flg) {
    status = Status::Unknown;
    ++loadSerial_;  // a load under way gives its picture back instead of showing it
    ShowImage(false);
    // The image lets go of the picture before it is released below. Destruction passes false and
    // skips this step.
    if (host::Image* image = characterImage.Get(); image && flg) image->SetSprite(nullptr);
    for (auto& sprite : CharaSprite) {
        if (sprite) ResourceLoader::ReleaseSprite(sprite);
        sprite = nullptr;
    }
    last_no = -1;
}

// Makes a running load stale without releasing anything: frames already stored stay until the next
// load or ReleaseSprites.
void HomeCharaView::StopLoading() {
    ++loadSerial_;
    if (status == Status::Loading) status = Status::Initialized;
}

void HomeCharaView::OnDestroy() { ReleaseSprites(false); }

// Returns false when the view has gone, a newer request took over or the wait was cancelled. A
// frame that fails to load does not count as failure: its entry stays empty and the result is
// still true.
host::Task<bool> HomeCharaView::LoadFrames(std::int32_t animation_no) {
    const host::Ref<HomeCharaView> self(this);
    const std::uint64_t serial = ++loadSerial_;
    try {
        auto started =
            host::WaitUntilAsync([self] { return !self || self->status > Status::Unknown; }, DestroyToken());
        co_await started;
        if (!self || serial != loadSerial_) co_return false;
        status = Status::Loading;
        ShowImage(false);
        if (host::Image* image = characterImage.Get()) image->SetSprite(nullptr);
        for (int i = 0; i < NUM_SPRITE; ++i) {
            auto& slot = CharaSprite[static_cast<std::size_t>(i)];
            if (slot) ResourceLoader::ReleaseSprite(slot);
            slot = nullptr;
            host::SpritePtr sprite;
            try {
                auto load = ResourceLoader::LoadSprite(FrameAddress(animation_no, i),
                                                       ResourceLoader::Section::Scene_Home, DestroyToken());
                sprite = co_await load;
            } catch (const host::OperationCanceledException&) {
                // Passed on to the outer handler, so that cancellation ends the whole load instead
                // of counting as one missing frame.
                throw;
            } catch (const std::exception& e) {
                // The frame stays empty.
                host::Log::Warning(std::string("HomeCharaView: frame not loaded: ") + e.what());
            }
            // The view is tested first, because the serial number and the slot reference both
            // belong to it and may be read only while it exists.
            if (!self || serial != loadSerial_) {
                if (sprite) ResourceLoader::ReleaseSprite(sprite);
                co_return false;
            }
            slot = std::move(sprite);
        }
    } catch (const host::OperationCanceledException&) {
        co_return false;
    }
    co_return true;
}

void HomeCharaView::BeginView() {
    // The frame time of the animation now shown, read once here instead of every frame.
    viewFrameTime_ = FrameTime();
    shownFrom_ = 0;
    shownUntil_ = viewFrameTime_ > 0 ? viewFrameTime_ : 0;
    last_no = 0;
    if (host::Image* image = characterImage.Get()) image->SetSprite(CharaSprite[0]);
    timer = 0;
    ShowImage(true);
    status = Status::View;
}

void HomeSmallCharaView::Start() {
    HomeCharaView::Start();
    last_animation = -1;
}

void HomeSmallCharaView::ReleaseSprites(bool flg) {
    HomeCharaView::ReleaseSprites(flg);
    last_animation = -1;
}

host::Task<void> HomeSmallCharaView::InitView(std::int32_t animation_no) {
    const host::Ref<HomeSmallCharaView> self(this);
    try {
        auto started =
            host::WaitUntilAsync([self] { return !self || self->status > Status::Unknown; }, DestroyToken());
        co_await started;
    } catch (const host::OperationCanceledException&) {
        co_return;
    }
    // Asking again for the animation on show or the one being loaded is ignored; a restart would
    // release the pictures and blank the image.
    if (!self || last_animation == animation_no) co_return;
    if (animation_no > 0 && status == Status::Loading && loading_animation_ == animation_no) co_return;
    if (animation_no <= 0) {
        loading_animation_ = -1;
        ReleaseSprites(true);
        timer = 0;
        // ReleaseSprites left the status at Unknown, and the next InitView would wait on that,
        // since Start does not run again.
        status = Status::Initialized;
        co_return;
    }
    loading_animation_ = animation_no;
    auto loading = LoadFrames(animation_no);
    const bool loaded = co_await loading;
    // A load that was overtaken leaves loading_animation_ as it is, because the value now belongs
    // to the newer request.
    if (!loaded || !self) co_return;
    loading_animation_ = -1;
    last_animation = animation_no;
    BeginView();
}

void HomeSmallCharaView::StartAnimation(std::int32_t animation_no) {
    // The animation shown already: nothing to start (the visitor is asked every refresh).
    if (status == Status::View && last_animation == animation_no) return;
    host::Forget(InitView(animation_no));
}

// Numbers below 20000 are used directly: animation 3 gives 10003 and 10004 for its two frames.
// From 20000 on, the excess is folded into the visitor rows and doubled, as each row takes two
// numbers: 20007 with 5 rows gives 7 % 5 = 2, then 4, so 10004 and 10005. With no rows the
// remainder is skipped, which avoids a division by zero.
std::int32_t HomeAnimalCharaView::FrameNumber(std::int32_t animation_no, int i, std::int32_t visitorRows) {
    std::int64_t n = animation_no;
    if (animation_no >= 20000) {
        const std::int64_t over = static_cast<std::int64_t>(animation_no) - 20000;
        n = (visitorRows == 0 ? over : over % visitorRows) * 2;
    }
    return Wrap(n + 10000 + i);
}

std::string HomeAnimalCharaView::FrameAddress(std::int32_t animation_no, int i) const {
    return AssetAddressHelper::GetAnimalAddress(FrameNumber(animation_no, i, VisitorRows()));
}

// The excess over 21000 is folded but not doubled, because the frame index goes to the address
// separately: 21007 with 5 rows gives 10002 for both frames.
std::int32_t HomeGourmetCharaView::BaseNumber(std::int32_t animation_no, std::int32_t visitorRows) {
    std::int64_t n = animation_no;
    if (animation_no >= 21000) {
        const std::int64_t over = static_cast<std::int64_t>(animation_no) - 21000;
        n = visitorRows == 0 ? over : over % visitorRows;
    }
    return Wrap(n + 10000);
}

std::string HomeGourmetCharaView::FrameAddress(std::int32_t animation_no, int i) const {
    return AssetAddressHelper::GetGourmetCharaAddress(BaseNumber(animation_no, VisitorRows()), i);
}

}  // namespace Wamelo
