/*
 * Turns a script's text into a list of checked commands and plays them back between frames. Load
 * reads a file and hands it to Parse, which refuses the script at the first bad line and rewrites
 * some arguments into the shape Execute expects, so the two must change together. BeforeFrame
 * walks the list with next_ and stops when a wait, a frame count or a loading scene holds it.
 * Execute carries out the built-in commands itself and passes the others to handlers, which must
 * be registered before their command's turn comes. The remaining code builds the JSON of
 * dump-scene and writes output files.
 */
#include "app/ScriptRunner.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <typeinfo>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Terrain.h"
#include "engine/render/Texture.h"
#include "engine/core/DebugHooks.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/services/LocalAdsService.h"
#include "engine/services/LocalStoreService.h"
#include "engine/storage/OutputFile.h"
#include "engine/ui/UiScript.h"
#include "engine/time/Time.h"
#include "app/Options.h"

namespace {

// Strips blanks at both ends and keeps those inside, since object names hold spaces. The early
// return is needed: for an all-blank text b is npos, and substr would throw on it.
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Takes the whole word or nothing: "2.5" passes, while "3m" stops after one character of two and
// is refused. std::stod throws on a word that is no number and on one out of range, such as 1e999;
// both end as false. `out` may be written even then, so it means something only after true.
bool ParseFloat(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        // "nan" and "inf" parse too, and would make a wait endless or a position meaningless.
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

}  // namespace

bool ScriptRunner::WriteOutput(const std::string& path, const std::string& text, std::string& error) {
    std::string bytes;
    bytes.reserve(text.size() + 1);
    bytes += text;
    // The newline is added before the write so that it goes through the same temporary file and
    // rename as the text.
    bytes += '\n';
    return engine::WriteOutputFile(path, bytes, error);
}

// CheckOutputPaths looks only at the commands named here: a new command that writes a file has to
// join this list, or its path goes unchecked before the run.
bool ScriptRunner::IsOutputCommand(std::string_view command) {
    return command == "dump-save" || command == "dump-scene" || command == "dump-ui" || command == "screenshot";
}

// Goes through the parsed commands in script order, so it has to come after Load or Parse. The
// path is c.rest, not a word of c.args, as a file name may hold spaces.
bool ScriptRunner::CheckOutputPaths(const std::function<std::string(const std::string& path)>& refusal,
                                    std::string& error) const {
    for (const Command& c : commands_) {
        if (!IsOutputCommand(c.name)) continue;
        const std::string why = refusal(c.rest);
        if (why.empty()) continue;
        error = source_ + ":" + std::to_string(c.line) + ": " + c.name + ": " + why;
        return false;
    }
    return true;
}

namespace {

engine::Json Vec(engine::Vector3 v) {
    return engine::Json::Object({{"x", v.x}, {"y", v.y}, {"z", v.z}});
}

// Describes one object with its components, then calls itself for each child, so the JSON nests as
// the hierarchy does. `go` must not be null.
engine::Json DumpObject(const engine::GameObject* go) {
    engine::Json o = engine::Json::Object();
    o["name"] = go->name;
    o["active"] = go->activeSelf();
    o["activeInHierarchy"] = go->activeInHierarchy();
    o["layer"] = go->layer();
    o["tag"] = go->tag;
    o["position"] = Vec(go->transform()->position());
    engine::Json comps = engine::Json::Array();
    for (auto& c : go->components()) {
        engine::Json cj = engine::Json::Object();
        cj["type"] = engine::DemangleTypeName(typeid(*c).name());
        cj["enabled"] = c->isActiveAndEnabled();
        if (auto* body = dynamic_cast<const engine::Rigidbody*>(c.get())) {
            cj["position"] = Vec(body->transform()->position());
            cj["sleeping"] = body->IsSleeping();
        }
        // Which picture a surface is drawn with, empty for a plain colour.
        const engine::Material* material = nullptr;
        if (auto* renderer = dynamic_cast<const engine::Renderer*>(c.get())) material = renderer->sharedMaterialPointer();
        if (auto* terrain = dynamic_cast<const engine::Terrain*>(c.get())) material = terrain->sharedMaterial().get();
        if (material) {
            auto texture = material->mainTexture();
            // An empty string means a material without a texture; a component without a material
            // has no mainTexture key at all.
            cj["mainTexture"] = texture ? texture->name() : std::string();
        }
        if (auto* agent = dynamic_cast<const engine::NavMeshAgent*>(c.get())) {
            cj["position"] = Vec(agent->transform()->position());
            cj["destination"] = Vec(agent->destination());
            cj["pathStatus"] = engine::NavMeshPathStatusName(agent->pathStatus());
            cj["pathPending"] = agent->pathPending();
            cj["hasPath"] = agent->hasPath();
            cj["onNavMesh"] = agent->isOnNavMesh();
            // Unknown while a path is pending: JSON has no infinity.
            const float left = agent->remainingDistance();
            cj["remainingDistance"] = std::isfinite(left) ? engine::Json(left) : engine::Json();
        }
        if (auto* obstacle = dynamic_cast<const engine::NavMeshObstacle*>(c.get())) {
            cj["carving"] = obstacle->carving();
            cj["carved"] = obstacle->isCarved();
            cj["radius"] = obstacle->radius();
        }
        // Components with no debug state of their own get no "state" key, rather than a null one.
        if (engine::Json state = engine::DebugHooks::ComponentState(*c); !state.IsNull()) cj["state"] = std::move(state);
        comps.PushBack(std::move(cj));
    }
    o["components"] = std::move(comps);
    engine::Json children = engine::Json::Array();
    for (auto* child : go->transform()->children()) children.PushBack(DumpObject(child->gameObject()));
    o["children"] = std::move(children);
    return o;
}

engine::Json DumpScene(const engine::World& world) {
    engine::Json scenes = engine::Json::Array();
    std::vector<int> handles = world.LoadedScenes();
    // The persistent scene is appended to the loaded ones, so it comes last in the dump.
    handles.push_back(engine::World::PersistentScene);
    for (int h : handles) {
        engine::Json s = engine::Json::Object();
        s["name"] = world.SceneName(h);
        s["active"] = h == world.activeScene();
        engine::Json objects = engine::Json::Array();
        for (auto* go : world.RootObjects(h)) objects.PushBack(DumpObject(go));
        s["objects"] = std::move(objects);
        scenes.PushBack(std::move(s));
    }
    return engine::Json::Object({{"frame", engine::Time::frameCount()}, {"scenes", std::move(scenes)}});
}

}  // namespace

std::vector<std::string> ScriptRunner::KnownCommands() {
    return {"wait",    "frames",  "key",        "pointer",  "tap",        "place", "look-at",
            "save",    "dump-save", "dump-scene", "dump-ui", "screenshot", "log",   "quit", "ads",
            "store",   "fish"};
}

// A second handler for the same name replaces the first. Registering is not enough for a new
// command: Parse refuses names it has no branch for. Execute tries its built-in names before this
// map, so a handler under one of those would not be called.
void ScriptRunner::RegisterHandler(const std::string& command, Handler handler, Needs needs) {
    handlers_[command] = Registered{std::move(handler), needs};
}

// Holds a command back only if its handler was registered with Needs::TheScene and the game
// reports that it is loading. A command without a handler entry does not wait, nor does any when
// no sceneLoading_ is set.
bool ScriptRunner::WaitsForTheScene(engine::World& world, const Command& c) {
    auto it = handlers_.find(c.name);
    if (it == handlers_.end() || it->second.needs != Needs::TheScene || !sceneLoading_ || !sceneLoading_(world)) {
        // Clearing the start here gives the next command that meets a load its full time, instead
        // of what an earlier one left over.
        loadWaitStart_.reset();
        return false;
    }
    const double now = engine::Time::unscaledTimeAsDouble();
    if (!loadWaitStart_) loadWaitStart_ = now;
    // A command whose turn comes at 12.0 s is held until the clock reads 42.0 s, then runs with a
    // warning.
    if (now - *loadWaitStart_ < SceneLoadWaitSeconds) return true;
    engine::Log::Warning("[Script] " + source_ + ":" + std::to_string(c.line) + ": the scene was still loading after " +
                         std::to_string(static_cast<int>(SceneLoadWaitSeconds)) + " s; running " + c.name + " anyway");
    loadWaitStart_.reset();
    return false;
}

std::string ScriptRunner::EditorLines(std::string_view text) {
    // Editors on other systems start a UTF-8 file with a byte order mark, and old Mac ones end
    // lines with a carriage return alone: both are read as the writer meant them.
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (text.substr(0, bom.size()) == bom) text.remove_prefix(bom.size());
    std::string lines;
    lines.reserve(text.size());
    // A "\r" before "\n" is dropped and the "\n" copied on the next turn; any other "\r" becomes
    // "\n". So "a\r\nb\rc" gives "a\nb\nc", three lines, and the line numbers in errors match what
    // an editor shows.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            lines += text[i];
        } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
            lines += '\n';
        }
    }
    return lines;
}

