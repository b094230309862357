#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/minigames/MineObjectStateData.h"
#include "game/shell/Hittable.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"


// A live fuse in the mine. Only a firearm's shot destroys it (a knife, a bow or a bare hit only
// shows the hit): it goes dark and split, its hum stops, the story hears of it and the game saves.
class MineFuse : public Hittable {
public:
    static inline engine::Event<MineFuse*> OnDestroyed;

    struct Parts {
        engine::GameObject* intactModel = nullptr;
        engine::GameObject* destroyedModel = nullptr;
        std::vector<engine::Collider*> hitColliders;
        engine::AudioSource* electricLoopAudio = nullptr;
        engine::ParticleSystem* destroyFx = nullptr;
    };
    void SetParts(const Parts& parts);
    void SetSaveID(std::string id) { _saveID = std::move(id); }
    // The editor's state, applied at Start.
    void SetInitialDestroyed(bool destroyed) { _isDestroyed = destroyed; }

    // Its own identifier, or the object's name when none is set.
    std::string SaveID() const;
    bool IsDestroyed() const { return _isDestroyed; }
    bool IsAlive() const override { return !_isDestroyed; }
    bool IsHumPlaying() const;

    std::string GetName() override;
    void Hit(HitData& hitData) override;
    static bool IsValidFirearmHit(const HitData& hitData);
    // Intact: model shown, hit colliders on, humming; destroyed: the blackened model, silent (the
    // sparks only when asked).
    void SetDestroyedState(bool destroyed, bool playEffects);
    // The state as a load restores it, without a report.
    void SetDestroyedState(bool destroyed) { SetDestroyedState(destroyed, false); }

    MineObjectStateData GetSaveData() const { return {SaveID(), _isDestroyed}; }
    void LoadState(const MineObjectStateData* entry) { SetDestroyedState(entry && entry->IsCompleted, false); }

    void Start() override;

private:
    std::string _saveID;
    engine::Ref<engine::GameObject> _intactModel, _destroyedModel;
    std::vector<engine::Ref<engine::Collider>> _hitColliders;
    engine::Ref<engine::AudioSource> _electricLoopAudio;
    engine::Ref<engine::ParticleSystem> _destroyFx;
    bool _isDestroyed = false;
};
