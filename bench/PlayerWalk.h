#pragma once
// The player walking as a person at the keyboard does (W for 5 s, then S for 5 s, over and over),
// with what a bench needs to tell real play from a stand: the metres the player's root covered
// over the ground and the frames it was alive. A bench whose player did not move or died measured
// something else (a cutscene, a lesson card, a game-over screen) and reports an error instead of
// a time.
#include <cmath>
#include <string>

#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/input/Input.h"
#include "game/player/HealthController.h"
#include "game/player/PlayerManager.h"

namespace kvbench {

// A slot past the tutorial on Normal: the tutorial, its cutscene and lessons done, the difficulty
// chosen and every one-shot hint seen, so that a location opens straight into free play; the game
// gives the start items of a player who skipped the tutorial (their clothes worn).
inline const char* PastTutorialSave() {
    return R"({"SaveVersion":5,"SaveSlots":{"Slots":{"Slot1":{)"
           R"("Tutorial":{"IsTutorialCompleted":true,"CurrentTutorialNumber":3,"IsCutscenePassed":true,)"
           R"("NeedsTutorial":[true,true,true,true],"HealthTutorial":true,"RandomContainerTutorial":true,)"
           R"("IsContextTutorialPassed":true,"CraftTutorial":true,"NotesTutorial":true,)"
           R"("IsFirstStageCraftTutorialShowed":true,"InfoAboutCraftPanelShowed":true,)"
           R"("InfoAboutLookAtGroundCraftShowed":true,"IsShopTutorialPassed":true,"IsSkillsTutorialCompleted":true},)"
           R"("Difficulty":{"IsDifficultyChoosen":true,"Difficulty":"Normal"}}}},"ActiveSlotType":"Slot1"})";
}

class PlayerWalk {
public:
    static constexpr int kLegFrames = 300;  // 5 s at 60 frames a second
    // Below this over a whole walk the player stood (a wall, a menu, a cutscene).
    static constexpr double kLeastMetres = 1.0;

    // Before frame `i` of the walk: turns round at each leg's start and notes where the player is.
    void BeforeFrame(int i) {
        const int leg = (i / kLegFrames) % 2;
        if (i % kLegFrames == 0) {
            engine::Input::KeyUp(leg ? "w" : "s");
            engine::Input::KeyDown(leg ? "s" : "w");
        }
        ++frames_;
        PlayerManager* player = PlayerManager::Instance();
        if (!player) return;
        const engine::Vector3 at = player->transform()->position();
        if (seen_) {
            const float dx = at.x - last_.x, dz = at.z - last_.z;
            metres_ += std::sqrt(static_cast<double>(dx * dx + dz * dz));
        }
        last_ = at;
        seen_ = true;
        if (HealthController* health = player->Health(); health && health->IsAlive()) ++aliveFrames_;
    }
    // Lets go of the keys, so that what runs next starts with none held.
    void End() {
        engine::Input::KeyUp("w");
        engine::Input::KeyUp("s");
    }

    double metres() const { return metres_; }
    int aliveFrames() const { return aliveFrames_; }
    // Empty when the walk was real play; else what went wrong.
    std::string Fault() const {
        if (!seen_) return "no player to walk";
        if (aliveFrames_ < frames_)
            return "the player died: alive " + std::to_string(aliveFrames_) + " of " + std::to_string(frames_) + " frames";
        if (metres_ < kLeastMetres) return "the player did not walk: " + std::to_string(metres_) + " m";
        return {};
    }

private:
    engine::Vector3 last_{};
    bool seen_ = false;
    double metres_ = 0;
    int frames_ = 0, aliveFrames_ = 0;
};

}  // namespace kvbench
