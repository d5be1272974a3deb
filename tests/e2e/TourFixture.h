// The tour of the screens a player meets, in each interface language, against the local game
// server: each screen is read as a player would. No label reads a placeholder or a raw id, no
// label is in another language's script, a label the screen fills is not left empty, every
// button a player could tap and every mark shown on one lies on the screen, and a list longer
// than its view scrolls to its last entry. Pictures of each screen are written when
// WAMELO_TOUR_SNAPS names a directory.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "devserver/Controls.h"
#include "devserver/Store.h"
#include "framework/billing/BillingService.h"
#include "game/app/scenes/BaseScene.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/language/Configure.h"
#include "game/foundation/language/LocalizationText.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/home/room/AnnounceDialog.h"
#include "game/items/LoginBonusDialog.h"
#include "game/journey/travel/TutorialManager.h"
#include "game/session/APIServer.h"
#include "host/engine/Clock.h"
#include "host/engine/GameObject.h"
#include "host/graphics/TextDrawing.h"
#include "host/player/ScriptedPlayer.h"
#include "host/screen/Screen.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/ScreenCapture.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/Selectable.h"
#include "tests/e2e/RoadFixture.h"
#include "tests/support/Scripts.h"

namespace Wamelo::tour {

using Locale = Configure::LocaleCode;

inline constexpr const char* kHeader = "BaseScene/SafeArea/MainHeader";
inline constexpr const char* kFooter = "BaseScene/SafeArea/MainFooter";
inline constexpr const char* kMenu = "BaseScene/SafeArea/MainHeader/HamburgerMenu";
inline constexpr const char* kDialogs = "BaseScene/PlaceHolder";

struct Language {
    const char* name;
    Locale code;
    // The words of the road's taps by word, as this language shows them.
    std::map<std::string, std::string> taps;
    // A present's name and text as the server writes them for a player of this language.
    const char* gift;
    const char* giftText;
};

inline const Language kLanguages[] = {
    {"ja", Locale::JA, {{"English", "日本語"}, {"Agree", "同意する"}}, "ようこそ", "プレゼントです"},
    {"en", Locale::EN, {}, "Welcome", "A present for you"},
    {"zh-TW", Locale::TW, {{"English", "繁體中文"}, {"Agree", "同意"}}, "歡迎", "送給你的禮物"},
};

inline void PrintTo(const Language& language, std::ostream* out) { *out << language.name; }

// Taps by word whose label shows a message: they read the message of the language in use.
inline const std::map<std::string, int> kMessageTaps = {
    {"Skip", 1329}, {"Watch", 1330}, {"Yes", 1000}, {"OK", 1001}};

inline std::string PathOf(const host::GameObject& object) {
    std::string path = object.Name();
    for (auto p = object.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

// The panels that name each language in its own script.
inline bool OnLanguagePanel(const std::string& path) {
    return path.find("LanguageSelect") != std::string::npos ||
           path.find("LanguageMenuSelectDialog") != std::string::npos;
}

inline bool Inside(const host::Rect& inner, const host::Rect& outer) {
    constexpr float slack = 1;
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.xMax() <= outer.xMax() + slack &&
           inner.yMax() <= outer.yMax() + slack;
}

inline bool Shown(const host::GameObject& object) {
    return object.ActiveInHierarchy() && host::CanvasGroup::For(object).alpha > 0;
}

// The relative luminance of a colour, and the contrast of two as the ratio of the lighter's
// to the darker's (1 for one colour, 21 for black and white).
inline double Luminance(const host::Color& c) {
    const auto linear = [](float v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
inline double Contrast(const host::Color& a, const host::Color& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour most of the block's pixels have (to within a little), or nothing for an empty block.
inline std::optional<host::Color> Commonest(const host::Texture2D& picture, const host::Rect& block) {
    const int x0 = std::max(0, static_cast<int>(std::ceil(block.x))),
              y0 = std::max(0, static_cast<int>(std::ceil(block.y)));
    const int x1 = std::min(picture.width(), static_cast<int>(block.xMax()));
    const int y1 = std::min(picture.height(), static_cast<int>(block.yMax()));
    std::map<int, std::pair<int, host::Color32>> buckets;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const host::Color32 c = picture.GetPixel32(x, y);
            auto& [count, colour] = buckets[(c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3)];
            if (count++ == 0) colour = c;
        }
    if (buckets.empty()) return std::nullopt;
    const auto most = std::max_element(buckets.begin(), buckets.end(), [](const auto& a, const auto& b) {
        return a.second.first < b.second.first;
    });
    return host::Color(most->second.second);
}

// The labels drawn in a colour too close to what lies under them to be read, each with its
// label's path. A label with an outline material is left out: the outline is what reads.
inline std::vector<std::string> ContrastFaults() {
    // Below this, text and ground are all but the same lightness: white on cream is 1.2.
    constexpr double kLeast = 1.5;
    std::vector<std::string> faults;
    host::ScreenCapture::CaptureScreenshotAsTexture(
        [&](const host::Graphic& g, const host::Texture2D& under, const host::Rect& clip) {
            const auto* label = dynamic_cast<const host::Text*>(&g);
            if (!label || label->fontMaterial() || label->color().a <= 0.1f) return;
            if (label->text().find_first_not_of(" \n") == std::string::npos) return;
            const host::Rect r = label->rectTransform()->ScreenRect();
            const host::Rect block(std::max(r.x, clip.x), std::max(r.y, clip.y),
                                   std::min(r.xMax(), clip.xMax()) - std::max(r.x, clip.x),
                                   std::min(r.yMax(), clip.yMax()) - std::max(r.y, clip.y));
            const auto ground = Commonest(under, block);
            if (!ground) return;
            host::Color ink = label->color();
            const float a = ink.a * label->GroupEffect().alpha;
            ink = host::Color(ink.r * a + ground->r * (1 - a), ink.g * a + ground->g * (1 - a),
                              ink.b * a + ground->b * (1 - a), 1);
            if (const double c = Contrast(ink, *ground); c < kLeast) {
                std::ostringstream fault;
                fault << PathOf(label->gameObject()) << " \"" << label->text()
                      << "\" hardly shows on what lies under it (contrast " << c << ")";
                faults.push_back(fault.str());
            }
        });
    return faults;
}

// What the labels of the screen read wrong, each with its label's path.
inline std::vector<std::string> LabelFaults(Locale language) {
    static const std::regex placeholder(R"((^|[^\w])(Text|テキスト|文字) ?\d+|\(\d+\))");
    // Words only, one of them a word of four letters or more: no name, number or code such as
    // "OK", "TV" or "Ver.1.0.0".
    static const std::regex english(R"([A-Za-z' ]*[A-Za-z]{4,}[A-Za-z' ]*[.!?]?)");
    std::vector<std::string> faults;
    for (const host::Graphic* g : host::Canvas::DrawList()) {
        if (g->GroupEffect().alpha <= 0) continue;
        const auto* label = dynamic_cast<const host::Text*>(g);
        if (!label || label->color().a <= 0) continue;
        const std::string& text = label->text();
        const std::string path = PathOf(label->gameObject());
        if (std::regex_search(text, placeholder)) faults.push_back(path + " reads \"" + text + "\"");
        // A label bound to a message the template names is filled from it.
        const auto binding = label->gameObject().GetComponent<LocalizationText>();
        if (text.empty() && binding && binding->MessageId() > 0)
            faults.push_back(path + " is empty, though bound to message " +
                             std::to_string(binding->MessageId()));
        bool kana = false, ideograph = false;
        for (char32_t c : testsupport::CodePoints(text)) {
            kana = kana || testsupport::IsKana(c);
            ideograph = ideograph || testsupport::IsIdeograph(c);
        }
        if (language == Locale::EN && (kana || ideograph) && !OnLanguagePanel(path))
            faults.push_back(path + " is not English: \"" + text + "\"");
        if (language == Locale::TW && kana) faults.push_back(path + " has kana: \"" + text + "\"");
        if (language != Locale::EN && std::regex_match(text, english) && !OnLanguagePanel(path))
            faults.push_back(path + " is in English: \"" + text + "\"");
        // A word split across lines, because it is wider than its box at the label's size.
        const host::Rect box = label->rectTransform()->ScreenRect();
        if (!text.empty() && box.width > 0 &&
            host::TextDrawing::MeasureText(text, box.width, label->DrawingStyle()).splitsWord)
            faults.push_back(path + " splits a word of \"" + text + "\" across lines");
    }
    for (auto& f : ContrastFaults()) faults.push_back(std::move(f));
    return faults;
}

inline host::Rect ScreenRect() {
    return host::Rect(0, 0, static_cast<float>(host::Screen::width()),
                      static_cast<float>(host::Screen::height()));
}

// The object's rectangle as a fault: where it lies, off the screen. Empty when it lies on it
// or has no size.
inline std::string OffScreen(const host::GameObject& object) {
    const auto rt = object.GetComponent<host::RectTransform>();
    if (!rt) return "";
    const host::Rect r = rt->ScreenRect();
    if (r.width <= 0 || r.height <= 0 || Inside(r, ScreenRect())) return "";
    std::ostringstream where;
    where << PathOf(object) << " lies off the screen at (" << r.x << ", " << r.y << ") " << r.width << " x "
          << r.height;
    return where.str();
}

// The active buttons that lie off the screen; a list's entries are left to the list.
inline std::vector<std::string> ButtonFaults() {
    std::vector<std::string> faults;
    for (const auto& button : host::GameObject::FindObjectsOfType<host::Button>()) {
        if (!button->IsActiveAndEnabled() || !button->IsInteractable()) continue;
        const host::GameObject& object = button->gameObject();
        if (object.GetComponentInParent<host::ScrollRect>() || !Shown(object)) continue;
        if (std::string fault = OffScreen(object); !fault.empty()) faults.push_back(std::move(fault));
    }
    return faults;
}

// A picture, as opposed to a patch of one colour: any drawing but a label or a plain image,
// or an image whose sprite is more than a swatch.
inline bool IsPicture(const host::Graphic& graphic) {
    if (dynamic_cast<const host::Text*>(&graphic)) return false;
    const auto* image = dynamic_cast<const host::Image*>(&graphic);
    if (!image) return true;
    const auto& sprite = image->sprite();
    return sprite && sprite->texture() && (sprite->texture()->width() > 4 || sprite->texture()->height() > 4);
}

// The top dialog's buttons a player could tap that do not say what they do: neither a word
// nor a picture shows on them, only a patch of colour. A button drawn clear (an area that
// takes a tap over something else shown) is left alone.
inline std::vector<std::string> WordlessButtonFaults() {
    std::vector<std::string> faults;
    const auto dialog = DialogManager::TopDialog();
    if (!dialog || !dialog->gameObject().ActiveInHierarchy()) return faults;
    for (const auto& button : dialog->gameObject().GetComponentsInChildren<host::Button>()) {
        if (!button->IsActiveAndEnabled() || !button->IsInteractable()) continue;
        const host::GameObject& object = button->gameObject();
        const auto target = button->targetGraphic();
        if (!Shown(object) || !target || target->color().a <= 0) continue;
        bool says = false;
        for (const auto& graphic : object.GetComponentsInChildren<host::Graphic>()) {
            if (graphic->color().a <= 0 || !Shown(graphic->gameObject())) continue;
            const auto* label = dynamic_cast<const host::Text*>(graphic.Get());
            says = says || (label && !label->text().empty()) || IsPicture(*graphic);
        }
        if (!says) faults.push_back(PathOf(object) + " shows neither a word nor a picture");
    }
    return faults;
}

// The colour a label is drawn on: that of the nearest object above it that shows an opaque
// image, its tint times the middle of its sprite.
inline std::optional<host::Color> Ground(const host::GameObject& label) {
    for (auto o = label.Parent(); o; o = o->Parent()) {
        const auto image = o->GetComponent<host::Image>();
        if (!image || !image->IsActiveAndEnabled() || image->color().a < 0.9f) continue;
        host::Color c = image->color();
        if (const auto& sprite = image->sprite(); sprite && sprite->texture()) {
            const auto& texture = *sprite->texture();
            const host::Color middle = texture.GetPixel(texture.width() / 2, texture.height() / 2);
            if (middle.a < 0.9f) continue;
            c = host::Color(c.r * middle.r, c.g * middle.g, c.b * middle.b, 1);
        }
        return c;
    }
    return std::nullopt;
}

// The labels shown under `root` whose ink lies too close to their ground to be read.
inline std::vector<std::string> InkFaults(const host::GameObject& root) {
    constexpr double least = 2.0;
    std::vector<std::string> faults;
    for (const auto& label : root.GetComponentsInChildren<host::Text>()) {
        if (label->text().empty() || label->color().a <= 0 || !Shown(label->gameObject())) continue;
        const auto ground = Ground(label->gameObject());
        if (!ground) continue;
        const double contrast = Contrast(label->color(), *ground);
        if (contrast >= least) continue;
        std::ostringstream fault;
        fault << PathOf(label->gameObject()) << " reads faintly on its ground: \"" << label->text()
              << "\" (contrast " << contrast << ")";
        faults.push_back(fault.str());
    }
    return faults;
}

// The marks a screen shows on a button or a slot to call the player's eye (something new, a
// goal reached, a count of news): each shown lies on the screen.
inline std::vector<std::string> MarkFaults() {
    static const std::set<std::string> marks = {"MissionUpdate", "PhotoIconUpdate", "NewMark", "NewsCounter"};
    std::vector<std::string> faults;
    for (const auto& rt : host::GameObject::FindObjectsOfType<host::RectTransform>()) {
        const host::GameObject& object = rt->gameObject();
        if (!marks.count(object.Name()) || !Shown(object)) continue;
        if (object.GetComponentInParent<host::ScrollRect>()) continue;
        if (std::string fault = OffScreen(object); !fault.empty()) faults.push_back(std::move(fault));
    }
    return faults;
}

// A test's name for the language.
inline std::string LanguageName(const ::testing::TestParamInfo<Language>& info) {
    return info.param.name == std::string("zh-TW") ? "zhTW" : info.param.name;
}

// The lines of a script, each ended.
inline std::string Lines(std::initializer_list<std::string> lines) {
    std::string script;
    for (const std::string& line : lines) script += line + "\n";
    return script;
}

class TourRoadTest : public testing::RoadFixture, public ::testing::WithParamInterface<Language> {
protected:
    void Configure(Road::Options& options) override {
        // One folder a language, and in it one a road, so that no road's pictures overwrite
        // another's.
        if (const char* dir = std::getenv("WAMELO_TOUR_SNAPS"); dir && *dir) {
            std::string road = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            road = road.substr(0, road.find('/'));
            options.snapsDirectory = std::filesystem::path(dir) / GetParam().name / road;
        }
    }

    // The line in this language: a tap by word names the word shown in it.
    std::string Translated(const std::string& line) const {
        static const std::string tapText = "tap text ";
        const Language& language = GetParam();
        if (line.rfind("expect pref INT_LANGUAGE_CODE ", 0) == 0)
            return "expect pref INT_LANGUAGE_CODE " + std::to_string(static_cast<int>(language.code));
        if (line.rfind(tapText, 0) != 0) return line;
        const std::string word = line.substr(tapText.size());
        if (const auto it = kMessageTaps.find(word); it != kMessageTaps.end())
            return tapText + "\"" + WameloMasterData::GetMessage(it->second) + "\"";
        if (const auto it = language.taps.find(word); it != language.taps.end())
            return tapText + "\"" + it->second + "\"";
        return line;
    }

    // The lists shown whose entries do not all fit their view: each scrolled to its end must
    // bring its last entry into the view. It is scrolled back afterwards.
    std::vector<std::string> ScrollFaults() {
        std::vector<std::string> faults;
        for (const auto& scroll : host::GameObject::FindObjectsOfType<host::ScrollRect>()) {
            if (!scroll->IsActiveAndEnabled() || !Shown(scroll->gameObject())) continue;
            const auto content = scroll->content();
            const auto view = scroll->viewport();
            if (!content || !view) continue;
            const host::Rect viewRect = view->ScreenRect();
            if (viewRect.width <= 0 || viewRect.height <= 0) continue;
            // The entry farthest along the list: lowest for a vertical list, rightmost for a
            // horizontal one.
            host::Ref<host::RectTransform> last;
            bool overflows = false;
            for (const auto& child : content->gameObject().Children()) {
                if (!child->ActiveSelf()) continue;
                const auto rt = child->GetComponent<host::RectTransform>();
                if (!rt) continue;
                const host::Rect r = rt->ScreenRect();
                overflows = overflows || !Inside(r, viewRect);
                if (!last) last = rt;
                const host::Rect l = last->ScreenRect();
                if (scroll->vertical() ? r.y < l.y : r.x > l.x) last = rt;
            }
            if (!overflows || !last) continue;
            const host::Vector2 before = scroll->normalizedPosition();
            scroll->SetNormalizedPosition(
                {scroll->horizontal() ? 1.0f : before.x, scroll->vertical() ? 0.0f : before.y});
            Play("frames 2\n");
            if (!Inside(last->ScreenRect(), view->ScreenRect()))
                faults.push_back(PathOf(scroll->gameObject()) + ": its last entry " +
                                 PathOf(last->gameObject()) + " stays out of the view at the list's end");
            scroll->SetNormalizedPosition(before);
            Play("frames 2\n");
        }
        return faults;
    }

    // What is wrong on the screen as it shows now, each fault reported with the step.
    void Check() {
        std::vector<std::string> faults = LabelFaults(GetParam().code);
        for (auto& f : ButtonFaults()) faults.push_back(std::move(f));
        for (auto& f : MarkFaults()) faults.push_back(std::move(f));
        for (auto& f : WordlessButtonFaults()) faults.push_back(std::move(f));
        for (auto& f : ScrollFaults()) faults.push_back(std::move(f));
        for (const std::string& fault : faults)
            ADD_FAILURE() << GetParam().name << ", step " << session->Step() << ": " << fault;
    }

    // Plays the script a line at a time, in this language, and reads the screen at each of
    // its screen steps unless told not to; a line "ink PATH" reads that the labels under PATH
    // can be read on their ground. False, with a failure, when the road stopped.
    bool Tour(const std::string& script, bool read = true) {
        std::istringstream in(script);
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("ink ", 0) == 0) {
                if (read) ExpectInk(line.substr(4));
                continue;
            }
            const std::size_t before = output.str().size();
            Play(Translated(line) + "\n");
            if (output.str().find("wamelo: the road stopped", before) != std::string::npos) {
                ADD_FAILURE() << GetParam().name << ", step " << session->Step() << ": "
                              << output.str().substr(before);
                return false;
            }
            if (read && line == "screen") Check();
        }
        return true;
    }

    // The day's login bonus and pop-ups of a returning player's home, each read and closed.
    bool ClosePopups() {
        const auto top = [](auto* kind) {
            const auto dialog = DialogManager::TopDialog();
            return dialog && dynamic_cast<decltype(kind)>(dialog.Get()) && dialog->gameObject().ActiveSelf();
        };
        const auto announce = [&] { return top(static_cast<AnnounceDialog*>(nullptr)); };
        const auto bonus = [&] { return top(static_cast<LoginBonusDialog*>(nullptr)); };
        if (!Until([&] { return announce() || bonus(); })) return false;
        if (bonus()) {
            if (!Until([] {
                    const auto dialog = host::GameObject::FindObjectOfType<LoginBonusDialog>();
                    return dialog && dialog->_isEndAnim;
                }))
                return false;
            if (!Tour("# step: login bonus\nscreen\n") || !TakeLoginBonus()) return false;
        }
        for (int shown = 0; shown < 20; ++shown) {
            if (!Until([&] { return announce(); }, 10)) break;
            if (!Tour("# step: pop-up\nwait 0.5\nscreen\ntap text Yes\nwait 0.5\n")) return false;
        }
        return DialogManager::GetDialogCount() == 0;
    }

    // The labels of the screen's object at `path` can be read on their ground.
    void ExpectInk(const std::string& path) {
        const auto object = host::ScriptedPlayer::Find(path);
        ASSERT_TRUE(object) << path;
        for (const std::string& fault : InkFaults(*object))
            ADD_FAILURE() << GetParam().name << ", step " << session->Step() << ": " << fault;
    }

    // A returning player's first start to the home, the screens on the way not read (the
    // first tour reads them), and the day's bonus and pop-ups closed.
    void ReturningHome() {
        ASSERT_EQ(session->Start(), "");
        TutorialManager::SetIsEndTutorial(true);
        ASSERT_TRUE(Tour(ReturningRoadScript(), false)) << output.str();
        ASSERT_TRUE(ClosePopups()) << output.str();
        ASSERT_TRUE(APIServer::PlayerId);
    }
    // The program started again later the same day and its title's start tapped, then on to
    // the home, which takes taps: what the server was given since is seen. Steps given as
    // `then` are played after the tap in place of the way to the home, their screens read.
    void ReturnLater(std::initializer_list<std::string> then = {}) {
        ASSERT_EQ(session->Restart(), "");
        const std::string start = Lines({
            "# step: a returning start",
            "waitfor scene Scene/TitleScene 60",
            "waitfor Canvas/StartButton visible 30",
            "tap Canvas/StartButton",
        });
        if (then.size() > 0) {
            ASSERT_TRUE(Tour(start + Lines(then))) << output.str();
            return;
        }
        ASSERT_TRUE(Tour(start + Lines({
                                     "waitfor scene Scene/BaseScene 60",
                                     "waitfor BaseScene/HomeBG/HomeSubscene visible 60",
                                     "waitfor " + std::string(kHeader) + " visible 60",
                                 }),
                         false))
            << output.str();
        ASSERT_TRUE(Settled()) << output.str();
    }
    // No dialog is open, no button's action runs and the loading overlay is off: the next
    // tap at the home is taken.
    bool Settled() {
        return Until([] {
            const auto loading = LoadingScreen::Instance();
            return DialogManager::GetDialogCount() == 0 && !BaseScene::_isOnClick && loading &&
                   !loading->IsActive();
        });
    }
    // The footer's memory menu opened, and its entry tapped once the menu has settled.
    bool FromMemoryMenu(const std::string& entry) {
        const std::string path = std::string(kFooter) + "/Memory/MemoryContent/" + entry;
        return Until([] { return !BaseScene::_isOnClick; }) &&
               Tour("tap " + std::string(kFooter) + "/MemoryButton\nwaitfor " + path + " visible 10\n") &&
               Until([] { return !BaseScene::_isOnClick; }) && Tour("tap " + path + "\n");
    }

    // Opens a screen with the script, reads it, and closes it with the back key, one dialog
    // at a time, until no dialog is left and the home shows again.
    void Visit(const std::string& step, const std::string& open) {
        EXPECT_TRUE(Tour("# step: " + step + "\n" + open + "wait 0.5\nscreen\n"));
        for (int i = 0; i < 8 && DialogManager::GetDialogCount() > 0; ++i) Play("back\nwait 0.5\n");
        ASSERT_TRUE(Until([] { return DialogManager::GetDialogCount() == 0; }, 30))
            << GetParam().name << ", step " << step << ": a dialog stayed open";
        ASSERT_TRUE(
            Tour("waitfor BaseScene/HomeBG/HomeSubscene visible 30\n"
                 "waitfor " +
                 std::string(kHeader) + " visible 30\nwait 0.5\n"));
    }
};

}  // namespace Wamelo::tour
