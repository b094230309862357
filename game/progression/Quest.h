#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/storage/EnumTraits.h"
#include "game/progression/QuestInteractionEvents.h"
#include "game/shell/InteractionTypes.h"
#include "game/shell/scenes/SceneNames.h"
#include "game/ui/PointerTypes.h"

namespace engine {
class Transform;
}
class Collectable;
class Interactable;
class Item;
class MineFuse;
class MineStorageDoor;
class MiniGame;
class TransitionObject;

// The kind of a story quest, also what the puzzle games report on completion. Saved by number in
// the story's content and reported by name to analytics: values never change.
enum class QuestActionTypes {
    Walk = 0,
    CollectResources = 1,
    InsertItems = 2,
    ConnectCabels = 3,
    EnterCode = 4,
    Lockpicking = 5,
    CollectQuestItems = 6,
    CraftItem = 7,
    Build = 8,
    WarmingBonfire = 9,
    ShootTargets = 10,
    EnterScene = 11,
    Interact = 12,
    DestroyFuses = 13,
};
ENGINE_ENUM_NAMES(QuestActionTypes, Walk, CollectResources, InsertItems, ConnectCabels, EnterCode, Lockpicking,
                  CollectQuestItems, CraftItem, Build, WarmingBonfire, ShootTargets, EnterScene, Interact,
                  DestroyFuses)

// The placed quest items of a collect quest.
struct QuestCollectables {
    std::vector<engine::Ref<Collectable>> Items;
    // Not read at run time.
    engine::Ref<engine::Transform> ItemsRandomPointsHolder;
};

// The walk points of a walk quest; a reached point's object is hidden.
struct QuestPoints {
    std::vector<engine::Ref<engine::Transform>> Points;
    // Authoring tags, not read at run time.
    std::vector<MarkerTypes> Types;
};

// Items with their counts (entry k of Counts belongs to entry k of Items).
struct QuestResources {
    std::vector<const Item*> Items;
    std::vector<int> Counts;
    // Not read at run time.
    MarkerTypes MarkerType = MarkerTypes::QuestPoint;
};

// Text keys of the journal and the quests. The journal uses the first two and the last two by
// name; the others are the keys the story's records name.
enum class QuestLocalizationIDs {
    Quest_Journal = 0,
    Quest_CurrentQuest = 1,
    Quest_CloseJournal = 2,
    Quest_1_Short = 3, Quest_1_Full, Quest_1_Complete,
    Quest_2_Short, Quest_2_Full, Quest_2_Complete,
    Quest_3_Short, Quest_3_Full, Quest_3_Complete,
    Quest_4_Short, Quest_4_Full, Quest_4_Complete,
    Quest_5_Short, Quest_5_Full, Quest_5_Complete,
    Quest_6_Short, Quest_6_Full, Quest_6_Complete,
    Quest_7_Short, Quest_7_Full, Quest_7_Complete,
    Quest_8_Short, Quest_8_Full, Quest_8_Complete,
    Quest_9_Short, Quest_9_Full, Quest_9_Complete,
    Quest_10_Short, Quest_10_Full, Quest_10_Complete,
    Quest_11_Short, Quest_11_Full, Quest_11_Complete,
    Quest_12_Short, Quest_12_Full, Quest_12_Complete,
    Quest_13_Short, Quest_13_Full, Quest_13_Complete,
    Quest_14_Short, Quest_14_Full, Quest_14_Complete,
    Quest_15_Short, Quest_15_Full, Quest_15_Complete,
    Quest_16_Short, Quest_16_Full, Quest_16_Complete,
    Quest_17_Short, Quest_17_Full, Quest_17_Complete,
    Quest_18_Short, Quest_18_Full, Quest_18_Complete,
    Quest_19_Short, Quest_19_Full, Quest_19_Complete,
    Quest_20_Short, Quest_20_Full, Quest_20_Complete,
    Quest_21_Short, Quest_21_Full, Quest_21_Complete,
    Quest_22_Short, Quest_22_Full, Quest_22_Complete,
    Quest_23_Short, Quest_23_Full, Quest_23_Complete,
    QuestItem_FathersStarterNote_Header = 72,
    QuestItem_FathersStarterNote_Desc,
    QuestItem_StationNoteScene03_Header,
    QuestItem_StationNoteScene03_Desc,
    QuestItem_NoteOnKPP_Header,
    QuestItem_NoteOnKPP_Desc,
    Quest_NotTargetScene = 78,
    Quest_ReturnToTargetScene = 79,
};
ENGINE_ENUM_NAMES(QuestLocalizationIDs, Quest_Journal, Quest_CurrentQuest, Quest_CloseJournal, Quest_1_Short,
                  Quest_1_Full, Quest_1_Complete, Quest_2_Short, Quest_2_Full, Quest_2_Complete, Quest_3_Short,
                  Quest_3_Full, Quest_3_Complete, Quest_4_Short, Quest_4_Full, Quest_4_Complete, Quest_5_Short,
                  Quest_5_Full, Quest_5_Complete, Quest_6_Short, Quest_6_Full, Quest_6_Complete, Quest_7_Short,
                  Quest_7_Full, Quest_7_Complete, Quest_8_Short, Quest_8_Full, Quest_8_Complete, Quest_9_Short,
                  Quest_9_Full, Quest_9_Complete, Quest_10_Short, Quest_10_Full, Quest_10_Complete, Quest_11_Short,
                  Quest_11_Full, Quest_11_Complete, Quest_12_Short, Quest_12_Full, Quest_12_Complete,
                  Quest_13_Short, Quest_13_Full, Quest_13_Complete, Quest_14_Short, Quest_14_Full,
                  Quest_14_Complete, Quest_15_Short, Quest_15_Full, Quest_15_Complete, Quest_16_Short,
                  Quest_16_Full, Quest_16_Complete, Quest_17_Short, Quest_17_Full, Quest_17_Complete,
                  Quest_18_Short, Quest_18_Full, Quest_18_Complete, Quest_19_Short, Quest_19_Full,
                  Quest_19_Complete, Quest_20_Short, Quest_20_Full, Quest_20_Complete, Quest_21_Short,
                  Quest_21_Full, Quest_21_Complete, Quest_22_Short, Quest_22_Full, Quest_22_Complete,
                  Quest_23_Short, Quest_23_Full, Quest_23_Complete, QuestItem_FathersStarterNote_Header,
                  QuestItem_FathersStarterNote_Desc, QuestItem_StationNoteScene03_Header,
                  QuestItem_StationNoteScene03_Desc, QuestItem_NoteOnKPP_Header, QuestItem_NoteOnKPP_Desc,
                  Quest_NotTargetScene, Quest_ReturnToTargetScene)

