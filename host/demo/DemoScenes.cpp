/*
 * Builds two scenes out of labels, images and buttons and registers their builders with the scene
 * manager by name. Small components carry the behaviour: a routine that logs its steps, a pinch
 * zoom, a console toggle, and Home, which opens the welcome dialog and counts how often it is
 * closed. The open dialog is kept in one shared reference, set and cleared by Home and read by
 * OpenDialogs. The Travel and Home buttons move between the scenes by loading the registered
 * names.
 */
#include "host/demo/DemoScenes.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "host/audio/AudioSource.h"
#include "host/engine/Application.h"
#include "host/engine/Clock.h"
#include "host/engine/Component.h"
#include "host/engine/GameObject.h"
#include "host/engine/Log.h"
#include "host/engine/Routine.h"
#include "host/engine/SceneManager.h"
#include "host/input/Input.h"
#include "host/prefs/Preferences.h"
#include "host/screen/DeviceDialogs.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Selectable.h"

namespace host::demo {
namespace {

constexpr const char* kGreetingsKey = "demo.greetings";
constexpr const char* kQuitsKey = "demo.quits";

void Say(const std::string& what) {
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, "[frame %3lld  t=%.2fs] ", static_cast<long long>(Clock::FrameCount()),
                  Clock::Time());
    Log::Info(stamp + what);
}

class Traveller : public Component {
public:
    void OnWake() override { Say("Traveller wakes on '" + Name() + "'"); }
    void Start() override {
        Say("Traveller starts a routine");
        StartRoutine(Journey());
    }
    void Update() override { ++updates_; }
    void OnDestroy() override {
        Say("Traveller is destroyed after " + std::to_string(updates_) + " updates");
    }

private:
    Routine Journey() {
        Say("routine: packing");
        co_await WaitSeconds{0.1};
        Say("routine: set off after 0.1 s");
        co_await WaitFrames{3};
        Say("routine: three frames on the road");
    }
    int updates_ = 0;
};

Ref<Text> Label(const Ref<GameObject>& parent, const std::string& name, Rect r, const std::string& text) {
    auto t = CreateAt(parent, name, r)->AddComponent<Text>();
    t->SetText(text);
    // The text takes no touches itself, so a label lying over a button leaves them to the button.
    t->SetRaycastTarget(false);
    return t;
}

Ref<Button> LabelledButton(const Ref<GameObject>& parent, const std::string& name, Rect r,
                           const std::string& label) {
    auto b = CreateAt(parent, name, r);
    b->AddComponent<Image>();
    Label(b, "Label", Rect(0, 0, r.width, r.height), label);
    return b->AddComponent<Button>();
}

std::string Greeting(int greetings) {
    // A count of 0 gives the line for a player not welcomed yet; 1 gives "1 time" and 2 gives "2
    // times".
    if (greetings <= 0) return "Tobimo and Mofuri are home";
    return "Welcomed home " + std::to_string(greetings) + (greetings == 1 ? " time" : " times");
}

// One reference for the whole process; an empty one means that no dialog is open. As a function
// static it is built on first use.
Ref<GameObject>& WelcomeDialog() {
    static Ref<GameObject> dialog;
    return dialog;
}

// Two fingers zoom the panel's content between 1x and 3x; the label shows the zoom.
class Zoom : public Component {
public:
    Ref<RectTransform> content;
    Ref<Text> label;

    void Update() override {
        const int touches = Input::touchCount();
        // A pinch ends when fewer than two fingers remain, and scale_ keeps its value for the next
        // one. A third finger does not end it, but a pinch starts only with exactly two.
        if (pinching_ && touches < 2) {
            pinching_ = false;
        } else if (pinching_) {
            scale_ = std::clamp(Distance() / startDistance_, 1.0f, 3.0f);
            content->SetLocalScale({scale_, scale_});
            char text[16];
            std::snprintf(text, sizeof text, "x%.2f", static_cast<double>(scale_));
            label->SetText(text);
        } else if (touches == 2) {
            pinching_ = true;
            // Dividing by the current scale lets a new pinch carry on without a jump: at 2x with
            // the fingers 200 apart the start distance is 100, so 200 still gives 2x and 300 gives
            // 3x. The minimum of 1 keeps the later division by startDistance_ away from zero.
            startDistance_ = std::max(1.0f, Distance()) / scale_;
        }
    }

private:
    static float Distance() {
        return Vector2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
    }
    bool pinching_ = false;
    float scale_ = 1, startDistance_ = 1;
};

// Lifting the third finger of a three-finger touch shows or hides the console.
class Console : public Component {
public:
    Ref<GameObject> panel;
    void Update() override {
        // The count is tested first, because index 2 needs at least three touches.
        if (Input::touchCount() >= 3 && Input::GetTouch(2).phase == TouchPhase::Ended)
            panel->SetActive(!panel->ActiveSelf());
    }
};

class Home : public Component {
public:
    Ref<Text> greeting;
    Ref<AudioSource> sound;

