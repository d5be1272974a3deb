/*
 * Runs the sound manager against recorded audio and saved volumes, then the option stepper that
 * edits those volumes. The manager is reached through static calls, but its sources and clips are
 * fields that must be set before Initialize. Volumes travel from the save data to the audio
 * sources on Initialize and back on each change. The stepper tests build on the same fixture: a
 * row reads the stored volume in its first frame, turns it into a count and lit segments, and
 * afterwards stores a volume for each step.
 */
#include "game/foundation/sound/SoundManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/sound/OptionNumSelect.h"
#include "host/audio/AudioSource.h"
#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"
#include "host/engine/SceneManager.h"
#include "tests/game/support/GameFixture.h"

namespace Wamelo {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;
using SaveId = SaveDataManager::SaveId;
using SE = SoundManager::WameloSE;
using Kind = host::AudioLogEntry::Kind;

// The length matters where a test needs a clip still playing some frames later; elsewhere the
// default of one second does.
host::AudioClipPtr Clip(std::string name, float seconds = 1.0f) {
    return std::make_shared<host::AudioClip>(std::move(name), seconds);
}

// The first scene's manager as its template sets it up: two sources and every clip but the
// ones a test leaves out.
class SoundManagerTest : public testing::GameTest {
protected:
    // Sets the fields directly and leaves Initialize to the caller. With withMusic false, _mainBgm
    // stays null, which is the case Initialize answers with a warning.
    host::Ref<SoundManager> MakeManager(bool withMusic = true) {
        auto object = host::GameObject::Create("SoundManager");
        auto manager = object->AddComponent<SoundManager>();
        auto bgm = host::GameObject::Create("BGM");
        bgm->SetParent(object);
        auto se = host::GameObject::Create("SE");
        se->SetParent(object);
        manager->audioSourceBGM = bgm->AddComponent<host::AudioSource>();
        manager->audioSourceSE = se->AddComponent<host::AudioSource>();
        if (withMusic) manager->_mainBgm = Clip("main", 30);
        manager->_okButtonSe = Clip("ok");
        manager->_plusSe = Clip("plus");
        manager->_minusSe = Clip("minus");
        manager->_select = Clip("select", 0.5f);
        return manager;
    }
    // The task has to be complete on return, as no frame runs in between. A failed ASSERT leaves
    // only this helper, and the calling test goes on.
    static void Initialize(const host::Ref<SoundManager>& manager) {
        auto task = manager->Initialize();
        ASSERT_TRUE(task.IsCompletedSuccessfully());
    }
    std::vector<std::string> Warnings() {
        std::vector<std::string> out;
        for (const auto& e : recorder->Entries())
            if (e.level == Pallex::LogLevel::Warn) out.push_back(e.message);
        return out;
    }
};

TEST_F(SoundManagerTest, AFirstInitializeAppliesAndStoresTheDefaultVolumesAndThePriorities) {
    auto manager = MakeManager();
    EXPECT_FALSE(SaveDataManager::Exists(SaveId::FLOAT_VOLUME_BGM));
    Initialize(manager);
    EXPECT_TRUE(SoundManager::IsInitialized());
    // The fallback of -1 cannot be mistaken for a volume, so 0.8 proves that the value was really
    // stored and not just returned as a default.
    EXPECT_THAT(SaveDataManager::Load<float>(SaveId::FLOAT_VOLUME_BGM, -1), FloatEq(0.8f));
    EXPECT_THAT(SaveDataManager::Load<float>(SaveId::FLOAT_VOLUME_SE, -1), FloatEq(0.8f));
    EXPECT_THAT(SoundManager::AudioSourceBGMVolume(), FloatEq(0.8f));
    EXPECT_THAT(SoundManager::AudioSourceSEVolume(), FloatEq(0.8f));
    EXPECT_EQ(manager->audioSourceSE->priority(), 0);
    EXPECT_EQ(manager->audioSourceBGM->priority(), 250);
    EXPECT_TRUE(manager->audioSourceBGM->loop());
    EXPECT_EQ(manager->audioSourceBGM->clip()->name(), "main");
    // An object outside the active scene is not destroyed with it when another scene loads.
    EXPECT_TRUE(manager->gameObject().GetScene() != &host::SceneManager::ActiveScene())
        << "kept across loads";
    EXPECT_TRUE(Warnings().empty());

    // Stored volumes win over the defaults on the next run; a second call does nothing.
    SoundManager::ChangeSEVolume(0.25f);
    Initialize(manager);
    EXPECT_THAT(SoundManager::AudioSourceSEVolume(), FloatEq(0.25f));
}

TEST_F(SoundManagerTest, WithoutTheMusicClipEveryCallIsIgnoredAndNothingIsStored) {
    auto manager = MakeManager(false);
    // Before Initialize too.
    SoundManager::ChangeBGMVolume(0.3f);
    SoundManager::PlaySe(SE::OK);
    Initialize(manager);
    EXPECT_FALSE(SoundManager::IsInitialized());
    // The error is a warning, and the "Complete" message is logged even so. IsInitialized, not the
    // log, tells whether the manager can be used.
    EXPECT_THAT(Warnings(), ElementsAre(">>>>> SoundManager Initialize Error."));
    EXPECT_THAT(recorder->Messages(), ::testing::Contains(">>>>> SoundManager Initialize Complete."));

    SoundManager::ChangeBGMVolume(0.3f);
    SoundManager::ChangeSEVolume(0.3f);
    SoundManager::PlaySe(SE::OK);
    SoundManager::PlayBgm();
    EXPECT_FALSE(SaveDataManager::Exists(SaveId::FLOAT_VOLUME_BGM));
    EXPECT_FALSE(SaveDataManager::Exists(SaveId::FLOAT_VOLUME_SE));
    // The failed Initialize still put the default of 0.8 on the source; the 0.3 asked for
    // afterwards was dropped.
    EXPECT_THAT(SoundManager::AudioSourceBGMVolume(), FloatEq(0.8f)) << "loaded but not changed";
    EXPECT_TRUE(host::AudioLog::Entries().empty());

    // A later Initialize with the clip set runs everything again.
    manager->_mainBgm = Clip("main");
    Initialize(manager);
    EXPECT_TRUE(SoundManager::IsInitialized());
}

TEST_F(SoundManagerTest, CuesOverlapMusicDoesNotRestartAndStopsStopOnlyWhatPlays) {
    auto manager = MakeManager();
    Initialize(manager);
    SoundManager::ChangeSEVolume(0.5f);
    SoundManager::PlaySe(SE::Select);
    // One frame is far shorter than the clip's half second, so the second cue starts while the
    // first is still sounding.
    host::Engine::Instance().RunFrame();
    SoundManager::PlaySe(SE::Select);
    const auto& log = host::AudioLog::Entries();
    ASSERT_EQ(log.size(), 2u);
    for (const auto& e : log) {
        EXPECT_EQ(e.kind, Kind::OneShot);
        EXPECT_EQ(e.clip, "select");
        EXPECT_EQ(e.source, "SE");
    }
    EXPECT_TRUE(manager->audioSourceSE->isPlaying());

    SoundManager::PlayBgm();
    host::Engine::Instance().Run(3);
    // No frame runs between this reading and the one after the second PlayBgm, so the times can be
    // compared exactly. A restart would have set the time back to the beginning.
    const double startedAt = manager->audioSourceBGM->time();
    SoundManager::PlayBgm();
    EXPECT_EQ(manager->audioSourceBGM->time(), startedAt) << "not restarted";
    // "main" appears once although PlayBgm was called twice.
    EXPECT_EQ(host::AudioLog::PlayedClips(), (std::vector<std::string>{"select", "select", "main"}));

    SoundManager::StopAllSe();
    EXPECT_FALSE(manager->audioSourceSE->isPlaying());
    SoundManager::StopBgm();
    EXPECT_FALSE(manager->audioSourceBGM->isPlaying());
    const auto stops =
        std::count_if(log.begin(), log.end(), [](const auto& e) { return e.kind == Kind::Stop; });
    // Both sources are silent by now, so this second pair of stops is expected to add no Stop
    // entry.
    SoundManager::StopBgm();
    SoundManager::StopAllSe();
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const auto& e) { return e.kind == Kind::Stop; }),
              stops);
}