bool ScriptRunner::Load(const std::string& path, std::string& error) {
    // A directory opens as a stream that reads nothing: it would run as an empty script.
    std::error_code ec;
    // With an error code the test does not throw: a missing path counts as no directory and is
    // reported by the failed open below.
    if (std::filesystem::is_directory(path, ec)) {
        error = "cannot read script " + path + ": it is a directory";
        return false;
    }
    std::ifstream in(path);
    if (!in) {
        error = "cannot read script " + path;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), path, error);
}

// Checks each line and stores it as a Command. On failure commands_ keeps the lines before the bad
// one, so a false result means the script must not be run.
bool ScriptRunner::Parse(const std::string& text, const std::string& sourceName, std::string& error) {
    commands_.clear();
    source_ = sourceName;
    std::istringstream in(EditorLines(text));
    std::string raw;
    int lineNo = 0;
    // Reads lineNo by reference, so the message names the line being parsed, and returns false so
    // that a branch can end with `return fail(...)`.
    auto fail = [&](const std::string& msg) {
        error = sourceName + ":" + std::to_string(lineNo) + ": " + msg;
        return false;
    };
    while (std::getline(in, raw)) {
        // Counted before blank lines and comments are skipped, so that numbers in errors are those
        // of the file.
        ++lineNo;
        std::string line = Trim(raw);
        // A comment is a line of its own: a '#' after a command belongs to it, as object names
        // hold one ("Animals/Rabbit #0").
        if (line.empty() || line[0] == '#') continue;
        Command c;
        c.line = lineNo;
        size_t sp = line.find_first_of(" \t");
        c.name = line.substr(0, sp);
        c.rest = sp == std::string::npos ? "" : Trim(line.substr(sp));
        std::istringstream words(c.rest);
        for (std::string w; words >> w;) c.args.push_back(w);
        const auto& n = c.name;
        if (n == "wait") {
            std::string why = "it takes one";
            // "wait SECONDS while|until PATH": at most that long, ended early once the object at
            // PATH is gone (while) or there and active (until), where chance decides how long.
            const bool guarded = c.args.size() >= 3 && (c.args[1] == "while" || c.args[1] == "until");
            // The count is tested first, as c.args[0] does not exist for a bare "wait". In that
            // case ParseDuration is not called and `why` keeps its default text.
            if ((c.args.size() != 1 && !guarded) || !ParseDuration(c.args[0], c.number, why))
                return fail("wait needs one number of seconds from 0 to 86400 (a day): " + why);
            if (guarded) {
                // The path is cut from c.rest, which keeps its spaces as written. For "5 until
                // Animals/Rabbit #0" the search starts after the "5", finds "until" at 2, and the
                // text from 7 on, trimmed, is the path. Execute knows a guarded wait by these
                // three arguments.
                const size_t at = c.rest.find(c.args[1], c.args[0].size());
                c.args = {c.args[0], c.args[1], Trim(c.rest.substr(at + c.args[1].size()))};
            }
        } else if (n == "fish") {
            std::string why = "it takes one";
            if (c.args.size() != 1 || !ParseDuration(c.args[0], c.number, why))
                return fail("fish needs one number of seconds from 0 to 86400 (a day): " + why);
        } else if (n == "frames") {
            int f = 0;
            std::string why = "it takes one";
            if (c.args.size() != 1 || !ParseFrameCount(c.args[0], f, why))
                return fail("frames needs one whole number from 0 to " + std::to_string(MaxRunFrames) +
                            " (a day of frames): " + why);
            c.number = f;
        } else if (n == "key") {
            // Key names have spaces ("left shift"): the last word is the state, the rest the key.
            if (c.args.size() < 2 || (c.args.back() != "down" && c.args.back() != "up"))
                return fail("key needs a name and down or up");
            std::string key;
            // Joins the words before the last with one space each: "key left shift down" gives
            // "left shift", and the arguments become that name and "down".
            for (size_t i = 0; i + 1 < c.args.size(); ++i) key += (i ? " " : "") + c.args[i];
            if (!engine::Input::IsKnownKeyName(key))
                return fail("key: no key is named '" + key + "' (names such as w, space, escape, 1, left shift, f1)");
            c.args = {engine::Input::NormalizeKeyName(key), c.args.back()};
        } else if (n == "pointer") {
            double x = 0, y = 0;
            // X Y in pixels, or a widget's path: its centre, wherever the screen's size puts it.
            const bool action = !c.args.empty() && (c.args[0] == "down" || c.args[0] == "up" || c.args[0] == "move");
            // "down 10 20" is a point. "down 10" and "down 10 20 30" are neither point nor path,
            // because a path's first word must not be a number, so both are refused.
            const bool atPoint = c.args.size() == 3 && ParseFloat(c.args[1], x) && ParseFloat(c.args[2], y);
            // A path, like tap's, runs to the end of the line (object names hold spaces).
            const bool atWidget = !atPoint && c.args.size() >= 2 && !ParseFloat(c.args[1], x);
            if (!action || (!atPoint && !atWidget)) return fail("pointer needs down, up or move and X Y or a widget's path");
            // Two arguments mean a widget and three a point; Execute tells them apart by that
            // count alone.
            if (atWidget) c.args = {c.args[0], Trim(c.rest.substr(c.args[0].size()))};
            c.x = static_cast<float>(x);
            c.y = static_cast<float>(y);
        } else if (n == "place" || n == "look-at") {
            double v[3] = {};
            const bool point = c.args.size() == 3 && ParseFloat(c.args[0], v[0]) && ParseFloat(c.args[1], v[1]) &&
                               ParseFloat(c.args[2], v[2]);
            // Something the game puts down where chance decides (an animal's loot) has no point a
            // script could know: look-at also takes the object's path, which runs to the end of the
            // line (objects are named with spaces: "Animals/Rabbit #0"). Numbers alone are a point
            // with a coordinate too many or too few.
            const bool numbers = std::all_of(c.args.begin(), c.args.end(), [](const std::string& w) {
                char* end = nullptr;
                std::strtod(w.c_str(), &end);
                return end == w.c_str() + w.size();
            });
            const bool path = n == "look-at" && !c.args.empty() && !numbers;
            // The player walks up to it: place takes the path and, last, how far from it he stands.
            double distance = -1;
            // "place Animals/Rabbit #0 2" has a first word that is no number and a last one of 2,
            // the distance. The values read here only serve the check: the handler gets c.rest as
            // text.
            const bool near = n == "place" && c.args.size() >= 2 && !ParseFloat(c.args[0], v[0]) &&
                              ParseFloat(c.args.back(), distance) && distance >= 0;
            if (!point && !path && !near)
                return fail(n == "place" ? "place needs X Y Z or an object's path and a distance"
                                         : "look-at needs X Y Z or an object's path");
        } else if (n == "tap" || n == "dump-save" || n == "dump-scene" || n == "dump-ui" || n == "screenshot" ||
                   n == "log") {
            if (c.rest.empty()) return fail(n + " needs an argument");
        } else if (n == "ads") {
            engine::LocalAdsScript ads;
            std::string why;
            // Parsed only to find mistakes before the run; the result is dropped and the handler
            // receives the text again.
            if (!engine::LocalAdsService::ParseScript(c.args, ads, why)) return fail("ads " + why);
        } else if (n == "store") {
            engine::LocalStoreScript store;
            std::string why;
            if (!engine::LocalStoreService::ParseScript(c.rest, store, why)) return fail("store " + why);
        } else if (n == "app") {
            static constexpr std::array<std::string_view, 4> kStates{"focus-lost", "focus-gained", "pause", "resume"};
            if (c.args.size() != 1 || std::find(kStates.begin(), kStates.end(), c.args[0]) == kStates.end())
                return fail("app needs one of focus-lost, focus-gained, pause, resume");
        } else if (n == "quit" || n == "save") {
            if (!c.args.empty()) return fail(n + " takes no argument");
        } else {
            return fail("unknown command '" + n + "'");
        }
        commands_.push_back(std::move(c));
    }
    return true;
}