    void Start() override { StartRoutine(OpenWelcome()); }
    void OnApplicationQuit() override { Preferences::SetInt(kQuitsKey, Preferences::GetInt(kQuitsKey) + 1); }

private:
    Routine OpenWelcome() {
        co_await WaitSeconds{1.0};
        auto dialog = CreateAt(gameObject().Self(), "Welcome", Rect(0, 0, 1080, 1920));
        dialog->AddComponent<Image>();  // the dialog's backdrop takes the touches below it
        Label(dialog, "Message", Rect(140, 1100, 800, 200), "Welcome home!");
        // The listener holds a plain pointer to this Home, so Home has to be alive whenever the
        // button is clicked; the dialog is created under Home's own object.
        LabelledButton(dialog, "Ok", Rect(360, 800, 360, 200), "OK")->onClick().AddListener([this] {
            CloseWelcome();
        });
        WelcomeDialog() = dialog;
        Say("the welcome dialog opens");
    }

    // Runs when OK is clicked. The preference and the label are set from the same number, so they
    // agree. The shared reference is emptied at the end, after Destroy has used it, so that
    // OpenDialogs then reports nothing.
    void CloseWelcome() {
        const int greetings = Preferences::GetInt(kGreetingsKey) + 1;
        Preferences::SetInt(kGreetingsKey, greetings);
        greeting->SetText(Greeting(greetings));
        sound->PlayOneShot(std::make_shared<AudioClip>("se_ok", 0.3f));
        Destroy(WelcomeDialog());
        WelcomeDialog() = {};
    }
};

void BuildHome(Scene& scene) {
    scene.CreateObject("Mofuri")->AddComponent<Traveller>();
    auto canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    auto sound = scene.CreateObject("Sound")->AddComponent<AudioSource>();

    Label(canvas, "Title", Rect(140, 1700, 800, 120), "Wamelo");
    auto greeting =
        Label(canvas, "Greeting", Rect(140, 1560, 800, 100), Greeting(Preferences::GetInt(kGreetingsKey)));

    LabelledButton(canvas, "Map", Rect(140, 1200, 360, 200), "Map")->onClick().AddListener([] {
        Say("the map opens");
    });
    // Spans x 100 to 600 and y 1150 to 1450, which takes in the whole Map button at 140 to 500 and
    // 1200 to 1400.
    CreateAt(canvas, "Cloud", Rect(100, 1150, 500, 300))->AddComponent<Image>();
    LabelledButton(canvas, "Share", Rect(580, 1200, 360, 200), "Share")->onClick().AddListener([] {
        // A ShareSheetException ends here as a warning and does not leave the click listener.
        try {
            ShareSheet::Share("Tobimo and Mofuri are home", "https://wamelo.example/", "");
        } catch (const ShareSheetException& e) {
            Log::Warning(std::string("share: ") + e.what());
        }
    });
    LabelledButton(canvas, "News", Rect(140, 950, 360, 200), "News")->onClick().AddListener([] {
        Application::OpenURL(kNewsUrl);
    });
    LabelledButton(canvas, "Camera", Rect(580, 950, 360, 200), "Camera")->onClick().AddListener([] {
        Permissions::RequestUserPermission(
            "android.permission.CAMERA", [](const std::string&, Permissions::Result r) {
                Say(std::string("camera: ") + (r == Permissions::Result::Granted ? "granted" : "denied"));
            });
    });
    LabelledButton(canvas, "Travel", Rect(360, 700, 360, 200), "Travel")->onClick().AddListener([] {
        Forget(SceneManager::LoadScene(kRoadScene));
    });

    auto panel = CreateAt(canvas, "Zoom", Rect(140, 100, 800, 500));
    panel->AddComponent<Image>();
    auto zoom = panel->AddComponent<Zoom>();
    zoom->content = RectTransform::Of(CreateAt(panel, "Content", Rect(0, 0, 800, 500)));
    zoom->label = Label(panel, "Scale", Rect(0, 0, 200, 60), "x1.00");

    auto console = Label(canvas, "Console", Rect(0, 1820, 1080, 100), "console");
    console->gameObject().SetActive(false);
    // The component sits on the canvas, not on the label, so switching the label off leaves the
    // object that watches the touches as it was.
    canvas->AddComponent<Console>()->panel = console->gameObject().Self();

    auto home = canvas->AddComponent<Home>();
    // Both references have to be set before the dialog can be closed, since CloseWelcome uses them
    // without testing for empty ones.
    home->greeting = greeting;
    home->sound = sound;
}

void BuildRoad(Scene& scene) {
    auto canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    Label(canvas, "Road", Rect(140, 1560, 800, 100), "On the road");
    LabelledButton(canvas, "Home", Rect(360, 700, 360, 200), "Home")->onClick().AddListener([] {
        Forget(SceneManager::LoadScene(kHomeScene));
    });
}

}  // namespace

void RegisterScenes() {
    SceneManager::Register(kHomeScene, BuildHome);
    SceneManager::Register(kRoadScene, BuildRoad);
}

std::vector<std::string> OpenDialogs() {
    auto& dialog = WelcomeDialog();
    if (dialog) return {"Welcome"};
    return {};
}

}  // namespace host::demo
