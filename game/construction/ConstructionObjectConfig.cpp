/*
 * Turns the authored recipe list into checked, read-only recipes. Each entry is first read with
 * its items still as names; Resolve then checks it and swaps the names for Item pointers. An entry
 * that fails is logged and dropped alone, and the others keep their order. Game does this once and
 * keeps the result.
 */
#include "game/construction/ConstructionObjectConfig.h"

#include <optional>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/Serial.h"
#include "engine/storage/Settings.h"
#include "game/construction/ConstructionPieces.h"
#include "game/inventory/ItemsContent.h"

namespace {

void Warn(const std::string& message) { engine::Log::Warning("[ConstructionRecipes] " + message); }

// A recipe as content writes it: items by name.
struct AuthoredConfig {
    // Its own Items stay empty during reading; Resolve fills them from the names below.
    ConstructionObjectConfig config;
    std::vector<std::string> Items;

    template <class A>
    void Serialize(A& a) {
        ConstructionObjectConfig& c = config;
        a("NameCode", c.NameCode);
        a("Category", c.Category);
        a("Type", c.Type);
        a("IsRotatable", c.IsRotatable);
        a("IsNeedFloor", c.IsNeedFloor);
        a("IsNeedWall", c.IsNeedWall);
        a("IsNeedRoof", c.IsNeedRoof);
        a("IsNeedPlane", c.IsNeedPlane);
        a("MaxHeight", c.MaxHeight);
        a("ShouldReuseAfterBuild", c.ShouldReuseAfterBuild);
        a("Icon", c.Icon);
        a("UseSkins", c.UseSkins);
        a("SkinNumber", c.SkinNumber);
        a("Items", Items);
        a("Counts", c.Counts);
    }
};

// Stops at the first failure, so a rejected recipe logs one reason. It fills a copy, and a
// half-filled copy is never returned.
std::optional<ConstructionObjectConfig> Resolve(const AuthoredConfig& authored, const ItemsContent& items,
                                                const std::function<bool(ConstructionObjectTypes)>& hasTemplate,
                                                const std::string& where) {
    ConstructionObjectConfig config = authored.config;
    // Comes first because the loop below uses one index for both lists: three items with two
    // counts would read past the end of Counts. Two empty lists pass and give a recipe that costs
    // nothing.
    if (authored.Items.size() != config.Counts.size()) {
        Warn(where + ": " + std::to_string(authored.Items.size()) + " items but " +
             std::to_string(config.Counts.size()) + " counts, left out of the menu");
        return std::nullopt;
    }
    // Tested even when UseSkins is false.
    if (config.SkinNumber < 0 || config.SkinNumber >= ConstructionRecipes::MaxSkins) {
        Warn(where + ": skin " + std::to_string(config.SkinNumber) + " is outside 0..2, left out of the menu");
        return std::nullopt;
    }
    if (!hasTemplate(config.Type)) {
        Warn(where + ": no piece template for " + std::string(engine::EnumName(config.Type)) +
             ", left out of the menu");
        return std::nullopt;
    }
    for (std::size_t i = 0; i < authored.Items.size(); ++i) {
        const Item* item = items.Find(authored.Items[i]);
        if (!item) {
            Warn(where + ": no item named \"" + authored.Items[i] + "\", left out of the menu");
            return std::nullopt;
        }
        if (config.Counts[i] < 1) {
            Warn(where + ": \"" + authored.Items[i] + "\" counted " + std::to_string(config.Counts[i]) +
                 ", left out of the menu");
            return std::nullopt;
        }
        config.Items.push_back(item);
    }
    return config;
}

}  // namespace

const ConstructionRecipes& ConstructionRecipes::Game() {
    // Runs on the first call only, so the piece templates have to be registered before it: a type
    // without one at that moment stays out for the whole run. A failed read is kept as an empty
    // list and not tried again.
    static const ConstructionRecipes recipes = [] {
        const char* file = "settings/ConstructionRecipes.json";
        std::optional<engine::Json> list = engine::LoadContentJson(file);
        if (!list) {
            Warn(std::string(file) + " could not be read: nothing can be built");
            return ConstructionRecipes();
        }
        return Parse(*list, file, ItemsContent::Game(), HasPieceTemplate);
    }();
    return recipes;
}

ConstructionRecipes ConstructionRecipes::Parse(const engine::Json& list, std::string_view source,
                                               const ItemsContent& items,
                                               const std::function<bool(ConstructionObjectTypes)>& hasTemplate) {
    ConstructionRecipes recipes;
    if (!list.IsArray()) {
        Warn(std::string(source) + ": expected a list of recipes");
        return recipes;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Built before the entry is read, so even an unreadable one can be named in the log. The
        // index counts from 0: "[4]" is the fifth recipe.
        std::string where = std::string(source) + "[" + std::to_string(i) + "]";
        if (const engine::Json* name = list[i].Find("NameCode"); name && name->IsString())
            where += " (" + name->AsString() + ")";
        AuthoredConfig authored;
        // Caught inside the loop, so an entry that cannot be read costs only itself and the next
        // one is still tried.
        try {
            engine::JsonReader reader(engine::ReadMode::Settings, "[ConstructionRecipes] " + where + ":");
            reader.Read(list[i], authored);
        } catch (const engine::SaveFormatError& e) {
            Warn(where + ": " + e.what() + ", left out of the menu");
            continue;
        }
        if (auto config = Resolve(authored, items, hasTemplate, where))
            recipes._recipes.push_back(std::make_shared<const ConstructionObjectConfig>(std::move(*config)));
    }
    return recipes;
}

// Several recipes may share a type, for example one per skin; the one written first in the list
// wins.
std::shared_ptr<const ConstructionObjectConfig> ConstructionRecipes::FirstOf(ConstructionObjectTypes type) const {
    for (const auto& recipe : _recipes)
        if (recipe->Type == type) return recipe;
    return nullptr;
}