// One story quest of the chain. The fields that name no scene object come from the story's
// content, the scene references from the loaded scene's own links (see QuestStory).
class Quest {
public:
    // The author's note; not read at run time.
    std::string EditorDescription;
    QuestActionTypes Type = QuestActionTypes::Walk;
    // Targets to shoot, hours to heat, fuses without targets, and the fallback total of a walk or
    // collect quest started outside its location.
    int Counter = 1;
    // A walk point counts when the squared distance to it is below this (40: about 6.3 m).
    float TargetDistance = 40.0f;
    SceneNames QuestScene = SceneNames::SCENE_01;
    // Started and announced in any location, though it advances only in its own.
    bool IsCrossScene = false;
    QuestCollectables QuestObjects;
    ::QuestPoints QuestPoints;
    // Taken from the inventory at every completion check of the quest.
    QuestResources QuestRemoveItems;
    // While current, the craft window offers ItemToCraft alone.
    bool IsCraftExcactItem = false;
    const Item* ItemToCraft = nullptr;
    // A walk point counts only while the player carries this.
    const Item* ReqItemToFinish = nullptr;
    std::string ThoughtCodeOnNullItem;
    engine::Ref<MiniGame> EnabledMiniGame;
    engine::Ref<TransitionObject> DisabledTransition;
    engine::Ref<TransitionObject> EnabledTransition;
    // Pictures of the journal: icon glyph names, as the items' are.
    std::string QuestLogo;
    std::string QuestIcon;
    std::string ShortDescCode;
    std::string FullDescCode;
    std::string CompleteDescCode;
    int Experience = 0;
    PointerTypes PointerType = PointerTypes::Default;
    // No markers; reached walk points stay shown.
    bool DisableQuestMarkers = false;
    // Marker targets, index-aligned with the walk points or the quest items.
    std::vector<engine::Ref<engine::Transform>> SubQuestMarkers;
    QuestInteractionActionType TargetInteractionActionType = QuestInteractionActionType::None;
    // Not Empty: the reported interaction type must be this one.
    InteractionTypes TargetInteractionType = InteractionTypes::Empty;
    // Set: the reporting object must be this one.
    engine::Ref<Interactable> TargetInteractable;
    // Set: the reported item must be this one.
    const Item* TargetInteractionItem = nullptr;
    std::vector<engine::Ref<MineFuse>> FuseTargets;
    engine::Ref<MineStorageDoor> TargetStorageDoor;

    bool IsWalkQuest() const {
        return Type == QuestActionTypes::Walk || Type == QuestActionTypes::InsertItems ||
               Type == QuestActionTypes::ConnectCabels;
    }
    bool IsCollectQuestItemsQuest() const { return Type == QuestActionTypes::CollectQuestItems; }
    bool IsCraftItemQuest() const { return Type == QuestActionTypes::CraftItem; }
    bool IsInteractionQuest() const { return Type == QuestActionTypes::Interact; }
    bool IsDestroyFusesQuest() const { return Type == QuestActionTypes::DestroyFuses; }
};
