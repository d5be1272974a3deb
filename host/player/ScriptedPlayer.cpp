/*
 * Drives the user interface as fingers and a keyboard would. A path or a button label is resolved
 * to an object, touches or keys are queued as input, and engine frames are run so that the queued
 * input is processed before the call returns. Taps, holds and swipes compare the event system's
 * acted count from before and after to tell whether anything responded. A gesture that did nothing
 * comes back with a reason, while a path that finds nothing or a widget of the wrong kind throws
 * PlayerException. The dialog provider is shared static state that stays set until it is replaced
 * or reset.
 */
#include "host/player/ScriptedPlayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <sstream>

#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/input/Input.h"
#include "host/screen/Screen.h"
#include "host/ui/Canvas.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Graphic.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/Selectable.h"

namespace host {
namespace {

constexpr int kFinger = 0;

// The provider lives in a function-local static, created on first use, and the reference returned
// lets callers both read and replace it. An empty function means that no provider is set.
std::function<std::vector<std::string>()>& DialogProvider() {
    static std::function<std::vector<std::string>()> p;
    return p;
}

// Empty segments are dropped, so "/Menu//Play/" gives "Menu" and "Play", and "/" gives no segments
// at all, which Find rejects.
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> out;
    std::string seg;
    std::istringstream in(path);
    while (std::getline(in, seg, '/'))
        if (!seg.empty()) out.push_back(seg);
    return out;
}

// "Name[2]" -> ("Name", 2); "Name" -> ("Name", 0).
std::pair<std::string, int> Indexed(const std::string& seg) {
    // The shortest indexed form has four characters, as in "A[0]"; a bare "[0]" stays a plain
    // name.
    if (seg.size() > 3 && seg.back() == ']') {
        const auto open = seg.rfind('[');
        if (open != std::string::npos) {
            // For "Row[12]" the bracket is at 3 and the size is 7, so this takes 2 characters from
            // position 4: "12". Anything but digits, as in "Row[x]", leaves the whole segment as
            // the name.
            const std::string digits = seg.substr(open + 1, seg.size() - open - 2);
            if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos)
                return {seg.substr(0, open), std::stoi(digits)};
        }
    }
    return {seg, 0};
}

std::vector<Ref<GameObject>> Roots() {
    std::vector<Ref<GameObject>> roots;
    for (GameObject* o : GameObject::LoadedObjects(false))
        if (!o->Parent()) roots.push_back(o->Self());
    return roots;
}

// The index counts from zero and only among candidates that match: "Row[1]" is the second object
// named Row, whatever lies between, and "*[1]" is the second candidate of any name. Too few
// matches give a null Ref.
Ref<GameObject> Pick(const std::vector<Ref<GameObject>>& candidates, const std::string& seg) {
    const auto [name, index] = Indexed(seg);
    int seen = 0;
    for (const auto& c : candidates) {
        if (name != "*" && c->Name() != name) continue;
        if (seen++ == index) return c;
    }
    return {};
}

// Gestures aim at this point in screen coordinates. It throws rather than returning a reason, so
// an object without a RectTransform ends the gesture with an exception.
Vector2 Centre(const GameObject& o) {
    auto rt = o.GetComponent<RectTransform>();
    if (!rt) throw PlayerException("'" + o.Name() + "' has no rectangle to touch");
    return rt->ScreenRect().center();
}

// An object counts as under itself, because the walk up the parents starts at inner. A null inner
// gives false.
bool IsUnder(const GameObject* inner, const GameObject* outer) {
    for (const GameObject* o = inner; o; o = o->Parent().Get())
        if (o == outer) return true;
    return false;
}

// The widget hit is the target, lies on it, or is what the target (a label, an icon that
// takes no hits) lies on.
bool Reaches(const GameObject* hit, const GameObject& target) {
    return IsUnder(hit, &target) || IsUnder(&target, hit);
}

// The count has no meaning by itself; gestures take it before queueing input and look for a change
// afterwards.
std::uint64_t Acted() {
    auto es = EventSystem::Ensure();
    return es->ActedCount();
}

