#pragma once
#include <filesystem>
#include <fstream>

namespace kvtest {

// A slot that has played the tutorial through and chosen its difficulty, with an empty inventory
// whose start items were given: the game starts straight in the first location's play, without
// the opening cutscene and lessons, for tests about what comes after them.
inline void WriteTutorialDoneSave(const std::filesystem::path& dataDir) {
    std::filesystem::create_directories(dataDir);
    std::ofstream(dataDir / "Kelvaro.Quillmere")
        << R"({"SaveVersion":5,"SaveSlots":{"Slots":{"Slot1":{)"
           R"("Tutorial":{"IsTutorialCompleted":true,"CurrentTutorialNumber":3,"IsCutscenePassed":true},)"
           R"("Difficulty":{"IsDifficultyChoosen":true},)"
           R"("Inventory":{"Inventory":{"Items":[]},"IsInitialItemsAdded":true}}}},"ActiveSlotType":"Slot1"})";
}

}  // namespace kvtest
