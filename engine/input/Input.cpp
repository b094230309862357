/*
 * Turns raw pointer, key and scroll input into state that game code can poll one frame at a time.
 * Fed changes update a single shared state through Feed and FeedKey, which let a pointer or key
 * show at most one press or release per frame and queue later ones. EndFrame, which
 * FrameLoop::Step calls last, clears the frame's edges and replays queued changes, so a tap
 * shorter than a frame is still seen as a press and then a release. The event list bypasses the
 * queue and holds pointer events in the frame they were fed. Nothing here locks, so feeding and
 * polling belong on one thread.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {

enum class OpKind { Down, Up, Move };

struct PointerOp {
    OpKind kind;
    Vector2 position;
};

struct PointerState {
    int id = 0;
    bool down = false;         // as polling code sees it this frame
    // Differs from `down` while a press or release waits in heldOver. New presses and releases are
    // checked against this one, since `down` may lag behind.
    bool logicalDown = false;  // after everything fed so far, including held-over changes
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    bool moved = false;
    Vector2 position;
    // Where the pointer stood when the frame began, or where it was pressed if that happened this
    // frame; touch deltas are measured from here.
    Vector2 frameStart;
    std::deque<PointerOp> heldOver;

    bool EdgeThisFrame() const { return pressedThisFrame || releasedThisFrame; }
};

struct KeyState {
    bool held = false;
    bool logicalHeld = false;
    bool downThisFrame = false;
    bool upThisFrame = false;
    std::deque<bool> heldOver;  // true = press
};

struct InputState {
    std::vector<PointerState> pointers;  // in the order they went down
    std::map<std::string, KeyState, std::less<>> keys;
    std::vector<PointerEvent> events;
    Vector2 mouse;
    Vector2 scroll;
};

InputState& State() {
    static InputState state;
    return state;
}

bool IsMousePointer(int id) { return id == 0 || id == 1; }

// The result points into the vector, so it holds only until a pointer is added or erased.
PointerState* Find(int id) {
    for (auto& p : State().pointers)
        if (p.id == id) return &p;
    return nullptr;
}

// Changes the polled state; the caller has decided that the change belongs to this frame.
void Apply(PointerState& p, const PointerOp& op) {
    switch (op.kind) {
        case OpKind::Down:
            p.down = true;
            p.pressedThisFrame = true;
            p.moved = false;
            p.position = op.position;
            // Starting the delta at the press keeps the jump from an earlier release point out of
            // it when an entry is reused.
            p.frameStart = op.position;
            break;
        case OpKind::Up:
            p.down = false;
            p.releasedThisFrame = true;
            if (op.position != p.position) p.moved = true;
            p.position = op.position;
            break;
        case OpKind::Move:
            if (op.position != p.position) {
                p.position = op.position;
                p.moved = true;
            }
            break;
    }
    if (IsMousePointer(p.id)) State().mouse = op.position;
}

// A move is queued too once anything is waiting, or it would overtake an earlier release. Down,
// Up, Move in one frame applies the Down and holds the other two in order.
void Feed(PointerState& p, const PointerOp& op) {
    bool edge = op.kind != OpKind::Move;
    if (!p.heldOver.empty() || (edge && p.EdgeThisFrame())) {
        p.heldOver.push_back(op);
        return;
    }
    Apply(p, op);
}

// Down, up, down fed within one frame reads as down in that frame, up in the next and down in the
// third.
void FeedKey(KeyState& k, bool press) {
    if (!k.heldOver.empty() || k.downThisFrame || k.upThisFrame) {
        k.heldOver.push_back(press);
        return;
    }
    k.held = press;
    (press ? k.downThisFrame : k.upThisFrame) = true;
}

const KeyState* FindKey(std::string_view name) {
    auto& keys = State().keys;
    auto it = keys.find(Input::NormalizeKeyName(name));
    return it == keys.end() ? nullptr : &it->second;
}

// A press or release outranks movement: pressed at (10, 10) and moved to (14, 10) in the same
// frame gives Began with a delta of (4, 0). A pointer that moves and returns to its start still
// reports Moved, with a zero delta.
Touch MakeTouch(const PointerState& p) {
    Touch t;
    t.fingerId = p.id;
    t.position = p.position;
    t.deltaPosition = p.position - p.frameStart;
    if (p.pressedThisFrame)
        t.phase = TouchPhase::Began;
    else if (p.releasedThisFrame)
        t.phase = TouchPhase::Ended;
    else
        t.phase = p.moved ? TouchPhase::Moved : TouchPhase::Stationary;
    return t;
}

bool IsTouch(const PointerState& p) { return p.down || p.releasedThisFrame; }

}  // namespace

std::string Input::NormalizeKeyName(std::string_view name) {
    std::string out(name);
    // The cast matters because tolower is undefined for negative char values other than EOF.
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool Input::IsKnownKeyName(std::string_view name) {
    const std::string key = NormalizeKeyName(name);
    // One printable character is the key that types it (letters, digits, punctuation).
    if (key.size() == 1) return key[0] > ' ' && key[0] < 0x7F;
    static const char* const named[] = {
        "space", "return", "escape", "tab", "backspace", "delete", "insert", "home", "end", "page up",
        "page down", "caps lock", "scroll lock", "numlock clear", "printscreen", "pause", "menu",
        "application", "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt",
        "left gui", "right gui", "up", "down", "left", "right", "keypad enter", "keypad +", "keypad -",
        "keypad *", "keypad /", "keypad .", "keypad ="};
    for (const char* n : named)
        if (key == n) return true;
    // Accepts the prefix followed by one or two digits without a leading zero: "f12" passes, while
    // "f05" fails on its zero and "f25" on the range.
    auto numbered = [&](std::string_view prefix, int low, int high) {
        if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) return false;
        const std::string digits = key.substr(prefix.size());
        if (digits.size() > 2 || (digits.size() == 2 && digits[0] == '0')) return false;
        int n = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return false;
            n = n * 10 + (c - '0');
        }
        return n >= low && n <= high;
    };
    return numbered("f", 1, 24) || numbered("keypad ", 0, 9);
}

void Input::PointerDown(int id, Vector2 position) {
    auto& s = State();
    PointerState* p = Find(id);
    if (!p) {
        s.pointers.push_back(PointerState{});
        p = &s.pointers.back();
        p->id = id;
        p->position = p->frameStart = position;
    }
    // After Down, Up, Down in one frame `down` is still true but logicalDown is false by the third
    // call, so that call counts as a real press.
    if (p->logicalDown) {
        // A second press of a pressed pointer (a lost release) can only be a move.
        PointerMove(id, position);
        return;
    }
    p->logicalDown = true;
    s.events.push_back({PointerEventKind::Down, id, position});
    Feed(*p, {OpKind::Down, position});
}

void Input::PointerUp(int id, Vector2 position) {
    auto& s = State();
    PointerState* p = Find(id);
    // A release without a matching press leaves no event and no state change.
    if (!p || !p->logicalDown) return;
    p->logicalDown = false;
    s.events.push_back({PointerEventKind::Up, id, position});
    Feed(*p, {OpKind::Up, position});
}

void Input::PointerMove(int id, Vector2 position) {
    auto& s = State();
    s.events.push_back({PointerEventKind::Move, id, position});
    // A known pointer updates the mouse position through Apply, so a queued move shifts it only
    // when replayed.
    if (PointerState* p = Find(id)) {
        Feed(*p, {OpKind::Move, position});
    } else if (IsMousePointer(id)) {
        s.mouse = position;
    }
}

void Input::KeyDown(std::string name) {
    KeyState& k = State().keys[NormalizeKeyName(name)];
    if (k.logicalHeld) return;  // the system's key repeat
    k.logicalHeld = true;
    FeedKey(k, true);
}

void Input::KeyUp(std::string name) {
    auto& keys = State().keys;
    auto it = keys.find(NormalizeKeyName(name));
    // Uses find rather than operator[], so a stray release creates no entry.
    if (it == keys.end() || !it->second.logicalHeld) return;
    it->second.logicalHeld = false;
    FeedKey(it->second, false);
}

void Input::Scroll(Vector2 delta) { State().scroll += delta; }

void Input::SetMousePosition(Vector2 position) { State().mouse = position; }

bool Input::GetKey(std::string_view name) {
    const KeyState* k = FindKey(name);
    return k && k->held;
}

bool Input::GetKeyDown(std::string_view name) {
    const KeyState* k = FindKey(name);
    return k && k->downThisFrame;
}

bool Input::GetKeyUp(std::string_view name) {
    const KeyState* k = FindKey(name);
    return k && k->upThisFrame;
}

bool Input::anyKey() {
    for (auto& [name, k] : State().keys)
        if (k.held) return true;
    for (auto& p : State().pointers)
        if (p.down) return true;
    return false;
}

bool Input::anyKeyDown() {
    for (auto& [name, k] : State().keys)
        if (k.downThisFrame) return true;
    for (auto& p : State().pointers)
        if (p.pressedThisFrame) return true;
    return false;
}

bool Input::GetMouseButton(int button) {
    // Buttons are looked up as pointer ids 0 and 1; other button numbers read as false.
    const PointerState* p = IsMousePointer(button) ? Find(button) : nullptr;
    return p && p->down;
}

bool Input::GetMouseButtonDown(int button) {
    const PointerState* p = IsMousePointer(button) ? Find(button) : nullptr;
    return p && p->pressedThisFrame;
}

bool Input::GetMouseButtonUp(int button) {
    const PointerState* p = IsMousePointer(button) ? Find(button) : nullptr;
    return p && p->releasedThisFrame;
}

Vector2 Input::mousePosition() { return State().mouse; }

Vector2 Input::mouseScrollDelta() { return State().scroll; }

int Input::touchCount() {
    int n = 0;
    for (auto& p : State().pointers)
        if (IsTouch(p)) ++n;
    return n;
}

// The index counts pointers that are down or were released this frame, in the same order as
// touches(); it is not the finger id.
Touch Input::GetTouch(int index) {
    int i = 0;
    for (auto& p : State().pointers) {
        if (!IsTouch(p)) continue;
        if (i++ == index) return MakeTouch(p);
    }
    Log::Warning("[Input] GetTouch(" + std::to_string(index) + ") is out of range: " +
                 std::to_string(touchCount()) + " touches");
    return Touch{};
}

std::vector<Touch> Input::touches() {
    std::vector<Touch> out;
    for (auto& p : State().pointers)
        if (IsTouch(p)) out.push_back(MakeTouch(p));
    return out;
}

// The reference is to the live list, which grows as input is fed and is emptied by EndFrame; copy
// it to keep events longer.
const std::vector<PointerEvent>& Input::PointerEvents() { return State().events; }

void Input::EndFrame() {
    auto& s = State();
    for (auto& p : s.pointers) {
        p.pressedThisFrame = p.releasedThisFrame = p.moved = false;
        // Must precede the replay, so that replayed moves count towards the next frame's delta.
        p.frameStart = p.position;
        // Replays held-over changes up to the next press or release.
        while (!p.heldOver.empty()) {
            const PointerOp& op = p.heldOver.front();
            if (op.kind != OpKind::Move && p.EdgeThisFrame()) break;
            // `op` refers to the queue's front, so it is applied before being popped.
            Apply(p, op);
            p.heldOver.pop_front();
        }
    }
    // A pointer released this frame had its flag cleared above, so it goes now unless a replayed
    // change keeps it.
    std::erase_if(s.pointers, [](const PointerState& p) {
        return !p.down && !p.releasedThisFrame && p.heldOver.empty();
    });

    for (auto it = s.keys.begin(); it != s.keys.end();) {
        KeyState& k = it->second;
        k.downThisFrame = k.upThisFrame = false;
        // One change per frame is enough here, as each queued key change is an edge.
        if (!k.heldOver.empty()) {
            k.held = k.heldOver.front();
            (k.held ? k.downThisFrame : k.upThisFrame) = true;
            k.heldOver.pop_front();
        }
        if (!k.held && !k.downThisFrame && !k.upThisFrame && k.heldOver.empty())
            it = s.keys.erase(it);
        else
            ++it;
    }

    s.events.clear();
    s.scroll = Vector2::zero();
}

// Held keys and pointers vanish without a release edge or event, and a later release for them is
// ignored.
void Input::Reset() {
    auto& s = State();
    s.pointers.clear();
    s.keys.clear();
    s.events.clear();
    s.mouse = Vector2::zero();
    s.scroll = Vector2::zero();
    Cursor::visible = true;
    Cursor::lockState = CursorLockMode::None;
}

}  // namespace engine
