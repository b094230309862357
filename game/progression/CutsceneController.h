#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Image;
class Text;
}  // namespace engine
class SaveData;
class TutorialData;

// One clip of the opening cutscene: how long after the previous clip's start (the cutscene's
// start for the first) it plays.
struct CutsceneAudioClass {
    std::shared_ptr<engine::AudioClip> Clip;
    float PlayDelay = 0.0f;
};

// The opening cutscene of a new game: its own set and camera while a schedule of clips plays and
// the father's note shows for the first seconds. Two taps skip it. Its end brings the
// first-person view back, notes on the slot that it was seen (the next save writes it) and lets
// the tutorial begin.
class CutsceneController : public engine::Behaviour {
public:
    static constexpr float ConfirmationButtonDelay = 2.0f;
    static constexpr float FatherNoteTime = 8.0f;
    static constexpr float ConfirmationSlide = 1000.0f;
    static constexpr float ConfirmationSlideTime = 1.0f;
    static constexpr float FlashTime = 0.1f;

    static inline engine::Event<> OnStartCutscene;
    static inline engine::Event<> OnFinishCutscene;

    struct Parts {
        engine::AudioSource* source = nullptr;
        engine::GameObject* cutsceneObject = nullptr;
        engine::GameObject* playCamera = nullptr;
        engine::GameObject* hands = nullptr;
        engine::GameObject* skipCanvas = nullptr;
        engine::GameObject* fatherNote = nullptr;
        engine::GameObject* blackWindow = nullptr;
        // On the cover: the game's loading card, shown over the black while the save says the
        // cutscene is due (a new game's first picture is the card, then the cutscene).
        engine::GameObject* loadingCard = nullptr;
        engine::Image* skipBackground = nullptr;
        engine::GameObject* secondSkipButton = nullptr;
        engine::Text* secondSkipButtonText = nullptr;
    };
    void SetParts(const Parts& parts);
    void SetSchedule(float cutsceneTime, std::vector<CutsceneAudioClass> audio);

    static bool ShouldEnableCutscene(const TutorialData& tutorial);
    void Initialize(const TutorialData& tutorial);
    void EnableCutscene();
    void DisableCutscene();
    void OnFirstSkipButtonClicked();
    void OnSecondSkipButtonClicked();
    void SkipCutscene();
    void CompleteCutscene();

    bool IsCutsceneActive() const { return _isCutsceneActive; }
    // How many clips have started.
    int CurrentAudioTrack() const { return _currentAudioTrack; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLoadSave(SaveData& data);
    void PlaySound();
    void SetActive(const engine::Ref<engine::GameObject>& object, bool active);

    engine::Ref<engine::AudioSource> _source;
    engine::Ref<engine::GameObject> _cutsceneObject;
    engine::Ref<engine::GameObject> _playCamera;
    engine::Ref<engine::GameObject> _hands;
    engine::Ref<engine::GameObject> _skipCanvas;
    engine::Ref<engine::GameObject> _fatherNote;
    engine::Ref<engine::GameObject> _blackWindow;
    engine::Ref<engine::GameObject> _loadingCard;
    float _cutsceneTime = 0.0f;
    std::vector<CutsceneAudioClass> _audio;
    engine::Ref<engine::Image> _skipBackground;
    engine::Ref<engine::GameObject> _secondSkipButton;
    engine::Ref<engine::Text> _secondSkipButtonText;
    int _currentAudioTrack = 0;
    bool _isCutsceneActive = true;
    engine::RoutineHandle _slide;
    engine::RoutineHandle _showConfirmation;
    engine::RoutineHandle _hideNote;
    engine::Vector3 _confirmationPlace;
    bool _hasConfirmationPlace = false;
};