// Once the script has finished or failed, further calls return that state and run nothing.
ScriptRunner::State ScriptRunner::BeforeFrame(engine::World& world) {
    if (state_ != State::Running) return state_;
    // "frames 3" lets three frames pass: the call that runs the command uses up the first, the
    // next two calls end here, and the fourth goes on with the script.
    if (framesLeft_ > 0) {
        --framesLeft_;
        return state_;
    }
    if (waitUntil_) {
        // Simulated seconds: the unscaled clock, so a paused game still lets a script wait.
        const bool there = waitGuard_ && world.FindByPath(waitGuard_->path, false) != nullptr;
        const bool ended = waitGuard_ && there == waitGuard_->untilThere;
        // The small margin keeps rounding in the summed clock from costing a frame: a wait due at
        // 15.0 s also ends at 14.9999995.
        if (!ended && engine::Time::unscaledTimeAsDouble() + 1e-6 < *waitUntil_) return state_;
        waitUntil_.reset();
        waitGuard_.reset();
    }
    while (next_ < commands_.size()) {
        // Asked before next_ moves on, so a held command is tried again on the next call.
        if (WaitsForTheScene(world, commands_[next_])) return state_;
        const Command& c = commands_[next_++];
        if (!Execute(world, c)) {
            state_ = State::Failed;
            // Execute and the handlers leave only the reason in error_; the file and line are put
            // in front here, once.
            error_ = source_ + ":" + std::to_string(c.line) + ": " + error_;
            return state_;
        }
        if (quit_) {
            state_ = State::Finished;
            return state_;
        }
        if (framesLeft_ > 0) {
            --framesLeft_;
            return state_;
        }
        if (waitUntil_) return state_;
    }
    // Reached only after a last wait or frame count has run out. Finished without quit_ does not
    // end the run by itself: the window front end goes on stepping frames until something else
    // stops it.
    state_ = State::Finished;
    return state_;
}

