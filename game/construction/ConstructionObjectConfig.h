#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/construction/ConstructionTypes.h"

class Item;
class ItemsContent;

namespace engine {
class Json;
}

// One buildable recipe of the construction menu: the piece it builds, the supports the built piece
// signals, the resources it costs and the skin it shows.
struct ConstructionObjectConfig {
    // The text key of the piece's name ("Construction_<Type>").
    std::string NameCode;
    ConstructionCategories Category = ConstructionCategories::Constructions_Floor;
    ConstructionObjectTypes Type = ConstructionObjectTypes::Basement;
    bool IsRotatable = false;
    bool IsNeedFloor = false;
    bool IsNeedWall = false;
    bool IsNeedRoof = false;
    bool IsNeedPlane = false;
    // The highest the aim point may lie above the player, in metres.
    float MaxHeight = 3.0f;
    // After a build the same recipe is chosen again.
    bool ShouldReuseAfterBuild = true;
    // A glyph ("icon:▦").
    std::string Icon;
    // One skin of several: the card shows the name followed by " #" and SkinNumber + 1.
    bool UseSkins = false;
    int SkinNumber = 0;
    // The resources, one count per item.
    std::vector<const Item*> Items;
    std::vector<int> Counts;
};

// The construction menu's recipes, read from content/settings/ConstructionRecipes.json: a JSON list
// in menu order, items by their content names. A recipe that cannot be built as written (items
// and counts of different lengths, an unknown item, a count below 1, a skin outside 0..2, a type
// without a piece template) is logged and left out of the menu.
class ConstructionRecipes {
public:
    static constexpr int MaxSkins = 3;

    // Read on first use against the game's items and the registered piece templates.
    static const ConstructionRecipes& Game();
    // `hasTemplate` answers whether a type has a piece template; `source` names the list in logs.
    static ConstructionRecipes Parse(const engine::Json& list, std::string_view source, const ItemsContent& items,
                                     const std::function<bool(ConstructionObjectTypes)>& hasTemplate);

    const std::vector<std::shared_ptr<const ConstructionObjectConfig>>& Recipes() const { return _recipes; }
    // The first recipe of that type, or null.
    std::shared_ptr<const ConstructionObjectConfig> FirstOf(ConstructionObjectTypes type) const;

private:
    std::vector<std::shared_ptr<const ConstructionObjectConfig>> _recipes;
};