TEST_F(SoundManagerTest, ACueWithoutAClipIsReportedByName) {
    auto manager = MakeManager();
    Initialize(manager);
    // 26 is cast straight to the enum and has no clip. The warning expected for it ends at the
    // colon.
    SoundManager::PlaySe(static_cast<SE>(26));
    EXPECT_THAT(Warnings(), ElementsAre("PlaySe Not found:"));
    EXPECT_EQ(SoundManager::CueName(SE::Login5), "Login5");
    EXPECT_EQ(SoundManager::CueName(SE::CheckBoxOff), "CheckBoxOff");
    EXPECT_TRUE(manager->LoadResource());
}

// A settings row: a count stepper and its volume stepper with five segments.
class OptionNumSelectTest : public SoundManagerTest {
protected:
    // Both components sit on the same object; the option stepper drives its segments from the
    // number stepper's count.
    struct Row {
        host::Ref<NumSelect> stepper;
        host::Ref<OptionNumSelect> option;
    };
    // The range has to be in place before the first frame, when the option turns the stored volume
    // into a count: 0.8 in a range of 0 to 5 becomes 4. Callers therefore run a frame after this
    // and only then check anything.
    Row MakeRow(bool isBgm, int min, int max) {
        auto object = host::GameObject::Create("Volume");
        Row row;
        // The option stepper is added first: the start order, not the order of adding, decides.
        row.option = object->AddComponent<OptionNumSelect>();
        row.stepper = object->AddComponent<NumSelect>();
        row.stepper->SetMinCount(min);
        row.stepper->SetMaxCount(max);
        row.option->_numSelect = row.stepper;
        row.option->_isBGM = isBgm;
        // The three lists run in parallel, one entry per segment. There are five segments whatever
        // the range is.
        for (int i = 0; i < 5; ++i) {
            auto segment = host::GameObject::Create("Segment" + std::to_string(i));
            segment->SetParent(object);
            row.option->_images.push_back(segment->AddComponent<host::Image>());
            row.option->_disableImages.push_back(off_);
            row.option->_activeImages.push_back(on_);
        }
        return row;
    }
    // Compares sprites by identity: on_ and off_ are both made from a 1×1 texture and differ only
    // in being separate objects.
    int Lit(const Row& row) const {
        int lit = 0;
        for (const auto& image : row.option->_images) lit += image->sprite() == on_ ? 1 : 0;
        return lit;
    }
    host::SpritePtr on_ = host::Sprite::FromTexture(std::make_shared<host::Texture2D>(1, 1));
    host::SpritePtr off_ = host::Sprite::FromTexture(std::make_shared<host::Texture2D>(1, 1));
};

