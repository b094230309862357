/*
 * Holds what all item definitions share: texts looked up in the current localization at each call,
 * tests on an item's group or class, and the base versions of the kind accessors. Those versions
 * throw, so asking a definition for a kind it does not override ends in an exception, not in a
 * null pointer.
 */
#include "game/inventory/Item.h"

#include "engine/text/Localization.h"
#include "game/inventory/Weapon.h"
#include "game/shell/save/SaveSystem.h"

std::string Item::GetName() const { return engine::Localization::Current().Get(LocalizationName); }

std::string Item::GetDescription() const { return engine::Localization::Current().Get(LocalizationDescription); }

bool Item::CantBeDragged() const {
    // The flag is enough by itself, so a quest item grouped under Food cannot be dragged either.
    return IsQuestItem || ItemType == ItemFilterType::QuestItems || ItemType == ItemFilterType::Note ||
           ItemType == ItemFilterType::VinylRecord;
}

// Goes by the definition's class; ItemType plays no part.
bool Item::IsWeapon() const { return dynamic_cast<const Weapon*>(this) != nullptr; }

const Tool* Item::GetTool() const { ThrowNotImplemented("GetTool"); }
const Misc* Item::GetMisc() const { ThrowNotImplemented("GetMisc"); }
const Consumable* Item::GetConsumable() const { ThrowNotImplemented("GetConsumable"); }
const Food* Item::GetFood() const { ThrowNotImplemented("GetFood"); }
const Cloth* Item::GetCloth() const { ThrowNotImplemented("GetCloth"); }
const Weapon* Item::GetWeapon() const { ThrowNotImplemented("GetWeapon"); }
const Repair* Item::GetRepair() const { ThrowNotImplemented("GetRepair"); }
const Money* Item::GetMoney() const { ThrowNotImplemented("GetMoney"); }
const QuestItem* Item::GetQuest() const { ThrowNotImplemented("GetQuest"); }

const DifficultyData* Item::RunningDifficulty() {
    SaveSystem* saveSystem = SaveSystem::Instance();
    return saveSystem ? saveSystem->Difficulty() : nullptr;
}

void Item::ThrowNotImplemented(std::string_view accessor) const {
    // GetTool on a Food definition named Apple reports "Food.GetTool is not implemented (Apple)".
    throw NotImplementedError(std::string(GetKindName()) + "." + std::string(accessor) + " is not implemented (" +
                              name + ")");
}
