#include "host/input/Input.h"

#include "host/engine/Log.h"
#include "host/engine/gui/TouchInput.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

namespace host {
namespace {

struct TouchEvent {
    enum class Kind { Down, Move, Up, Cancel } kind;
    Vector2 position;
};

struct State {
    std::vector<Touch> touches;
    std::map<int, std::deque<TouchEvent>> touchQueue;
    std::size_t queuedTouchEvents = 0;             // over every finger's queue
    std::map<KeyCode, std::deque<bool>> keyQueue;  // true = down
    std::set<KeyCode> held, down, up;
    Vector2 pointer;
    bool mirrored = false;               // the GUI's touch view shows this state's touches
    std::vector<gui::Touch> guiTouches;  // the view's next contents, built here
    std::deque<std::string> textQueue;
    std::string typed;
    struct Listener {
        Input::FingerListenerId id;
        std::function<void(const Touch&)> fn;
    };
    std::vector<Listener> fingerUp;
    Input::FingerListenerId nextListener = 1;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount())
        throw std::out_of_range("Input::GetTouch: no touch " + std::to_string(index));
    return S().touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return S().touches; }
bool Input::GetKeyDown(KeyCode key) { return S().down.count(key) > 0; }
bool Input::GetKey(KeyCode key) { return S().held.count(key) > 0; }
bool Input::GetKeyUp(KeyCode key) { return S().up.count(key) > 0; }
Vector2 Input::mousePosition() { return S().pointer; }
const std::string& Input::inputString() { return S().typed; }

Input::FingerListenerId Input::AddFingerUpListener(std::function<void(const Touch&)> listener) {
    if (!listener) throw std::invalid_argument("AddFingerUpListener: the listener is empty");
    State& s = S();
    const FingerListenerId id = s.nextListener++;
    s.fingerUp.push_back({id, std::move(listener)});
    return id;
}

void Input::RemoveFingerUpListener(FingerListenerId id) {
    std::erase_if(S().fingerUp, [id](const State::Listener& l) { return l.id == id; });
}

void Input::QueueText(std::string characters) {
    if (!characters.empty()) S().textQueue.push_back(std::move(characters));
}

namespace {

void QueueTouch(int fingerId, TouchEvent e) {
    State& s = S();
    s.touchQueue[fingerId].push_back(e);
    ++s.queuedTouchEvents;
}

}  // namespace

void Input::QueueTouchDown(int fingerId, Vector2 p) { QueueTouch(fingerId, {TouchEvent::Kind::Down, p}); }
void Input::QueueTouchMove(int fingerId, Vector2 p) { QueueTouch(fingerId, {TouchEvent::Kind::Move, p}); }
void Input::QueueTouchUp(int fingerId) { QueueTouch(fingerId, {TouchEvent::Kind::Up, {}}); }
void Input::QueueTouchCancel(int fingerId) { QueueTouch(fingerId, {TouchEvent::Kind::Cancel, {}}); }
void Input::QueueKeyDown(KeyCode key) { S().keyQueue[key].push_back(true); }
void Input::QueueKeyUp(KeyCode key) { S().keyQueue[key].push_back(false); }

bool Input::HasQueuedEvents() {
    if (S().queuedTouchEvents > 0) return true;
    for (const auto& [k, q] : S().keyQueue)
        if (!q.empty()) return true;
    return !S().textQueue.empty();
}

void Input::Tick() {
    State& s = S();
    // Touches that ended last frame are gone; the others rest unless an event moves them.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // A held finger with nothing queued, the usual frame, walks no queues.
    for (auto q = s.touchQueue.begin(); s.queuedTouchEvents > 0 && q != s.touchQueue.end(); ++q) {
        auto& [finger, queue] = *q;
        if (queue.empty()) continue;
        const TouchEvent e = queue.front();
        queue.pop_front();
        --s.queuedTouchEvents;
        auto it = std::find_if(s.touches.begin(), s.touches.end(),
                               [finger = finger](const Touch& t) { return t.fingerId == finger; });
        switch (e.kind) {
            case TouchEvent::Kind::Down:
                if (it == s.touches.end())
                    s.touches.push_back({finger, e.position, {}, TouchPhase::Began, 1});
                break;
            case TouchEvent::Kind::Move:
                if (it != s.touches.end()) {
                    it->deltaPosition = e.position - it->position;
                    it->position = e.position;
                    it->phase = TouchPhase::Moved;
                }
                break;
            case TouchEvent::Kind::Up:
                if (it != s.touches.end()) it->phase = TouchPhase::Ended;
                break;
            case TouchEvent::Kind::Cancel:
                if (it != s.touches.end()) it->phase = TouchPhase::Canceled;
                break;
        }
    }
    if (!s.touches.empty()) s.pointer = s.touches.front().position;
    // The immediate-mode GUI reads touches through its own view; keep it the same frame.
    // While no finger has been down for a frame the view is left alone, so a view fed
    // directly (the GUI's own tests) stands.
    if (!s.touches.empty() || s.mirrored) {
        s.guiTouches.clear();  // keeps its storage: no allocation in a frame with a finger down
        for (const auto& t : s.touches)
            s.guiTouches.push_back({t.fingerId,
                                    {t.position.x, t.position.y},
                                    {t.deltaPosition.x, t.deltaPosition.y},
                                    static_cast<gui::TouchPhase>(static_cast<int>(t.phase))});
        gui::TouchInput::CopyTouches(s.guiTouches);
    }
    s.mirrored = !s.touches.empty();
    s.down.clear();
    s.up.clear();
    for (auto& [key, queue] : s.keyQueue) {
        if (queue.empty()) continue;
        const bool isDown = queue.front();
        queue.pop_front();
        if (isDown && !s.held.count(key)) {
            s.held.insert(key);
            s.down.insert(key);
        } else if (!isDown && s.held.count(key)) {
            s.held.erase(key);
            s.up.insert(key);
        }
    }
    s.typed.clear();
    if (!s.textQueue.empty()) {
        s.typed = std::move(s.textQueue.front());
        s.textQueue.pop_front();
    }
    std::vector<Touch> lifted;
    for (const auto& t : s.touches)
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) lifted.push_back(t);
    if (lifted.empty() || s.fingerUp.empty()) return;
    const auto listeners = s.fingerUp;  // a listener may add or remove listeners
    for (const auto& t : lifted) {
        for (const auto& l : listeners) {
            const bool stillThere = std::any_of(s.fingerUp.begin(), s.fingerUp.end(),
                                                [&](const State::Listener& x) { return x.id == l.id; });
            if (!stillThere) continue;
            try {
                l.fn(t);
            } catch (const std::exception& e) {
                Log::Error(std::string("Finger-up listener: ") + e.what());
            } catch (...) {
                Log::Error("Finger-up listener: unknown error");
            }
        }
    }
}

void Input::ResetForTests() {
    S() = State{};
    gui::TouchInput::Clear();
}

}  // namespace host
