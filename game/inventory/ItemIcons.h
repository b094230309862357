#pragma once
#include <filesystem>
#include <string>

class Item;
class ItemsContent;

// The pictures the slot views show for items: each item's model (or the simple drawing
// content/settings/ItemPictures.json gives it) drawn once by the offscreen renderer, lit from
// above and seen from above and in front, on a clear background, and kept as a PNG in a cache
// folder named for what it was drawn from, so a changed model is drawn again and an unchanged one
// is read back. An item without a picture (none drawn yet, or no OpenGL here) keeps its glyph.
class ItemIcons {
public:
    static constexpr int Size = 96;
    static constexpr const char* SpritePrefix = "item_";

    // Reads or draws the picture of every item into `cacheDirectory` and registers each as the
    // texture "item_<name>"; returns how many items have a picture. Draws nothing (and logs once)
    // where no OpenGL context can be made.
    static int Prepare(const ItemsContent& items, const std::filesystem::path& cacheDirectory);

    // The sprite a view shows for the item: its picture once there is one, else its glyph.
    static const std::string& SpriteOf(const Item* item);
    static bool HasPicture(const Item* item);

    // Forgets every picture (tests).
    static void Clear();
};
