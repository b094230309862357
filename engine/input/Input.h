#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = -1;
    Vector2 position;
    Vector2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Ended;
};

enum class PointerEventKind { Down, Up, Move };

// One pointer change as it arrived; the UI event system replays these in order.
struct PointerEvent {
    PointerEventKind kind = PointerEventKind::Move;
    int id = 0;
    Vector2 position;
};

enum class CursorLockMode { None, Locked, Confined };

// The desktop shows its own cursor; these only remember what the game asked for.
struct Cursor {
    static inline bool visible = true;
    static inline CursorLockMode lockState = CursorLockMode::None;
};

// Pointer, touch and key state for one frame. Fed by a front end (the window or a headless script)
// and read by game code and the UI. Main thread only.
//
// Pointers: on the desktop the mouse is the finger. Pointer id 0 is mouse button 0 (the finger),
// id 1 is the right button; other ids are further fingers. Every pressed pointer is also a touch,
// ordered by when it went down; hover moves (pointer not pressed) only move the mouse position.
// Positions are in screen pixels, origin at the bottom left.
//
// Key names are lower-case SDL key names, so a front end can feed SDL_GetKeyName() lower-cased.
// Reading and feeding ignore case. The names the game uses:
//   letters "a" .. "z", digits "0" .. "9", "space", "return", "escape", "tab", "backspace",
//   "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt",
//   "up", "down", "left", "right", "f1" .. "f12".
//
// Edges: each key and each pointer changes at most once per frame. A second change fed before the
// frame ends (a press and a release between two frames, as a script or a fast tap gives) is held
// over to the next frame, so polling code sees the press on one frame and the release on the next
// and never misses a tap. PointerEvents() is not held over: it lists every change as it arrived.
class Input {
public:
    // Feeding.
    static void PointerDown(int id, Vector2 position);
    static void PointerUp(int id, Vector2 position);
    static void PointerMove(int id, Vector2 position);
    static void KeyDown(std::string name);
    static void KeyUp(std::string name);
    static void Scroll(Vector2 delta);
    static void SetMousePosition(Vector2 position);

    // Reading.
    static bool GetKey(std::string_view name);      // held
    static bool GetKeyDown(std::string_view name);  // pressed this frame
    static bool GetKeyUp(std::string_view name);    // released this frame
    static bool anyKey();
    static bool anyKeyDown();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static Vector2 mouseScrollDelta();  // summed over this frame
    static int touchCount();
    // Out-of-range indices log a warning and give an ended touch with id -1.
    static Touch GetTouch(int index);
    static std::vector<Touch> touches();
    static const std::vector<PointerEvent>& PointerEvents();

    // Frame edges: the frame loop calls EndFrame after the last reader of the frame.
    static void EndFrame();
    // Forgets everything, including the cursor state. For tests and scene restarts.
    static void Reset();

    static std::string NormalizeKeyName(std::string_view name);
    // Whether a keyboard has a key of that name (any case): the names above, the other keys of a
    // desktop keyboard SDL names ("delete", "home", "page up", "caps lock", "keypad 5", "f13" ..
    // "f24"...) and single printable characters ("-", "/", ...). Scripts are checked against it,
    // so a misspelt key stops the script before it runs instead of pressing nothing.
    static bool IsKnownKeyName(std::string_view name);
};

}  // namespace engine
