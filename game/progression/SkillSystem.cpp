/*
 * Answers for skill levels and coefficients by joining the tables read from content with the level
 * record of the active save slot. A coefficient request finds the skill's row, reads its clamped
 * level from the bound record and uses that level as the index into the row's table. A loaded save
 * swaps its record in through Bind, and the controller's sit and stand switch the crouch factor;
 * these handlers are subscribed in OnEnable and dropped in OnDisable.
 */
#include "game/progression/SkillSystem.h"

#include "game/player/MobileController.h"
#include "game/shell/EventBinding.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"

void SkillSystem::UseGameContent() {
    _config = SkillSystemConfig::Load();
    // The settings must be read first: the highest level decides how many coefficients each row is
    // checked for.
    _configs = SkillConfigs::Load(_config.MaxSkillLevel);
}

void SkillSystem::Bind(std::shared_ptr<SkillsData> data) {
    // A null record is ignored and the one already bound stays.
    if (data) _skillsData = std::move(data);
}

int SkillSystem::GetLevel(SkillCategories category, int index) const {
    const std::vector<int>* levels = _skillsData ? _skillsData->Levels(static_cast<int>(category)) : nullptr;
    // With a maximum of 5, a stored 9 reads as 5 and a stored -2 as 0; the record itself is not
    // corrected.
    if (!levels || index < 0 || static_cast<std::size_t>(index) >= levels->size()) return 0;
    // A level outside the table reads its nearest end.
    return std::clamp((*levels)[static_cast<std::size_t>(index)], 0, std::max(0, _config.MaxSkillLevel));
}

float SkillSystem::GetCoefficient(SkillCategories category, int index) const {
    const SkillConfig* config = _configs.Find(category, index);
    if (!config || config->CoefficientByLevel.empty()) return 1.0f;
    const auto& table = config->CoefficientByLevel;
    // GetLevel never returns a negative, so the cast cannot wrap.
    const std::size_t level = static_cast<std::size_t>(GetLevel(category, index));
    return table[std::min(level, table.size() - 1)];
}

float SkillSystem::GetCraftCoefficient(ReceiptCategoryFilter category) const {
    switch (category) {
        case ReceiptCategoryFilter::Weapons: return CraftWeaponCoef();
        case ReceiptCategoryFilter::Tools: return CraftToolsCoef();
        case ReceiptCategoryFilter::Build: return CraftBuildingCoef();
        case ReceiptCategoryFilter::Cloth: return CraftClothesCoef();
        case ReceiptCategoryFilter::Food: return CraftFoodCoef();
    }
    return 1.0f;
}

void SkillSystem::Clear() {
    if (!_skillsData) return;
    for (int c = 0; c < 4; ++c)
        if (std::vector<int>* levels = _skillsData->Levels(c)) std::fill(levels->begin(), levels->end(), 0);
}

void SkillSystem::OnSit(float) { _crawlCoefficient = CrawlCoefficient; }

void SkillSystem::OnStand(float) { _crawlCoefficient = StandCoefficient; }

void SkillSystem::OnLoadSave(SaveData& data) {
    std::shared_ptr<SaveSlotData> slot = data.ActiveSlot();
    if (!slot) return;
    // The new record is put into the slot too, so levels raised later land in the slot's own data.
    if (!slot->SkillsData) slot->SkillsData = std::make_shared<SkillsData>();
    Bind(slot->SkillsData);
    // Every scene starts its player standing; a crouch held when the last scene was left is over.
    _crawlCoefficient = StandCoefficient;
}

void SkillSystem::OnEnable() { BindEvents(true); }

void SkillSystem::OnDisable() { BindEvents(false); }

void SkillSystem::BindEvents(bool on) {
    BindEvent(on, MobileController::OnSit, this, ENGINE_METHOD(SkillSystem::OnSit));
    BindEvent(on, MobileController::OnStand, this, ENGINE_METHOD(SkillSystem::OnStand));
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(SkillSystem::OnLoadSave));
}