TEST_F(OptionNumSelectTest, TheStoredVolumeLightsItsSegmentsAndEachStepStoresItsVolume) {
    // The manager must be initialized before the row's first frame, since that stores the 0.8 the
    // row then reads.
    Initialize(MakeManager());
    auto bgm = MakeRow(true, 0, 5);
    host::Engine::Instance().RunFrame();
    EXPECT_EQ(bgm.stepper->Count(), 4);
    EXPECT_EQ(Lit(bgm), 4);
    EXPECT_THAT(SaveDataManager::Load<float>(SaveId::FLOAT_VOLUME_BGM, -1), FloatEq(0.8f));

    // Four clicks take the count from 4 to 0, and each plays its cue. The list of exactly four
    // "minus" entries below also shows that setting the first count from the stored volume made no
    // sound.
    for (int i = 0; i < 4; ++i) bgm.stepper->OnClickSubButton();
    EXPECT_EQ(Lit(bgm), 0);
    EXPECT_THAT(SaveDataManager::Load<float>(SaveId::FLOAT_VOLUME_BGM, -1), FloatEq(0.0f));
    EXPECT_THAT(SoundManager::AudioSourceBGMVolume(), FloatEq(0.0f));
    EXPECT_THAT(SaveDataManager::Load<float>(SaveId::FLOAT_VOLUME_SE, -1), FloatEq(0.8f))
        << "the other volume stays";
    EXPECT_EQ(host::AudioLog::PlayedClips(), (std::vector<std::string>(4, "minus")));
}

TEST_F(OptionNumSelectTest, TenStepsAtSevenTenthsLightSevenAndARangeOfOneCountMutes) {
    Initialize(MakeManager());
    // Set before the row starts, so the row picks it up: 0.7 of ten steps is count 7, and that
    // count maps back to the same 0.7.
    SoundManager::ChangeSEVolume(0.7f);
    auto se = MakeRow(false, 0, 10);
    // With minimum and maximum both 3 the range has no width to take a fraction of. The volume
    // expected is 0, so the stored 0.8 is replaced as soon as the row starts.
    auto flat = MakeRow(true, 3, 3);
    host::Engine::Instance().RunFrame();
    EXPECT_EQ(se.stepper->Count(), 7);
    EXPECT_THAT(SoundManager::AudioSourceSEVolume(), FloatEq(0.7f));
    EXPECT_EQ(flat.stepper->Count(), 3);
    EXPECT_THAT(SaveDataManager::Load<float>(SaveId::FLOAT_VOLUME_BGM, -1), FloatEq(0.0f));
    // Setting the count it already has must not bring the volume back.
    flat.stepper->SetCount(3);
    EXPECT_THAT(SoundManager::AudioSourceBGMVolume(), FloatEq(0.0f));
}

}  // namespace
}  // namespace Wamelo