// The cap of 1000 keeps the loop finite if the queue never empties.
void RunUntilInputConsumed() {
    // One frame per queued event, and one more so that the last one is processed.
    for (int i = 0; i < 1000 && Input::HasQueuedEvents(); ++i) Engine::Instance().RunFrame();
    Engine::Instance().RunFrame();
}

// After a gesture that reached the widget but did nothing: what took it, and why it did not act.
std::string WhyNothingActed(const GameObject& o) {
    const auto hits = EventSystem::RaycastAll(Centre(o));
    GameObject* top = hits.empty() ? nullptr : hits.front().gameObject.Get();
    // A click handler is looked for first and a press handler only if there is none, so the
    // message names the widget that would have taken the tap, which may differ from the object the
    // script named.
    GameObject* handler = EventSystem::FindHandler<IPointerClickHandler>(top);
    if (!handler) handler = EventSystem::FindHandler<IPointerDownHandler>(top);
    if (!handler) return "nothing there takes a tap";
    if (auto s = handler->GetComponent<Selectable>(); s && !s->IsInteractable())
        return "'" + handler->Name() + "' is not interactable";
    return "nothing acted on the tap";
}

// The reason is kept only for a gesture that did nothing.
GestureResult Result(bool acted, std::string why) {
    if (acted) return {true, {}};
    return {false, std::move(why)};
}

constexpr int kSecondFinger = 1;
constexpr int kThirdFinger = 2;
// Bounds the loops that wait on unscaled time, so they end even if that time does not advance.
constexpr int kMaxFrames = 1000000;

// Line breaks are written as \n so that a text of several lines still takes one line in the screen
// listing.
std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '\n')
            out += "\\n";
        else if (c == '"')
            out += "\\\"";
        else
            out += c;
    }
    return out + "\"";
}

// Builds one line from the enabled components in their order, for example: Play [button, "Start"].
// The first cast that matches decides how a component is described, and kinds not tested for add
// nothing.
std::string Describe(const GameObject& o) {
    std::vector<std::string> parts;
    for (const auto& c : o.Components()) {
        if (!c || !c->Enabled()) continue;
        Component* p = c.Get();
        if (auto* t = dynamic_cast<Text*>(p)) {
            parts.push_back(Quote(t->text()));
        } else if (auto* img = dynamic_cast<Image*>(p)) {
            if (img->sprite() && !img->sprite()->name().empty())
                parts.push_back("image " + img->sprite()->name());
            if (img->type() == Image::Type::Filled) {
                std::ostringstream f;
                // Rounded to two decimals: 0.3333 becomes 33.33, then 33, then 0.33.
                f << "fill " << std::round(img->fillAmount() * 100) / 100;
                parts.push_back(f.str());
            }
        } else if (auto* tg = dynamic_cast<Toggle*>(p)) {
            parts.push_back(std::string("toggle ") + (tg->isOn() ? "on" : "off") +
                            (tg->IsInteractable() ? "" : " disabled"));
        } else if (auto* dd = dynamic_cast<Dropdown*>(p)) {
            parts.push_back("dropdown " + std::to_string(dd->value()) +
                            (dd->IsInteractable() ? "" : " disabled"));
        } else if (auto* in = dynamic_cast<InputField*>(p)) {
            parts.push_back("input " + Quote(in->text()) + (in->IsInteractable() ? "" : " disabled"));
        } else if (auto* sl = dynamic_cast<Slider*>(p)) {
            std::ostringstream v;
            v << "slider " << sl->value();
            parts.push_back(v.str());
        } else if (auto* b = dynamic_cast<Button*>(p)) {
            parts.push_back(b->IsInteractable() ? "button" : "button disabled");
        } else if (dynamic_cast<ScrollRect*>(p)) {
            parts.push_back("scroll");
        }
    }
    std::string line = o.Name();
    if (!parts.empty()) {
        line += " [";
        for (size_t i = 0; i < parts.size(); ++i) line += (i ? ", " : "") + parts[i];
        line += "]";
    }
    return line;
}

// An object that is active but faded out to zero alpha counts as hidden.
bool Shown(const GameObject& o) { return o.ActiveInHierarchy() && CanvasGroup::For(o).alpha > 0; }

// A hidden object ends the descent, so its whole subtree is left out. Each level indents by two
// spaces.
void Print(const GameObject& o, int depth, std::ostringstream& out) {
    if (!Shown(o)) return;
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << Describe(o) << '\n';
    for (const auto& child : o.Children()) Print(*child, depth + 1, out);
}

}  // namespace

