/*
 * Gathers raw input events in a queue and turns them once per frame into state that other code
 * polls. The Queue functions append events; BeginFrame clears what lasted one frame, replays the
 * queue in order, and the getters read the result. An event is therefore invisible until the next
 * BeginFrame, which has to run before the frame's readers. The pointer is stored in window
 * coordinates with y down and flipped when read as mousePosition, whereas touches are stored with
 * y up.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <set>

namespace platform
{
namespace
{
// One record serves all kinds: code holds a button, key or finger id, and position holds the delta
// for a scroll.
struct Event
{
    enum Kind
    {
        Move,
        Button,
        Scroll,
        Key,
        TextEvent,
        TouchEvent
    } kind;
    int code = 0;
    bool down = false;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
    std::string text{};
};

// The held sets last until a release, while pressed, released, keysDown, keysUp, scroll and typed
// describe one frame only.
struct State
{
    std::vector<Event> queue;
    Vector2 pointer;
    std::array<bool, 3> held{};
    std::array<bool, 3> pressed{};
    std::array<bool, 3> released{};
    Vector2 scroll;
    std::set<int> keysHeld;
    std::set<int> keysDown;
    bool backKeyUsed = false;
    std::set<int> keysUp;
    std::string typed;
    bool textInput = false;
    std::vector<Touch> touches;
    int screenHeight = 1080;
    // The finger that drives the primary pointer (mouse button 0), as queued; -1 while none does.
    int primaryFinger = -1;
};

State& S()
{
    static State s;
    return s;
}

// The keys a focused text field takes for itself.
bool TypesText(int code)
{
    // Escape, Return, Tab and the arrows are absent, so they still act as ordinary keys while a
    // text field is active.
    return code == static_cast<int>(KeyCode::Backspace) || code == static_cast<int>(KeyCode::Space) ||
           (code >= 'a' && code <= 'z') || (code >= '0' && code <= '9');
}

Vector2 ToYUp(Vector2 window)
{
    // With a height of 1080, a window y of 80 becomes 1000.
    return {window.x, static_cast<float>(S().screenHeight) - window.y};
}
} // namespace

KeyCode KeyCodeFromName(std::string_view name)
{
    std::string lower;
    for (char c : name)
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    static const std::map<std::string, KeyCode, std::less<>> names = {
        {"escape", KeyCode::Escape},  {"esc", KeyCode::Escape},
        {"back", KeyCode::Escape},    {"return", KeyCode::Return},
        {"enter", KeyCode::Return},   {"space", KeyCode::Space},
        {"tab", KeyCode::Tab},        {"backspace", KeyCode::Backspace},
        {"up", KeyCode::UpArrow},     {"down", KeyCode::DownArrow},
        {"left", KeyCode::LeftArrow}, {"right", KeyCode::RightArrow},
        {"f1", KeyCode::F1},          {"f2", KeyCode::F2},
        {"f3", KeyCode::F3},          {"f4", KeyCode::F4},
        {"f5", KeyCode::F5},          {"f6", KeyCode::F6},
        {"f7", KeyCode::F7},          {"f8", KeyCode::F8},
        {"f9", KeyCode::F9},          {"f10", KeyCode::F10},
        {"f11", KeyCode::F11},        {"f12", KeyCode::F12},
    };
    if (auto it = names.find(lower); it != names.end())
        return it->second;
    // Letters and digits need no table entry, because their key code is the lower-case character
    // itself: "A" gives 'a'. TypesText relies on the same codes.
    if (lower.size() == 1 && std::isalnum(static_cast<unsigned char>(lower[0])))
        return static_cast<KeyCode>(lower[0]);
    return KeyCode::None;
}

void Input::QueuePointerMove(Vector2 p)
{
    S().queue.push_back({Event::Move, 0, false, p});
}
void Input::QueueMouseButton(int button, bool down, Vector2 p)
{
    S().queue.push_back({Event::Button, button, down, p});
}
void Input::QueueScroll(Vector2 delta)
{
    S().queue.push_back({Event::Scroll, 0, false, delta});
}
void Input::QueueKey(KeyCode key, bool down)
{
    S().queue.push_back({Event::Key, static_cast<int>(key), down, {}});
}
void Input::QueueText(std::string_view utf8)
{
    Event e{Event::TextEvent, 0, false, {}, TouchPhase::Began, std::string(utf8)};
    S().queue.push_back(std::move(e));
}
void Input::QueueTouch(int fingerId, TouchPhase phase, Vector2 p)
{
    auto& s = S();
    s.queue.push_back({Event::TouchEvent, fingerId, false, p, phase});
    // The first finger down while no other drives the pointer also moves and presses the pointer, so the
    // UI and the click handler see a touch as they see the mouse.
    bool ends = phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
    // primaryFinger changes when the touch is queued, not when it is replayed, so several touches
    // queued within one frame are still told apart.
    if (phase == TouchPhase::Began && s.primaryFinger < 0)
    {
        s.primaryFinger = fingerId;
        QueuePointerMove(p);
        QueueMouseButton(0, true, p);
    }
    else if (fingerId == s.primaryFinger && !ends)
        QueuePointerMove(p);
    else if (fingerId == s.primaryFinger)
    {
        QueueMouseButton(0, false, p);
        // A second finger still down does not take over: its moves leave the pointer alone, and
        // only the next finger to begin drives it.
        s.primaryFinger = -1;
    }
}

void Input::BeginFrame()
{
    auto& s = S();
    // held and keysHeld are kept, since a button or key stays down across frames until its release
    // arrives.
    s.pressed = {};
    s.released = {};
    s.scroll = {};
    s.keysDown.clear();
    s.backKeyUsed = false;
    s.keysUp.clear();
    s.typed.clear();
    // Touches that ended last frame go; the others stand still until they move.
    std::erase_if(s.touches, [](const Touch& t)
                  { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : s.touches)
    {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    auto events = std::move(s.queue);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before new events
    // arrive.
    s.queue.clear();
    for (auto& e : events)
    {
        switch (e.kind)
        {
        case Event::Move:
            s.pointer = e.position;
            break;
        case Event::Button:
            s.pointer = e.position;
            // A button outside 0 to 2 still moves the pointer but is otherwise ignored, which
            // keeps the array index in range.
            if (e.code >= 0 && e.code < 3)
            {
                auto i = static_cast<size_t>(e.code);
                // Only a change counts, so a repeated down is no new press. A press and release in
                // one frame set both flags and leave held false, so a quick click is not lost.
                if (e.down && !s.held[i])
                    s.pressed[i] = true;
                if (!e.down && s.held[i])
                    s.released[i] = true;
                s.held[i] = e.down;
            }
            break;
        case Event::Scroll:
            // Several scroll events in one frame add up.
            s.scroll = s.scroll + e.position;
            break;
        case Event::TextEvent:
            // Text that arrives while no field is active is dropped.
            if (s.textInput)
                s.typed += e.text;
            break;
        case Event::Key:
            // Keys taken here never reach keysDown or keysUp, so typing "a" does not also trigger
            // a shortcut on that key.
            if (s.textInput && TypesText(e.code))
            {
                // The text field takes it (a Backspace as an erase; the characters come as text).
                if (e.down && e.code == static_cast<int>(KeyCode::Backspace) && !s.keysHeld.count(e.code))
                    s.typed += '\b';
                // Still tracked as held, so a key that is down when the field closes does not
                // count as a new press when it repeats.
                if (e.down)
                    s.keysHeld.insert(e.code);
                else
                    s.keysHeld.erase(e.code);
                break;
            }
            if (e.down)
            {
                // A repeated down of a held key is no new press.
                if (!s.keysHeld.count(e.code))
                    s.keysDown.insert(e.code);
                s.keysHeld.insert(e.code);
            }
            else
            {
                // erase returns how many it removed, so a release without a recorded press reports
                // nothing.
                if (s.keysHeld.erase(e.code))
                    s.keysUp.insert(e.code);
            }
            break;
        case Event::TouchEvent:
        {
            Vector2 pos = ToYUp(e.position);
            auto it = std::find_if(s.touches.begin(), s.touches.end(),
                                   [&](const Touch& t) { return t.fingerId == e.code; });
            if (it == s.touches.end())
            {
                // The end of an unknown finger is ignored, while its first other event starts a
                // touch as Began, even if it came as a move.
                if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled)
                    break;
                s.touches.push_back({e.code, pos, {}, TouchPhase::Began});
                break;
            }
            // Moves within one frame add up: 10 and then 5 pixels give a delta of 15.
            it->deltaPosition = it->deltaPosition + (pos - it->position);
            it->position = pos;
            // A touch that began this frame keeps Began through later moves, so readers do not
            // miss its start. An end or cancel does replace it.
            if (it->phase != TouchPhase::Began || e.phase == TouchPhase::Ended ||
                e.phase == TouchPhase::Canceled)
                it->phase = e.phase;
            break;
        }
        }
    }
}

Vector3 Input::mousePosition()
{
    Vector2 p = ToYUp(S().pointer);
    return {p.x, p.y, 0.0f};
}
Vector2 Input::pointerWindowPosition()
{
    return S().pointer;
}
bool Input::GetMouseButton(int b)
{
    return b >= 0 && b < 3 && S().held[static_cast<size_t>(b)];
}
bool Input::GetMouseButtonDown(int b)
{
    return b >= 0 && b < 3 && S().pressed[static_cast<size_t>(b)];
}
bool Input::GetMouseButtonUp(int b)
{
    return b >= 0 && b < 3 && S().released[static_cast<size_t>(b)];
}
Vector2 Input::mouseScrollDelta()
{
    return S().scroll;
}
bool Input::GetKey(KeyCode k)
{
    return S().keysHeld.count(static_cast<int>(k)) > 0;
}
void Input::UseBackKey()
{
    // Only sets a flag for this frame. GetKeyDown still reports the key, so other handlers must
    // ask backKeyUsed themselves.
    S().backKeyUsed = true;
}

bool Input::backKeyUsed()
{
    return S().backKeyUsed;
}

bool Input::GetKeyDown(KeyCode k)
{
    return S().keysDown.count(static_cast<int>(k)) > 0;
}
// Returns a reference to shared text that BeginFrame clears, so copy it to keep it longer.
const std::string& Input::inputString()
{
    return S().typed;
}
void Input::SetTextInputActive(bool active)
{
    // Checked when events are replayed, not when queued, so it also governs text already waiting.
    S().textInput = active;
}
bool Input::textInputActive()
{
    return S().textInput;
}
bool Input::anyKeyDown()
{
    const State& s = S();
    // Keys taken by a text field do not count, as they never enter keysDown.
    return !s.keysDown.empty() || s.pressed[0] || s.pressed[1] || s.pressed[2] ||
           std::any_of(s.touches.begin(), s.touches.end(),
                       [](const Touch& t) { return t.phase == TouchPhase::Began; });
}

bool Input::GetKeyUp(KeyCode k)
{
    return S().keysUp.count(static_cast<int>(k)) > 0;
}
int Input::touchCount()
{
    return static_cast<int>(S().touches.size());
}
Touch Input::GetTouch(int index)
{
    auto& t = S().touches;
    // An index out of range gives a default Touch instead of failing.
    return index >= 0 && static_cast<size_t>(index) < t.size() ? t[static_cast<size_t>(index)] : Touch{};
}
Vector2 Input::ScreenToWindow(Vector2 screen)
{
    // The same flip as ToYUp, which is its own inverse: 1080 - (1080 - 80) is 80 again.
    return {screen.x, static_cast<float>(S().screenHeight) - screen.y};
}
int Input::screenHeight()
{
    return S().screenHeight;
}
void Input::SetScreenHeight(int pixels)
{
    S().screenHeight = pixels;
}

void Input::Reset()
{
    // The height survives the reset; otherwise positions would be flipped against the default of
    // 1080. Queued events, held keys and touches are all dropped.
    int h = S().screenHeight;
    S() = State{};
    S().screenHeight = h;
}

} // namespace platform
