#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/construction/ConstructionTypes.h"
#include "game/shell/IPausable.h"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine
struct ConstructionObjectConfig;
struct ConstructionVisionData;
class ConstructionDummy;
class ConstructionObject;
class ConstructionSaveSystem;
class ConstructionUI;
class ConstructionVision;

// The mode's settings, content/settings/ConstructionModeConfig.json.
struct ConstructionModeConfig {
    // The game clock's speed factor while the mode is open.
    float TimeCoef = 1.0f;
    // The kit shop opens by itself on every entry after this many (counted since the scene loaded).
    int OpenShopFrequency = 3;
    // The clips played in turn on each build and each taking apart (content/audio names).
    std::vector<std::string> BuildSounds;
    std::vector<std::string> DestroySounds;

    static ConstructionModeConfig Load();

    template <class A>
    void Serialize(A& a) {
        a("TimeCoef", TimeCoef);
        a("OpenShopFrequency", OpenShopFrequency);
        a("BuildSounds", BuildSounds);
        a("DestroySounds", DestroySounds);
    }
};

// The construction mode: the player picks a piece from the menu, aims its preview at a free snap
// zone, turns it and builds it, paying resources (fewer with the engineer skill) or one unit of
// bought stock; or takes pieces apart for half their resources back. While it is open the game
// clock runs at the mode's own factor; leaving it saves.
//
// Decision on shared places: two floors that share an edge each offer a wall zone there. A build
// marks busy every zone of the built piece's kind whose installation point lies where the piece
// now stands, on every piece, and the new piece's own zones that lie where a piece of their kind
// already stands; taking apart frees zones by the same nearness, so a second wall can never snap
// onto the first through the neighbour's zone.
class ConstructionHandler : public engine::Behaviour, public IPausable {
public:
    // Degrees added each frame per unit of rotation speed while turning.
    static constexpr float Sensivity = 4.0f;
    // Seconds after a build that keeps its recipe (or after the kit shop closes) during which the
    // mode can neither be left nor switched to taking apart.
    static constexpr float DelayAfterBuild = 0.5f;
    // Seconds after leaving before the interstitial is asked for.
    static constexpr float InterDelay = 0.5f;
    static constexpr float InterShowDelay = 0.2f;
    // Squared metres: a zone whose installation point lies this near a piece is that piece's place.
    static constexpr float SamePlaceSqrDistance = 0.1f;

    static inline engine::Event<> OnEnterConstructionMode;
    static inline engine::Event<ConstructionHandler*, ConstructionVision*, bool> OnSetupConstruction;
    // A piece stands built, with its recipe.
    static inline engine::Event<const ConstructionObjectConfig&> OnConstructionStand;
    static inline engine::Event<> OnExitConstructionMode;
    static inline engine::Event<ConstructionDummy*> OnSetDummy;
    static inline engine::Event<> OnClearDummy;
    // The piece aimed at cannot be taken apart: its recipe's name key (empty without a recipe).
    static inline engine::Event<const std::string&> OnShowUndestroyableReason;
    static inline engine::Event<> OnNeedToUpdateReceipts;
    static inline engine::Event<> OnTryToSetReceiptAgain;
    static inline engine::Event<> OnShowBuyButtonOnLastReceipt;
    static inline engine::Event<bool> OnChangeDestroyMode;

    static ConstructionZoneTypes GetZoneByObjectType(ConstructionObjectTypes type) {
        return ::GetZoneByObjectType(type);
    }
    // The resources one build takes of a recipe count: the count over the engineer coefficient,
    // truncated, at least 1. Taking the piece apart gives back half of that, rounded up.
    static int PayCount(int count, float constructionCoef);
    static int RefundCount(int count, float constructionCoef);
    // The coefficient now (1 without the skill service or with a value that is not positive).
    static float ConstructionCoef();
    // The preview's pose by the rules of its type, from this frame's aim; `angleY` is the player's
    // turn, which a floor on a zone takes from the zone.
    static void PoseDummy(ConstructionDummy& dummy, const ConstructionVisionData& aim, float& angleY);
    // One frame of the rotate input: the turn grows while rotating, and is then kept on a whole
    // even number of degrees.
    static float RotateStep(float angleY, float rotateSpeed, bool rotating);
    static float RoundAngle(float angleY);