// The first segment is matched among the root objects and each later one among the children of the
// object just found. The walk stops at the first segment without a match. There is no
// backtracking: with two roots named Panel, "Panel/Ok" looks only in the first, and "Panel[1]/Ok"
// is needed for the second.
Ref<GameObject> ScriptedPlayer::Find(const std::string& path) {
    const auto segs = Split(path);
    if (segs.empty()) throw PlayerException("Empty path");
    Ref<GameObject> at = Pick(Roots(), segs[0]);
    for (size_t i = 1; at && i < segs.size(); ++i) at = Pick(at->Children(), segs[i]);
    if (!at) throw PlayerException("No object at '" + path + "'");
    return at;
}

// An empty path counts as not existing too, since Find throws the same exception type for it.
bool ScriptedPlayer::Exists(const std::string& path) {
    try {
        Find(path);
        return true;
    } catch (const PlayerException&) {
        return false;
    }
}

// An empty answer means the object can be tapped. The cheaper state checks come before the
// raycast, so an inactive or disabled widget is reported as such and not as covered.
std::string ScriptedPlayer::WhyUnreachable(const GameObject& o) {
    if (!o.ActiveInHierarchy()) return "it is not active";
    // Only a Selectable on the object itself is looked at; a label inside a disabled button passes
    // here, and the tap's own result tells the rest.
    if (auto s = o.GetComponent<Selectable>(); s && (!s->IsInteractable() || !s->Enabled()))
        return "it is not interactable";
    const Vector2 at = Centre(o);
    const auto hits = EventSystem::RaycastAll(at);
    if (hits.empty()) return "nothing is hit at its centre";
    // Only the front hit matters, because that is what a finger would touch.
    if (!Reaches(hits.front().gameObject.Get(), o))
        return "'" + hits.front().gameObject->Name() + "' covers it";
    return {};
}

// Prefers a button that can be tapped: with two labelled "OK", one of them covered, the uncovered
// one is chosen whatever the order. If none can be reached, the first match is still returned, so
// the gesture can say why instead of claiming that there is no such button.
Ref<GameObject> ScriptedPlayer::FindButton(const std::string& label) {
    Ref<GameObject> firstUnreachable;
    for (GameObject* o : GameObject::LoadedObjects(true)) {
        auto button = o->GetComponent<Button>();
        if (!button || !button->Enabled()) continue;
        auto text = o->GetComponent<Text>();
        if (!text) text = o->GetComponentInChildren<Text>(false);
        if (!text || text->text() != label) continue;
        if (WhyUnreachable(*o).empty()) return o->Self();
        if (!firstUnreachable) firstUnreachable = o->Self();
    }
    if (firstUnreachable) return firstUnreachable;
    throw PlayerException("No active button labelled \"" + label + "\"");
}

GestureResult ScriptedPlayer::Tap(const std::string& path) { return Tap(Find(path)); }

GestureResult ScriptedPlayer::Tap(const Ref<GameObject>& o) {
    if (auto why = WhyUnreachable(*o); !why.empty()) return {false, why};
    // Taken before any input is queued, so whatever the touch sets off is counted.
    const auto before = Acted();
    const Vector2 at = Centre(*o);
    Input::QueueTouchDown(kFinger, at);
    Input::QueueTouchUp(kFinger);
    RunUntilInputConsumed();
    if (Acted() != before) return {true, {}};
    // The frames just run may have destroyed the object, so the Ref is tested before it is used
    // again.
    return {false, o ? WhyNothingActed(*o) : "it was destroyed"};
}

GestureResult ScriptedPlayer::LongPress(const std::string& path, double seconds) {
    return LongPress(Find(path), seconds);
}

