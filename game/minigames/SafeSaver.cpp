/*
 * Ties the safe's code and opened flag to the save slot. A load adopts the slot's record, draws a
 * code if none was drawn yet or checks the one it holds, and only then lets the game set itself up
 * from it. The record is shared with the slot by pointer, so a redraw or an opening changes the
 * slot's data directly. When a load finds no active slot, the object goes on with the record it
 * already has.
 */
#include "game/minigames/SafeSaver.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/minigames/SafeMiniGame.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveRepair.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"

namespace {

// The keypad has no 9, so a code holding one could not be typed.
bool IsDigit(int d) { return d >= 0 && d <= 8; }

std::string NameOf(const engine::Component& c) {
    const engine::GameObject* go = c.gameObject();
    return go ? go->name : std::string("?");
}

// Why a record cannot be a code, or empty when it can.
std::string FaultOf(const SafeData& data) {
    // The order of checks matters: the length must fit the vector before the loop indexes it.
    // Digits beyond CodeLength are ignored, so a length of 4 with six stored digits passes if the
    // first four do.
    if (data.CodeLength < PasswordGenerator::MinLength || data.CodeLength > PasswordGenerator::MaxLength)
        return "CodeLength " + std::to_string(data.CodeLength) + " is outside 1..9";
    if (static_cast<int>(data.Code.size()) < data.CodeLength)
        return "Code holds " + std::to_string(data.Code.size()) + " digits of " + std::to_string(data.CodeLength);
    for (int i = 0; i < data.CodeLength; ++i) {
        const int d = data.Code[static_cast<std::size_t>(i)];
        if (!IsDigit(d)) return "Code[" + std::to_string(i) + "] " + std::to_string(d) + " is outside 0..8";
        if (!PasswordGenerator::CheckPreviousNumbers(data.Code, i))
            return "Code[" + std::to_string(i) + "] repeats the digit " + std::to_string(d);
    }
    return {};
}

}  // namespace

void SafeSaver::SetParts(int codeLength, SafeMiniGame* safeMiniGame) {
    _codeLength = codeLength;
    _lengthChecked = false;
    _safeMiniGame = safeMiniGame;
}

int SafeSaver::HeldCodeLength() {
    const int held = PasswordGenerator::HoldLength(_codeLength);
    // The setting itself is left as it was, so without the flag the second call, from DrawCode,
    // would log the same warning again. SetParts clears the flag.
    if (held != _codeLength && !_lengthChecked)
        engine::Log::Warning("[SafeSaver] '" + NameOf(*this) + "' has a code length of " + std::to_string(_codeLength) +
                             ", outside 1..9; its codes have " + std::to_string(held) + " digits");
    _lengthChecked = true;
    return held;
}

void SafeSaver::DrawCode() {
    _data->IsInitialized = true;
    _data->CodeLength = HeldCodeLength();
    _data->Code = PasswordGenerator::GeneratePassword(_data->CodeLength);
    _data->IsOpen = false;
}

void SafeSaver::CheckRecord() {
    const std::string fault = FaultOf(*_data);
    if (fault.empty()) return;
    // Under the slot's scope while the save system applies the tree; on its own otherwise.
    const SaveRepairScope at(SaveRepairScope::Path().empty() ? ActiveSlotSavePath() + ".Safe" : "Safe");
    if (_data->IsOpen) {
        // Nothing waits on the code of an open safe: it stays open, and the file keeps its record.
        engine::Log::Warning("[SafeSaver] saved safe: " + fault + "; the safe stays open (at " +
                             SaveRepairScope::Path() + ")");
        return;
    }
    ReportSaveRepair("SafeSaver", "saved safe: " + fault + "; a new code is drawn");
    DrawCode();
}

void SafeSaver::OnLoadSave(SaveData& data) {
    if (const std::shared_ptr<SaveSlotData> slot = data.ActiveSlot()) {
        if (!slot->Safe) slot->Safe = std::make_shared<SafeData>();
        _data = slot->Safe;
    }
    // The editor's length is judged here, where the object has its scene name, whether or not a
    // code is drawn now.
    HeldCodeLength();
    if (!_data->IsInitialized)
        DrawCode();
    else
        CheckRecord();
    // Comes last because the game must find a record whose code is already drawn or checked.
    Initialize();
}

void SafeSaver::Initialize() {
    if (SafeMiniGame* game = _safeMiniGame.Get()) game->OnInitialize();
}

void SafeSaver::OnPrepareSave() {
    SaveSystem* saves = SaveSystem::Instance();
    if (SaveSlotData* slot = saves ? saves->SaveSlot() : nullptr) slot->Safe = _data;
}

void SafeSaver::OnOpenSafe() { _data->IsOpen = true; }

std::string SafeSaver::GetCodeAsString() const {
    std::string code;
    // An open safe may keep a faulty record, so the length is cut to the digits present and
    // reading stops at the first bad one: 3, 9, 1 gives "3".
    const int length = std::clamp(_data->CodeLength, 0, static_cast<int>(_data->Code.size()));
    for (int i = 0; i < length; ++i) {
        const int d = _data->Code[static_cast<std::size_t>(i)];
        if (!IsDigit(d)) break;
        code += std::to_string(d);
    }
    return code;
}