// Relies on Parse for the number and form of the arguments and does not check them again. On
// false, error_ holds the reason.
bool ScriptRunner::Execute(engine::World& world, const Command& c) {
    using engine::Input;
    const auto& n = c.name;
    if (n == "wait") {
        // "wait 0" sets no deadline, so the next command runs in the same call; "frames 0" behaves
        // alike.
        if (c.number > 0) waitUntil_ = engine::Time::unscaledTimeAsDouble() + c.number;
        waitGuard_.reset();
        if (c.number > 0 && c.args.size() == 3) waitGuard_ = WaitGuard{c.args[2], c.args[1] == "until"};
        return true;
    }
    if (n == "frames") {
        framesLeft_ = static_cast<int>(c.number);
        return true;
    }
    if (n == "key") {
        if (c.args[1] == "down") {
            Input::KeyDown(c.args[0]);
        } else {
            Input::KeyUp(c.args[0]);
        }
        return true;
    }
    if (n == "pointer") {
        engine::Vector2 p{c.x, c.y};
        // The centre is looked up when the command runs, not in Parse, because the widget and the
        // screen size are known only then. A path that finds no centre fails the script.
        if (c.args.size() == 2 && !engine::WidgetCentre(world, c.args[1], p, &error_)) {
            error_ = "pointer: " + error_;
            return false;
        }
        if (c.args[0] == "down") Input::PointerDown(0, p);
        if (c.args[0] == "up") Input::PointerUp(0, p);
        if (c.args[0] == "move") Input::PointerMove(0, p);
        return true;
    }
    if (n == "log") {
        engine::Log::Info("[Script] " + c.rest);
        return true;
    }
    if (n == "quit") {
        quit_ = true;
        return true;
    }
    if (n == "app") {
        // What the window front end sends when the game leaves or comes back to the screen.
        const std::string& state = c.args[0];
        if (state == "focus-lost") world.SendApplicationFocus(false);
        if (state == "focus-gained") world.SendApplicationFocus(true);
        if (state == "pause") world.SendApplicationPause(true);
        if (state == "resume") world.SendApplicationPause(false);
        return true;
    }
    // Commands run before the frame is stepped, so the dump shows what the previous frame left,
    // plus what earlier commands changed directly.
    if (n == "dump-scene") return WriteOutput(c.rest, DumpScene(world).Dump(2), error_);
    if (n == "dump-save") {
        if (!engine::DebugHooks::saveTree) {
            error_ = "dump-save: the game has no save tree";
            return false;
        }
        return WriteOutput(c.rest, engine::DebugHooks::saveTree().Dump(2), error_);
    }
    auto it = handlers_.find(n);
    // Parse accepts commands such as tap or screenshot without asking whether a handler exists, so
    // a missing one stops the script only here, at its turn.
    if (it == handlers_.end()) {
        error_ = n + ": not available in this build";
        return false;
    }
    return it->second.handler(world, c.rest, error_);
}