GestureResult ScriptedPlayer::LongPress(const Ref<GameObject>& o, double seconds) {
    if (auto why = WhyUnreachable(*o); !why.empty()) return {false, why};
    const auto before = Acted();
    const Vector2 at = Centre(*o);
    Input::QueueTouchDown(kFinger, at);
    // This frame runs before the end time is worked out, so the hold is measured from after it and
    // not from when the touch was queued.
    Engine::Instance().RunFrame();
    const double until = Clock::UnscaledTime() + seconds;
    for (int i = 0; i < kMaxFrames && Clock::UnscaledTime() < until; ++i) Engine::Instance().RunFrame();
    Input::QueueTouchUp(kFinger);
    RunUntilInputConsumed();
    // The comparison covers the press, the hold and the release together, so a widget that acts at
    // any of these points counts.
    return Result(Acted() != before, "nothing acted on the hold");
}

// Unlike a tap, this does not ask whether the widget is interactable, only whether it is active
// and in front at its centre.
GestureResult ScriptedPlayer::Drag(const std::string& path, Vector2 delta, int steps) {
    auto o = Find(path);
    if (!o->ActiveInHierarchy()) return {false, "it is not active"};
    const Vector2 from = Centre(*o);
    const auto hits = EventSystem::RaycastAll(from);
    if (hits.empty()) return {false, "nothing is hit at its centre"};
    if (!Reaches(hits.front().gameObject.Get(), *o))
        return {false, "'" + hits.front().gameObject->Name() + "' covers it"};
    auto result = Swipe(from, from + delta, steps);
    // Swipe's general reason is replaced, since here the target is known to have been under the
    // finger.
    if (!result) result.why = "nothing there takes a drag";
    return result;
}

GestureResult ScriptedPlayer::Swipe(Vector2 from, Vector2 to, int steps) {
    // With zero or fewer steps no move would be queued and the finger would lift where it landed.
    steps = std::max(1, steps);
    const auto before = Acted();
    Input::QueueTouchDown(kFinger, from);
    // With 4 steps the moves go to 1/4, 2/4, 3/4 and 4/4 of the way; counting from 1 makes the
    // last move land on the end point.
    for (int i = 1; i <= steps; ++i)
        Input::QueueTouchMove(kFinger,
                              Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    Input::QueueTouchUp(kFinger);
    EventSystem::Ensure();
    RunUntilInputConsumed();
    return Result(Acted() != before, "nothing acted on the swipe");
}

void ScriptedPlayer::Pinch(Vector2 centre, float fromDistance, float toDistance, int steps) {
    steps = std::max(1, steps);
    const Vector2 axis{1, 0};
    // Each finger sits half the distance from the centre, on the side given by the sign: a
    // distance of 200 puts them 100 pixels to the left and to the right.
    auto at = [&](float distance, float side) { return centre + axis * (side * distance / 2); };
    EventSystem::Ensure();
    Input::QueueTouchDown(kFinger, at(fromDistance, -1));
    Input::QueueTouchDown(kSecondFinger, at(fromDistance, 1));
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const float d = fromDistance + (toDistance - fromDistance) * t;
        Input::QueueTouchMove(kFinger, at(d, -1));
        Input::QueueTouchMove(kSecondFinger, at(d, 1));
    }
    Input::QueueTouchUp(kFinger);
    Input::QueueTouchUp(kSecondFinger);
    RunUntilInputConsumed();
}

GestureResult ScriptedPlayer::Pinch(const std::string& path, float factor, int steps) {
    auto o = Find(path);
    // Written as a negated comparison so that NaN is refused as well as zero and negative factors.
    if (!(factor > 0)) throw PlayerException("a pinch factor must be above 0");
    if (!o->ActiveInHierarchy()) return {false, "it is not active"};
    const Vector2 centre = Centre(*o);
    const auto hits = EventSystem::RaycastAll(centre);
    if (hits.empty()) return {false, "nothing is hit at its centre"};
    if (!Reaches(hits.front().gameObject.Get(), *o))
        return {false, "'" + hits.front().gameObject->Name() + "' covers it"};
    constexpr float kStartDistance = 200;
    // A factor of 1.5 moves the fingers from 200 to 300 pixels apart, and 0.5 brings them to 100.
    Pinch(centre, kStartDistance, kStartDistance * factor, steps);
    // Success here means that the fingers reached the target; whether anything responded to the
    // pinch is not measured.
    return {true, {}};
}

