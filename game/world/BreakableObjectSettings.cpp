/*
 * Turns content records into checked tuning shared by every object of a kind. Load reads a record
 * once per name, has Validate mend it and only then caches it as const, so callers get the mended
 * values. Validate treats the difficulty rows of resources alone, but the strike numbers, item
 * names and tool of every record. Afterwards the item and chance lists match index by index, and
 * the getters can trust the rows of a resource.
 */
#include "game/world/BreakableObjectSettings.h"

#include <cmath>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Settings.h"
#include "engine/text/Localization.h"
#include "game/inventory/ItemsContent.h"

namespace {

// Only logs and counts; the caller replaces the value. Callers log first, so the message still
// shows the value that was read.
void Mend(std::string_view record, const std::string& field, const std::string& what, int& mends) {
    engine::Log::Warning("[BreakableObjectSettings] " + std::string(record) + "." + field + ": " + what);
    ++mends;
}

// Refuses NaN, infinities and negatives. There is no upper limit, so a chance above 1 passes.
bool Usable(float value) { return std::isfinite(value) && value >= 0.0f; }

}  // namespace

// The first matching row wins when a difficulty is listed twice. With a single Easy row of 80, any
// other difficulty also gets 80, not the default of 100.
int BreakableObjectSettings::GetHealth(Difficulties difficulty) const {
    for (const auto& row : Health)
        if (row.Difficulty == difficulty) return row.Health;
    return Health.empty() ? DefaultHealth : Health.front().Health;
}

int BreakableObjectSettings::GetRestoreHours(Difficulties difficulty) const {
    for (const auto& row : RestoreHours)
        if (row.Difficulty == difficulty) return row.RestoreHours;
    return RestoreHours.empty() ? DefaultRestoreHours : RestoreHours.front().RestoreHours;
}

std::string BreakableObjectSettings::GetLocalName() const {
    return engine::Localization::Current().Get(ObjectName);
}

// Has to run after the fields are read, as it fills the item pointers from the names. It writes
// the mended names back, so a second run against the same items finds nothing more to mend.
int BreakableObjectSettings::Validate(std::string_view record) {
    int mends = 0;
    // An animal's health and return are its species' own (its configuration and spawner): an
    // animal record needs no rows of them.
    if (IsResource()) MendResourceRows(record, mends);
    return mends + MendStrikes(record);
}

void BreakableObjectSettings::MendResourceRows(std::string_view record, int& mends) {
    // A health of 0 would make every fresh object already broken.
    for (size_t i = 0; i < Health.size(); ++i) {
        if (Health[i].Health <= 0) {
            Mend(record, "Health[" + std::to_string(i) + "]", std::to_string(Health[i].Health) + " is not a health, using " +
                 std::to_string(DefaultHealth), mends);
            Health[i].Health = DefaultHealth;
        }
    }
    if (Health.empty()) {
        Mend(record, "Health", "no row, using one of " + std::to_string(DefaultHealth), mends);
        // One row is enough for every difficulty, since GetHealth falls back to the first row.
        Health.push_back({Difficulties::Easy, DefaultHealth});
    }
    for (size_t i = 0; i < RestoreHours.size(); ++i) {
        // Zero hours is a valid setting and stays: such an object comes back at its next restore
        // check.
        if (RestoreHours[i].RestoreHours < 0) {
            Mend(record, "RestoreHours[" + std::to_string(i) + "]", std::to_string(RestoreHours[i].RestoreHours) +
                 " is negative, using " + std::to_string(DefaultRestoreHours), mends);
            RestoreHours[i].RestoreHours = DefaultRestoreHours;
        }
    }
    if (RestoreHours.empty()) {
        Mend(record, "RestoreHours", "no row, using one of " + std::to_string(DefaultRestoreHours), mends);
        RestoreHours.push_back({Difficulties::Easy, DefaultRestoreHours});
    }
}

int BreakableObjectSettings::MendStrikes(std::string_view record) {
    int mends = 0;
    auto mendNumber = [&](const char* field, float& value) {
        if (Usable(value)) return;
        Mend(record, field, std::to_string(value) + " is not a usable number, using 0", mends);
        value = 0.0f;
    };
    mendNumber("TargetDamage", TargetDamage);
    mendNumber("OtherDamage", OtherDamage);
    auto mendLoss = [&](const char* field, int& value) {
        if (value >= 0) return;
        Mend(record, field, std::to_string(value) + " is negative, using 0", mends);
        value = 0;
    };
    mendLoss("TargetInstrumentConditionLoss", TargetInstrumentConditionLoss);
    mendLoss("OtherInstrumentConditionLoss", OtherInstrumentConditionLoss);

    // Three items with two chances lose the third item, so the remaining pairs keep their places.
    // This counts as one mend whichever list is longer.
    if (GivenItemNames.size() != GivenChances.size()) {
        const size_t shorter = std::min(GivenItemNames.size(), GivenChances.size());
        Mend(record, "GivenChances", std::to_string(GivenChances.size()) + " chances for " +
             std::to_string(GivenItemNames.size()) + " items, keeping the first " + std::to_string(shorter), mends);
        GivenItemNames.resize(shorter);
        GivenChances.resize(shorter);
    }
    const ItemsContent& items = ItemsContent::Game();
    GivenItems.clear();
    std::vector<std::string> keptNames;
    std::vector<float> keptChances;
    for (size_t i = 0; i < GivenItemNames.size(); ++i) {
        const Item* item = items.Find(GivenItemNames[i]);
        // Dropping the chance together with the item keeps the later pairs aligned, but the rest
        // are not rescaled. Chances 0.3, 0.2 and 0.5 with the second item unknown leave 0.3 and
        // 0.5, a running sum that ends at 0.8.
        if (!item) {
            Mend(record, "GivenItems[" + std::to_string(i) + "]", "no item \"" + GivenItemNames[i] + "\", dropped with its chance",
                 mends);
            continue;
        }
        float chance = GivenChances[i];
        if (!Usable(chance)) {
            Mend(record, "GivenChances[" + std::to_string(i) + "]", std::to_string(chance) + " is not a chance, using 0", mends);
            chance = 0.0f;
        }
        GivenItems.push_back(item);
        keptNames.push_back(GivenItemNames[i]);
        keptChances.push_back(chance);
    }
    GivenItemNames = std::move(keptNames);
    GivenChances = std::move(keptChances);

    // Cleared first, so an empty or unknown name leaves no tool. Like GivenItems, the pointer is
    // borrowed from ItemsContent, which must outlive this record.
    TargetIntrument = nullptr;
    if (!TargetInstrumentName.empty()) {
        TargetIntrument = items.Find(TargetInstrumentName);
        if (!TargetIntrument) {
            Mend(record, "TargetIntrument", "no item \"" + TargetInstrumentName + "\", every tool counts as the right one", mends);
            TargetInstrumentName.clear();
        }
    }
    return mends;
}

// The cache holds its own reference, so a record stays loaded after its last object is gone. It
// has no lock, so calls must not overlap across threads.
std::shared_ptr<const BreakableObjectSettings> BreakableObjectSettings::Load(std::string_view name) {
    static std::map<std::string, std::shared_ptr<const BreakableObjectSettings>, std::less<>> cache;
    if (auto found = cache.find(name); found != cache.end()) return found->second;
    auto settings = std::make_shared<BreakableObjectSettings>();
    engine::LoadSettings(*settings, name);
    settings->Validate(name);
    cache.emplace(std::string(name), settings);
    return settings;
}
