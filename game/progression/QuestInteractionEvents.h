#pragma once
#include "engine/core/Event.h"
#include "engine/storage/EnumTraits.h"
#include "game/shell/InteractionTypes.h"

class Interactable;
class Item;

// World actions that objects report to the quest system. Stored in quests: values never change.
enum class QuestInteractionActionType {
    None = 0,
    ReadNote = 1,
    Refuel = 2,
    UnlockMineEntrance = 3,
    InstallDynamite = 4,
    DetonateDynamite = 5,
};
ENGINE_ENUM_NAMES(QuestInteractionActionType, None, ReadNote, Refuel, UnlockMineEntrance, InstallDynamite,
                  DetonateDynamite)

// The channel through which world objects tell the quest system that they were used. A report
// with no one listening (a scene without a quest system) does nothing.
class QuestInteractionEvents {
public:
    static inline engine::Event<QuestInteractionActionType, InteractionTypes, Interactable*, const Item*> OnCompleted;

    static void ReportCompleted(QuestInteractionActionType action, InteractionTypes interaction, Interactable* target,
                                const Item* contextItem) {
        OnCompleted.Invoke(action, interaction, target, contextItem);
    }
};