void ScriptedPlayer::TwoFingerSwipe(Vector2 from, Vector2 to, int steps) {
    steps = std::max(1, steps);
    // The fingers sit across the line of movement (or side by side for a swipe of nothing).
    const Vector2 along = to - from;
    const float length = along.Magnitude();
    // The direction is turned by a right angle and scaled to length 1. For a move of (0, 100) this
    // gives (-1, 0), so the fingers travel 50 pixels either side of the line, 100 apart. The
    // zero-length case avoids dividing by zero.
    const Vector2 across = length > 0 ? Vector2{-along.y / length, along.x / length} : Vector2{1, 0};
    const Vector2 offset = across * 50;
    EventSystem::Ensure();
    Input::QueueTouchDown(kFinger, from - offset);
    Input::QueueTouchDown(kSecondFinger, from + offset);
    for (int i = 1; i <= steps; ++i) {
        const Vector2 p = Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps));
        Input::QueueTouchMove(kFinger, p - offset);
        Input::QueueTouchMove(kSecondFinger, p + offset);
    }
    Input::QueueTouchUp(kFinger);
    Input::QueueTouchUp(kSecondFinger);
    RunUntilInputConsumed();
}

// Two fingers go down first, 150 pixels either side of the point, and stay down while the third
// goes down and up between them. The frames run in between keep the steps from being queued as one
// batch.
void ScriptedPlayer::ThirdFingerTap(Vector2 at) {
    EventSystem::Ensure();
    Input::QueueTouchDown(kFinger, at - Vector2{150, 0});
    Input::QueueTouchDown(kSecondFinger, at + Vector2{150, 0});
    Engine::Instance().RunFrame();
    Input::QueueTouchDown(kThirdFinger, at);
    Engine::Instance().RunFrame();
    Input::QueueTouchUp(kThirdFinger);
    Engine::Instance().RunFrame();
    Input::QueueTouchUp(kFinger);
    Input::QueueTouchUp(kSecondFinger);
    RunUntilInputConsumed();
}

void ScriptedPlayer::PressBack() {
    Input::QueueKeyPress(KeyCode::Escape);
    RunUntilInputConsumed();
}

// Answers by how much the field's text grew, which may be less than what was sent if the field
// refuses some of it. Zero also stands for a field that is inactive or did not take the focus.
int ScriptedPlayer::Type(const std::string& path, const std::string& text, bool submit) {
    auto o = Find(path);
    auto field = o->GetComponent<InputField>();
    if (!field) throw PlayerException("'" + path + "' is not a text input");
    if (!o->ActiveInHierarchy()) return 0;
    field->ActivateInputField();
    if (!field->isFocused()) return 0;
    // The characters go through the keyboard's typed text, as a device delivers them.
    const auto before = static_cast<long>(field->text().size());
    Input::QueueText(text);
    RunUntilInputConsumed();
    // Measured before the line break is sent, so whatever submitting does to the text does not
    // change the count. A field that went from "ab" to "abcd" gives 2; one that shrank gives 0.
    const auto taken = static_cast<long>(field->text().size()) - before;
    // Typing may itself have ended the editing, in which case no line break is sent.
    if (submit && field->isFocused()) {
        Input::QueueText("\n");
        RunUntilInputConsumed();
    }
    return static_cast<int>(std::max(0L, taken));
}

// Goes to whatever has the focus; nothing is looked up or activated first.
void ScriptedPlayer::TypeKeys(const std::string& text) {
    Input::QueueText(text);
    RunUntilInputConsumed();
}

void ScriptedPlayer::PressKey(KeyCode key) {
    // The enter and backspace keys also type their character.
    if (key == KeyCode::Return) Input::QueueText("\n");
    if (key == KeyCode::Backspace) Input::QueueText("\b");
    Input::QueueKeyPress(key);
    RunUntilInputConsumed();
}

std::string ScriptedPlayer::LabelText(const std::string& path) { return LabelText(*Find(path)); }

// The object's own Text wins over one further down, so a button can be named by its path and still
// answer with its label.
std::string ScriptedPlayer::LabelText(const GameObject& o) {
    if (auto t = o.GetComponent<Text>()) return t->text();
    if (auto t = o.GetComponentInChildren<Text>(true)) return t->text();
    throw PlayerException("'" + o.Name() + "' has no text label");
}

