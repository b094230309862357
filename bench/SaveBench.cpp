// The full five-slot save tree written and read through the save system, against nlohmann-json
// doing the same work raw on the same tree in the same run: one dump and one write of the bytes,
// one read of the bytes and one parse. The ratio of the two is the cost of our layer (records to
// our value and back, the repair rules, the temporary file and its rename). Both write to memory
// (/dev/shm where it exists), so a flush to disk does not drown the difference.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/SaveStore.h"
#include "game/shell/save/SaveDataSerializer.h"
#include "game/shell/save/SaveRecords.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/SingletonInstances.h"

namespace {

std::filesystem::path BenchDirectory() {
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                          : std::filesystem::temp_directory_path();
    auto dir = base / ("kelvaro-save-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// Five played slots, each with an inventory, containers and scene records, as a late game has.
void FillTree(SaveData& data) {
    data.EnsureInitialized();
    data.SaveVersion = SaveData::CurrentVersion;
    data.BestSurvivalLeaderboardScore = 123456;
    for (SaveSlotTypes type : engine::EnumMembers<SaveSlotTypes>()) {
        SaveSlotData& slot = *data.GetSlot(type);
        slot.HasSave = true;
        slot.Time = 600 + 12 * 1440;
        slot.Location->OnTransite(SceneNames::SCENE_02);
        slot.Location->Position.Position = {123.25f, 4.5f, -88.125f};
        slot.Health->SetHealth(73.5f);
        slot.Tutorial->IsTutorialCompleted = true;
        for (int i = 0; i < 40; ++i)
            slot.Inventory->Inventory.Items.emplace_back(i % 30, 1 + i % 5, 40.0f + static_cast<float>(i));
        for (int i = 0; i < 8; ++i) slot.Inventory->Hotbar.Items.emplace_back(i, 1, 90.0f);
        for (int i = 0; i < 30; ++i) slot.DestroyedFluorescentLampIds.push_back("Lamp_" + std::to_string(i));
        slot.ViewedNotes = 12;
        slot.TotalNotes = 20;
    }
}

nlohmann::json ToNlohmann(const engine::Json& j) {
    switch (j.type()) {
        case engine::Json::Type::Null: return nullptr;
        case engine::Json::Type::Bool: return j.AsBool();
        case engine::Json::Type::Int: return j.AsInt();
        case engine::Json::Type::Float: return j.AsDouble();
        case engine::Json::Type::String: return j.AsString();
        case engine::Json::Type::Array: {
            nlohmann::json out = nlohmann::json::array();
            for (const auto& e : j.Elements()) out.push_back(ToNlohmann(e));
            return out;
        }
        case engine::Json::Type::Object: {
            nlohmann::json out = nlohmann::json::object();
            for (const auto& [k, v] : j.Items()) out[k] = ToNlohmann(v);
            return out;
        }
    }
    return nullptr;
}

// The save system in a world of its own over a store in the bench directory, holding the tree.
struct Fixture {
    Fixture() : dir(BenchDirectory()) {
        engine::Log::SetConsoleEnabled(false);
        engine::SaveStore::SetCurrent(std::make_unique<engine::SaveStore>(dir));
        saves = engine::GameObject::Create("SaveSystem", world)->AddComponent<SaveSystem>();
        FillTree(*saves->Data());
        saves->SaveMetaData(false);
        bytes = std::filesystem::file_size(dir / SaveSystem::FileName);
        raw = ToNlohmann(SaveDataToJson(*saves->Data()));
    }
    ~Fixture() {
        SingletonInstances::ClearAll();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    engine::World world;
    std::filesystem::path dir;
    SaveSystem* saves = nullptr;
    std::size_t bytes = 0;
    nlohmann::json raw;
};

void RawWrite(const std::filesystem::path& path, const std::string& text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    ssize_t n = ::write(fd, text.data(), text.size());
    benchmark::DoNotOptimize(n);
    ::close(fd);
}

void BM_SaveWrite_SaveSystem(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) f.saves->SaveMetaData(false);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes));
}
BENCHMARK(BM_SaveWrite_SaveSystem)->Unit(benchmark::kMicrosecond);

void BM_SaveWrite_RawNlohmann(benchmark::State& state) {
    Fixture f;
    const auto path = f.dir / "raw.json";
    for (auto _ : state) {
        std::string text = f.raw.dump(2);
        text += '\n';
        RawWrite(path, text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes));
}
BENCHMARK(BM_SaveWrite_RawNlohmann)->Unit(benchmark::kMicrosecond);

void BM_SaveRead_SaveSystem(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        f.saves->TryLoadData();
        benchmark::DoNotOptimize(f.saves->Data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes));
}
BENCHMARK(BM_SaveRead_SaveSystem)->Unit(benchmark::kMicrosecond);

void BM_SaveRead_RawNlohmann(benchmark::State& state) {
    Fixture f;
    const auto path = f.dir / SaveSystem::FileName;
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream buffer;
        buffer << in.rdbuf();
        nlohmann::json parsed = nlohmann::json::parse(std::move(buffer).str());
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes));
}
BENCHMARK(BM_SaveRead_RawNlohmann)->Unit(benchmark::kMicrosecond);

}  // namespace
