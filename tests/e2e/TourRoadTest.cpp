// Every screen a player reaches from a first start, visited once in each interface language
// against the local game server, and read as a player would: no label reads a placeholder or
// a raw id, no label is in another language's script, a label the screen fills is not left
// empty, every button a player could tap lies on the screen, and a list longer than its view
// scrolls to its last entry. Pictures of each screen are written when WAMELO_TOUR_SNAPS names
// a directory.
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

namespace Wamelo {
namespace {

using Locale = Configure::LocaleCode;

constexpr const char* kHeader = "BaseScene/SafeArea/MainHeader";
constexpr const char* kFooter = "BaseScene/SafeArea/MainFooter";
constexpr const char* kMenu = "BaseScene/SafeArea/MainHeader/HamburgerMenu";
constexpr const char* kDialogs = "BaseScene/PlaceHolder";

struct Language {
    const char* name;
    Locale code;
    // The words of the road's taps by word, as this language shows them.
    std::map<std::string, std::string> taps;
    // A present's name and text as the server writes them for a player of this language.
    const char* gift;
    const char* giftText;
};

const Language kLanguages[] = {
    {"ja", Locale::JA, {{"English", "日本語"}, {"Agree", "同意する"}}, "ようこそ", "プレゼントです"},
    {"en", Locale::EN, {}, "Welcome", "A present for you"},
    {"zh-TW", Locale::TW, {{"English", "繁體中文"}, {"Agree", "同意"}}, "歡迎", "送給你的禮物"},
};

void PrintTo(const Language& language, std::ostream* out) { *out << language.name; }

// Taps by word whose label shows a message: they read the message of the language in use.
const std::map<std::string, int> kMessageTaps = {{"Skip", 1329}, {"Yes", 1000}, {"OK", 1001}};

std::string PathOf(const host::GameObject& object) {
    std::string path = object.Name();
    for (auto p = object.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int n = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : 3;
        char32_t c = n == 0 ? b : n == 1 ? (b & 0x1F) : n == 2 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k <= n && i + static_cast<std::size_t>(k) < s.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(c);
        i += static_cast<std::size_t>(n) + 1;
    }
    return out;
}

bool IsKana(char32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F);
}
bool IsIdeograph(char32_t c) {
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF);
}

// The panels that name each language in its own script.
bool OnLanguagePanel(const std::string& path) {
    return path.find("LanguageSelect") != std::string::npos ||
           path.find("LanguageMenuSelectDialog") != std::string::npos;
}

bool Inside(const host::Rect& inner, const host::Rect& outer) {
    constexpr float slack = 1;
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.xMax() <= outer.xMax() + slack &&
           inner.yMax() <= outer.yMax() + slack;
}

bool Shown(const host::GameObject& object) {
    return object.ActiveInHierarchy() && host::CanvasGroup::For(object).alpha > 0;
}