std::string ScriptedPlayer::SpriteName(const std::string& path) {
    auto o = Find(path);
    auto img = o->GetComponent<Image>();
    if (!img) throw PlayerException("'" + path + "' has no image");
    // An image without a sprite answers with an empty name; only a missing Image component is an
    // error.
    return img->sprite() ? img->sprite()->name() : std::string();
}

Color ScriptedPlayer::WidgetColor(const std::string& path) {
    auto graphic = Find(path)->GetComponent<Graphic>();
    if (!graphic) throw PlayerException("'" + path + "' has no drawn widget");
    return graphic->color();
}

bool ScriptedPlayer::IsVisible(const std::string& path) { return IsVisible(*Find(path)); }

// Visible means shown and at least partly on the screen; being covered by another widget is not
// considered. An object without a rectangle has no position to test and counts as visible once
// shown.
bool ScriptedPlayer::IsVisible(const GameObject& o) {
    if (!Shown(o)) return false;
    auto rt = o.GetComponent<RectTransform>();
    if (!rt) return true;
    // The comparisons are strict, so a rectangle that merely touches an edge, such as one ending
    // at x = 0, is off the screen.
    const Rect r = rt->ScreenRect();
    return r.xMax() > 0 && r.yMax() > 0 && r.xMin() < static_cast<float>(Screen::width()) &&
           r.yMin() < static_cast<float>(Screen::height()) && r.width > 0 && r.height > 0;
}

std::vector<std::string> ScriptedPlayer::DialogStack() {
    return DialogProvider() ? DialogProvider()() : std::vector<std::string>{};
}

void ScriptedPlayer::SetDialogStackProvider(std::function<std::vector<std::string>()> provider) {
    DialogProvider() = std::move(provider);
}

void ScriptedPlayer::ResetForTests() { DialogProvider() = nullptr; }

// Too large a count is refused before any frame runs.
void ScriptedPlayer::Frames(int count) {
    if (count > kMaxFrames)
        throw PlayerException("at most " + std::to_string(kMaxFrames) + " frames at a time");
    Engine::Instance().Run(count);
}

// Zero or negative seconds run no frame. Reaching the frame cap before the end time throws, so a
// caller never takes a cut-off wait for a finished one.
void ScriptedPlayer::Wait(double seconds) {
    const double until = Clock::UnscaledTime() + seconds;
    for (int i = 0; i < kMaxFrames && Clock::UnscaledTime() < until; ++i) Engine::Instance().RunFrame();
    if (Clock::UnscaledTime() < until)
        throw PlayerException("the wait did not end within " + std::to_string(kMaxFrames) + " frames");
}

// The condition is tested before each frame, so one that already holds costs no frame, and a
// time-out of zero still gets one test.
bool ScriptedPlayer::WaitFor(const std::function<bool()>& condition, double timeoutSeconds) {
    using Real = std::chrono::steady_clock;
    const double until = Clock::UnscaledTime() + timeoutSeconds;
    // Both limits start at the same moment. If 10 seconds of unscaled time pass in 1 real second,
    // the loop goes on for about 9 more real seconds, sleeping 16 ms before each frame.
    const auto realUntil = Real::now() + std::chrono::duration_cast<Real::duration>(
                                             std::chrono::duration<double>(timeoutSeconds));
    for (int i = 0; i < kMaxFrames; ++i) {
        if (condition()) return true;
        if (Clock::UnscaledTime() >= until) {
            // The frames have spent the time-out; what other threads do (a server's reply)
            // runs on real time, so it gets as long again in real time, at a real frame pace.
            if (Real::now() >= realUntil) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        Engine::Instance().RunFrame();
    }
    // The last frame may have made the condition true, so it is tested once more after the cap.
    return condition();
}

// Limited by a number of frames instead of by time.
bool ScriptedPlayer::WaitUntil(const std::function<bool()>& condition, int maxFrames) {
    return Engine::Instance().RunUntil(condition, maxFrames);
}

std::string ScriptedPlayer::PrintScreen() {
    std::ostringstream out;
    for (const auto& root : Roots()) {
        // Root objects without a Canvas, on them or below, are skipped to keep the listing to the
        // user interface.
        if (!root->GetComponentInChildren<Canvas>()) continue;
        Print(*root, 0, out);
    }
    return out.str();
}

}  // namespace host
