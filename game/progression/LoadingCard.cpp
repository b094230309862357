/*
 * Assembles the card as a small widget tree: a stretched root and background, a glow holding a
 * brighter core and the fire, then two labels. Siblings are created back to front, so the
 * background has to come first. The item catalogue is asked for the fire's picture during the
 * build, so the items must be loaded by then to get it.
 */
#include "game/progression/LoadingCard.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/inventory/ItemIcons.h"
#include "game/inventory/ItemsContent.h"

using engine::Color;
using engine::GameObject;

namespace {

// An empty `sprite` skips SetSprite and leaves a plain coloured image. Raycasts are switched off
// here, so a caller that wants the image to stop touches turns them back on, as the background
// does.
engine::Image* AddImage(GameObject* go, Color colour, const std::string& sprite) {
    auto* image = go->AddComponent<engine::Image>();
    image->SetColor(colour);
    if (!sprite.empty()) image->SetSprite(sprite);
    image->SetRaycastTarget(false);
    return image;
}

}  // namespace

GameObject* BuildLoadingCard(engine::World& world, GameObject* parent) {
    GameObject* root = engine::CreateWidget(world, "LoadingCard", parent, {0.5f, 0.5f}, {0, 0}, {0, 0});
    root->GetComponent<engine::RectTransform>()->StretchToParent();
    GameObject* back = engine::CreateWidget(world, "Background", root, {0.5f, 0.5f}, {0, 0}, {0, 0});
    back->GetComponent<engine::RectTransform>()->StretchToParent();
    // The first location's card colour on the loading screen, so the card and the loading screen
    // read as one.
    AddImage(back, Color(0.227f, 0.184f, 0.165f, 1.0f), "")->SetRaycastTarget(true);

    // The campfire: a warm glow with the bonfire's own picture in it (its glyph where no picture
    // could be drawn).
    GameObject* glow = engine::CreateWidget(world, "Glow", root, {0.5f, 0.5f}, {0, 60}, {320, 320});
    AddImage(glow, Color(1.0f, 0.55f, 0.2f, 0.22f), "circle");
    // Offsets under the glow count from its centre, so this sits 60 - 10 = 50 units above the
    // card's centre.
    GameObject* core = engine::CreateWidget(world, "Core", glow, {0.5f, 0.5f}, {0, -10}, {190, 190});
    AddImage(core, Color(1.0f, 0.62f, 0.25f, 0.3f), "circle");
    const Item* bonfire = ItemsContent::Game().Find("Bonfire");
    const bool picture = ItemIcons::HasPicture(bonfire);
    GameObject* fire = engine::CreateWidget(world, "Fire", glow, {0.5f, 0.5f}, {0, 0}, {180, 180});
    // White leaves the picture's own colours untouched, while the fallback glyph needs the warm
    // tint.
    AddImage(fire, picture ? Color(1, 1, 1, 1) : Color(1.0f, 0.78f, 0.45f, 1.0f),
             picture ? ItemIcons::SpriteOf(bonfire) : std::string("icon:\u2668"));

    engine::CreateLabel(world, "Title", root, {0.5f, 0.5f}, {0, -150}, {900, 90}, 64,
                        Color(0.98f, 0.93f, 0.85f, 1.0f))
        ->SetText("Kelvaro");
    engine::Text* loading = engine::CreateLabel(world, "Loading", root, {0.5f, 0.5f}, {0, -220}, {600, 44}, 26,
                                                Color(0.9f, 0.82f, 0.72f, 0.9f));
    // The label gets a key instead of a fixed text, so the wording follows the localisation.
    loading->gameObject()->AddComponent<engine::LocalizedText>()->SetKey("Menu_Loading");
    return root;
}