// The relative luminance of a colour, and the contrast of two as the ratio of the lighter's
// to the darker's (1 for one colour, 21 for black and white).
double Luminance(const host::Color& c) {
    const auto linear = [](float v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
double Contrast(const host::Color& a, const host::Color& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour most of the block's pixels have (to within a little), or nothing for an empty block.
std::optional<host::Color> Commonest(const host::Texture2D& picture, const host::Rect& block) {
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
std::vector<std::string> ContrastFaults() {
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
std::vector<std::string> LabelFaults(Locale language) {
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
        for (char32_t c : Decode(text)) {
            kana = kana || IsKana(c);
            ideograph = ideograph || IsIdeograph(c);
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

// The active buttons that lie off the screen; a list's entries are left to the list.
std::vector<std::string> ButtonFaults() {
    std::vector<std::string> faults;
    const host::Rect screen(0, 0, static_cast<float>(host::Screen::width()),
                            static_cast<float>(host::Screen::height()));
    for (const auto& button : host::GameObject::FindObjectsOfType<host::Button>()) {
        if (!button->IsActiveAndEnabled() || !button->IsInteractable()) continue;
        const host::GameObject& object = button->gameObject();
        if (object.GetComponentInParent<host::ScrollRect>() || !Shown(object)) continue;
        const auto rt = object.GetComponent<host::RectTransform>();
        if (!rt) continue;
        const host::Rect r = rt->ScreenRect();
        if (r.width <= 0 || r.height <= 0 || Inside(r, screen)) continue;
        std::ostringstream where;
        where << PathOf(object) << " lies off the screen at (" << r.x << ", " << r.y << ") " << r.width
              << " x " << r.height;
        faults.push_back(where.str());
    }
    return faults;
}

// The lines of a script, each ended.
std::string Lines(std::initializer_list<std::string> lines) {
    std::string script;
    for (const std::string& line : lines) script += line + "\n";
    return script;
}

class TourRoadTest : public testing::RoadFixture, public ::testing::WithParamInterface<Language> {
protected:
    void Configure(Road::Options& options) override {
        if (const char* dir = std::getenv("WAMELO_TOUR_SNAPS"); dir && *dir)
            options.snapsDirectory = std::filesystem::path(dir) / GetParam().name;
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
        for (auto& f : ScrollFaults()) faults.push_back(std::move(f));
        for (const std::string& fault : faults)
            ADD_FAILURE() << GetParam().name << ", step " << session->Step() << ": " << fault;
    }

    // Plays the script a line at a time, in this language, and reads the screen at each of
    // its screen steps. False, with a failure, when the road stopped.
    bool Tour(const std::string& script) {
        std::istringstream in(script);
        std::string line;
        while (std::getline(in, line)) {
            const std::size_t before = output.str().size();
            Play(Translated(line) + "\n");
            if (output.str().find("wamelo: the road stopped", before) != std::string::npos) {
                ADD_FAILURE() << GetParam().name << ", step " << session->Step() << ": "
                              << output.str().substr(before);
                return false;
            }
            if (line == "screen") Check();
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

TEST_P(TourRoadTest, EveryScreenFromAFirstStartReadsInTheLanguage) {
    ASSERT_EQ(session->Start(), "");
    TutorialManager::SetIsEndTutorial(true);
    ASSERT_TRUE(Tour(ReturningRoadScript())) << output.str();
    ASSERT_TRUE(ClosePopups()) << output.str();
    ASSERT_TRUE(APIServer::PlayerId);

    // Something in each list: accessories, foods, tickets and a present.
    const std::string player = *APIServer::PlayerId;
    auto& control = session->Server().Control();
    control.SetOwnedItems(player, 3, {{1, 4}, {2, 1}, {3, 1}});
    control.SetOwnedItems(player, 4, {{1, 2}});
    control.SetOwnedItems(player, 2, {{10001, 1}, {10002, 1}});
    const Language& language = GetParam();
    control.AddGift(player, {1, 1, language.gift, language.giftText, 6, 0, 100,
                             host::Clock::kTestStartUnixSeconds + 86400});
    ASSERT_EQ(session->Restart(), "");

    const std::string title = "waitfor scene Scene/TitleScene 60\nwaitfor Canvas/StartButton visible 30\n";
    ASSERT_TRUE(Tour("# step: title\n" + title +
                     "wait 0.5\nscreen\n"
                     "# step: title menu\ntap Canvas/TitleMenu/MenuButton\n"
                     "waitfor Canvas/TitleMenu/MenuContent visible 5\nwait 0.5\nscreen\n"
                     "tap Canvas/TitleMenu/MenuButton\nwaitfor Canvas/TitleMenu/MenuContent gone 5\n"
                     "# step: a returning start\ntap Canvas/StartButton\nwaitfor scene Scene/BaseScene 60\n"
                     "waitfor BaseScene/HomeBG/HomeSubscene visible 60\n"))
        << output.str();
    ASSERT_TRUE(Until([] { return DialogManager::GetDialogCount() == 0 && !BaseScene::_isOnClick; }));
    ASSERT_TRUE(Tour("# step: home\nwaitfor " + std::string(kHeader) + " visible 60\nwait 1\nscreen\n"));

    const std::string header = kHeader, footer = kFooter, menu = kMenu, dialogs = kDialogs;
    const std::string openMenu =
        "tap " + menu + "/HamburgerButton\nwaitfor " + menu + "/MenuContent visible 5\nwait 1\n";
    ASSERT_TRUE(Tour("# step: hamburger menu\n" + openMenu + "screen\ntap " + menu +
                     "/HamburgerButton\nwaitfor " + menu + "/MenuContent gone 5\nwait 1\n"));
    Visit("menu dialog", "tap " + header + "/MenuButton\nwaitfor dialog MenuDialog 10\n");
    Visit("settings",
          openMenu + "tap " + menu + "/MenuContent/SettingButton\nwaitfor dialog SettingDialog 10\n");
    Visit("how to play", "tap " + header + "/HowToPlayButton\nwaitfor dialog HowToPlayDialog 10\n");
    Visit("missions", "tap " + header + "/MissionButton\nwaitfor dialog MissionListDialog 10\nwait 1\n");
    Visit("present box", openMenu + "tap " + menu +
                             "/MenuContent/PresentBoxButton\nwaitfor dialog PresentBoxDialog 10\nwait 1\n");
    Visit("TV", "tap " + footer + "/CMButton\nwaitfor dialog TVDialog 10\nwait 1\n");
    Visit("shop", "tap " + header + "/ShopButton\nwaitfor dialog ShopDialog 10\nwait 1\n");
    const std::string list = dialogs + "/ItemListDialog/Window/Lists/";
    const std::string detail = dialogs + "/SouvenirContentDialog/Window/";
    Visit("inventory", Lines({
                           "tap " + footer + "/ItemButton",
                           "waitfor dialog ItemListDialog 30",
                           "wait 1",
                           "screen",
                           "# step: inventory, home items",
                           "tap " + list + "Tabs/HomeDecoTab",
                           "wait 1",
                           "screen",
                           // The accessories: the filter goes from all to foods to accessories.
                           "tap " + list + "Filter",
                           "tap " + list + "Filter",
                           "wait 1",
                           "# step: item detail",
                           "tap " + list + "List/ItemPanel",
                           "waitfor dialog SouvenirContentDialog 30",
                           "wait 0.5",
                           "screen",
                           "# step: sell",
                           "tap " + detail + "SellButton",
                           "waitfor dialog ConfirmSellItemDialog 30",
                           "wait 1",
                           "screen",
                           "back",
                           "waitfor dialog ItemListDialog 10",
                           "wait 0.5",
                           "# step: remake",
                           "tap " + list + "List/ItemPanel",
                           "waitfor dialog SouvenirContentDialog 30",
                           "wait 0.5",
                           "tap " + detail + "RemakeButton",
                           "waitfor dialog RemakeDialog 30",
                           "wait 1",
                       }));
    Visit("departure", Lines({
                           "waitfor BaseScene/SafeArea/GotoTravelButton interactable 60",
                           "tap BaseScene/SafeArea/GotoTravelButton",
                           "waitfor dialog TravelDepartDialog 30",
                           "wait 0.5",
                           "screen",
                           "# step: item picker",
                           "tap " + dialogs + "/TravelDepartDialog/Window/BaggageButton",
                           "waitfor dialog ToolStorageDialog 30",
                           "wait 0.5",
                       }));
    const std::string shop = dialogs + "/ShopDialog/Window/";
    Visit("shop product", Lines({
                              "tap " + header + "/ShopButton",
                              "waitfor dialog ShopDialog 10",
                              "tap " + shop + "Tabs/Tab2",
                              "waitfor " + shop + "Contents/View2/Layout/Product3 visible 30",
                              "wait 1",
                              "screen",
                              "tap " + shop + "Contents/View2/Layout/Product3",
                              "waitfor dialog ExShopPurchaseDialog 10",
                              "wait 0.5",
                          }));
    ASSERT_TRUE(Until([] { return Pallex::Billing::BillingService::Instance().IsBillingSupported(); }));
    Visit("age", Lines({
                     "tap " + header + "/ShopButton",
                     "waitfor dialog ShopDialog 10",
                     "tap " + shop + "Tabs/Tab1",
                     "waitfor " + shop + "Contents/View1/Layout/Product1 visible 30",
                     "wait 1",
                     "screen",
                     "tap " + shop + "Contents/View1/Layout/Product1",
                     "waitfor dialog PayShopPurchaseDialog 10",
                     "wait 0.5",
                     "screen",
                     "tap " + dialogs + "/PayShopPurchaseDialog/Window/OkButton",
                     "waitfor dialog BirthMonthDialog 30",
                     "wait 0.5",
                 }));

    // The footer's memory menu, its entries once it has settled.
    const auto memory = [&](const std::string& button) {
        EXPECT_TRUE(Until([] { return !BaseScene::_isOnClick; }));
        const std::string path = footer + "/Memory/MemoryContent/" + button;
        return Tour("tap " + footer + "/MemoryButton\nwaitfor " + path + " visible 10\n") &&
               Until([] { return !BaseScene::_isOnClick; }) && Tour("tap " + path + "\n");
    };
    const std::string home = "waitfor BaseScene/HomeBG/HomeSubscene visible 30\nwait 1\n";
    ASSERT_TRUE(Tour("# step: album\n"));
    ASSERT_TRUE(memory("AlbumButton"));
    ASSERT_TRUE(
        Tour(Lines({"waitfor " + dialogs + "/AlbumSubscene visible 30", "wait 1", "screen", "back"}) + home));
    ASSERT_TRUE(Tour("# step: souvenir list\n"));
    ASSERT_TRUE(memory("SouvenirListButton"));
    const std::string row = dialogs + "/SouvenirListSubscene/ScrollView/Content/PrefecturesItem/";
    ASSERT_TRUE(Tour(Lines({
                         "waitfor " + row + " visible 30",
                         "wait 1",
                         "screen",
                         "# step: collection detail",
                         "tap " + row + "Slot0/DetailButton",
                         "waitfor dialog TravelCollectionDetailDialog 10",
                         "wait 1",
                         "screen",
                         "back",
                         "wait 0.5",
                         "back",
                     }) +
                     home));
    ASSERT_TRUE(Tour(Lines({
                         "# step: decoration editor",
                         "tap " + footer + "/HomeDecoButton",
                         "waitfor " + dialogs + "/DecoHeader/Bar/ItemList visible 60",
                         "wait 1",
                         "screen",
                         "back",
                     }) +
                     home));
    const std::string other = dialogs + "/OtherSubscene";
    ASSERT_TRUE(Tour("# step: other menu\n" + openMenu + "tap " + menu + "/MenuContent/OtherButton\n" +
                     "waitfor " + other + " visible 30\nwait 1\nscreen\n" + "# step: invitation code\n" +
                     "tap " + other + "/InvitationInputButton\n" +
                     "waitfor dialog InvitationInputDialog 10\nwait 0.5\nscreen\n" +
                     "back\nwait 0.5\nback\n" + "waitfor BaseScene/HomeBG/HomeSubscene visible 30\nwait 1\n"))
        << output.str();
}

// The first scene's connection error, the server's status not answered: its dialog reads in
// the language just chosen, and its OK runs the start again.
TEST_P(TourRoadTest, TheFirstScenesConnectionErrorReadsInTheLanguage) {
    ASSERT_EQ(session->Start(), "");
    session->Server().Control().DropNextConnection("/metadata/status");
    ASSERT_TRUE(Tour(Lines({
        "# step: language panel",
        "waitfor Canvas/LanguageSelect visible 30",
        "tap text English",
        "# step: connection error",
        "waitfor dialog CommonDialog 60",
        "wait 0.5",
        "screen",
        "tap text OK",
        "waitfor scene Scene/TitleScene 60",
    })));
}

// The home of a device whose clock runs more than half an hour ahead of the server's: the
// clock notice.
TEST_P(TourRoadTest, TheClockNoticeReadsInTheLanguage) {
    ASSERT_EQ(session->Start(), "");
    TutorialManager::SetIsEndTutorial(true);
    ASSERT_TRUE(Tour(ReturningRoadScript())) << output.str();
    ASSERT_TRUE(ClosePopups()) << output.str();
    // Six hours on, so that the server's clock, set back, still reads the day of the bonus
    // already taken: the notice is the one dialog the start brings.
    Play("settime " + std::to_string(host::Clock::kTestStartUnixSeconds + 6 * 3600) + "\n");
    session->Server().Control().SetClockOffset(-1900);
    ASSERT_EQ(session->Restart(), "");
    ASSERT_TRUE(Tour(Lines({
        "# step: a returning start",
        "waitfor scene Scene/TitleScene 60",
        "waitfor Canvas/StartButton visible 30",
        "tap Canvas/StartButton",
        "# step: clock notice",
        "waitfor dialog CommonDialog 60",
        "wait 0.5",
        "screen",
    }))) << output.str();
    EXPECT_EQ(DialogManager::GetDialogCount(), 1) << "the notice alone, and once";
}

INSTANTIATE_TEST_SUITE_P(Languages, TourRoadTest, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             return std::string(info.param.name == std::string("zh-TW") ? "zhTW"
                                                                                        : info.param.name);
                         });

}  // namespace
}  // namespace Wamelo