    // Scene set-up.
    void SetVision(ConstructionVision* vision);
    void SetSettings(ConstructionModeConfig settings) { _settings = std::move(settings); }
    void SetSaveSystem(ConstructionSaveSystem* saveSystem);
    // The preview templates by type value (prefab names).
    void SetDummies(std::vector<std::string> dummies) { _dummies = std::move(dummies); }
    void SetSounds(std::vector<std::shared_ptr<engine::AudioClip>> build,
                   std::vector<std::shared_ptr<engine::AudioClip>> destroy);
    void SetRotateSpeed(float speed) { _rotateSpeed = speed; }
    void SetTimeCoef(float coef) { _settings.TimeCoef = coef; }

    ConstructionVision* Vision() const;
    ::ConstructionSaveSystem* ConstructionSaveSystem() const;
    const ConstructionModeConfig& Settings() const { return _settings; }
    const std::vector<std::string>& Dummies() const { return _dummies; }
    ConstructionDummy* CurrentDummy() const;
    float CurrentAngleY() const { return _currentAngleY; }
    bool HasActiveDummy() const { return _hasActiveDummy; }
    bool IsConstructionModeActive() const { return _isConstructionModeActive; }
    bool IsDestroyModeActive() const { return _isDestroyModeActive; }
    bool IsDelayAfterBuildActive() const { return _isDelayAfterBuildActive; }
    bool IsOpenConstructionShop() const { return _isOpenConstructionShop; }
    bool IsReadyToEnterDestructionMode() const { return !_isDelayAfterBuildActive; }
    bool IsRotating() const { return _isRotating; }
    int BuildSoundNumber() const { return _buildSoundNumber; }
    int DestroySoundNumber() const { return _destroySoundNumber; }
    float TimeCoef() const { return _settings.TimeCoef; }
    // The piece the last build made, while it stands.
    ConstructionObject* LastBuilt() const;

    void EnterConstructionMode();
    void ExitConstructionMode();
    void OnChooseObjectToBuild(ConstructionObjectTypes type);
    void OnPressBuildButton(const ConstructionObjectConfig& receipt);
    void OnCancelBuildButton();
    void OnStartRotate() { _isRotatePressed = true; }
    void OnFinishRotate() { _isRotatePressed = false; }
    void EnterDestroyMode();
    void ExitDestroyMode();
    void OnPressDestroyButton();
    void OnOpenConstructionShop();
    void OnCloseConstructionShop();
    void TryToShowInter();

    void Pause() override;
    void Resume() override {}

    // Takes the piece down where it stands: the zones it held are freed on every piece, then it
    // gives back its refund (and a box's contents) and goes.
    static void TearDown(ConstructionObject& piece);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Bind(bool on);
    void ClearDummy(bool announce);
    void PlayDestroySound();
    void Pay(const ConstructionObjectConfig& receipt);
    static void MarkSharedPlaces(ConstructionObject& built);

    engine::Ref<ConstructionVision> _vision;
    ConstructionModeConfig _settings;
    engine::Ref<::ConstructionSaveSystem> _saveSystem;
    std::vector<std::string> _dummies;
    std::vector<std::shared_ptr<engine::AudioClip>> _buildItemSoundCollection;
    std::vector<std::shared_ptr<engine::AudioClip>> _destroyItemSoundCollection;
    float _rotateSpeed = 1.0f;

    engine::Ref<ConstructionUI> _ui;
    engine::Ref<engine::GameObject> _currentDummy;
    engine::Ref<ConstructionObject> _lastBuilt;
    float _currentAngleY = 0.0f;
    int _buildSoundNumber = 0;
    int _destroySoundNumber = 0;
    bool _hasActiveDummy = false;
    bool _isRotating = false;
    bool _isRotatePressed = false;
    bool _isDestroyModeActive = false;
    bool _isConstructionModeActive = false;
    bool _isDelayAfterBuildActive = false;
    bool _isOpenConstructionShop = false;
    bool _warnedNegativeStock = false;
};
