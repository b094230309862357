#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ui/PointerTypes.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine
class Pointer;
class SaveData;

// Makes and removes the target pointers: one per active marker target of the story quest, rebuilt
// on the quest system's marker events, and one for the tutorial step's target.
class PointerCanvas : public engine::Behaviour {
public:
    // The prefabs the pointers are made from (a Pointer on the root) and the layer they go under.
    void SetTemplates(std::string tutorialPointerPrefab, std::string questPointerPrefab);
    void SetPointersParent(engine::Transform* parent);
    void SetTypes(PointerTypes tutorial, PointerTypes defaultQuest);
    // The widget at the screen's top every pointer stays under while it shows.
    void SetTopClearance(engine::RectTransform* widget);

    void SetTutorialTarget(engine::Transform* target);
    void ClearTutorialTarget();
    void InitializeQuestPointers(const std::vector<engine::Transform*>& targets) { RebuildQuestPointers(targets); }
    void UpdateQuestPointers(const std::vector<engine::Transform*>& targets) { RebuildQuestPointers(targets); }
    void ClearQuestPointers();
    void OnLostPointerTarget(Pointer* pointer);
    void OnLoadSave(SaveData& data);

    const std::vector<engine::Ref<Pointer>>& QuestPointers() const { return _questPointers; }
    Pointer* TutorialPointer() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void RebuildQuestPointers(const std::vector<engine::Transform*>& targets);
    Pointer* CreatePointer(const std::string& prefab, PointerTypes type, engine::Transform* target);
    static void DestroyPointer(Pointer* pointer);
    bool CachePlayerTransform();
    PointerTypes GetQuestPointerType() const;

    std::string _tutorialPointerPrefab;
    std::string _questPointerPrefab;
    engine::Ref<engine::Transform> _pointersParent;
    engine::Ref<engine::RectTransform> _topClearance;
    PointerTypes _tutorialPointerType = PointerTypes::Default;
    PointerTypes _defaultQuestPointerType = PointerTypes::Default;
    std::vector<engine::Ref<Pointer>> _questPointers;
    engine::Ref<Pointer> _tutorialPointer;
    engine::Ref<engine::Transform> _playerTransform;
};
