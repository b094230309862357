/*
 * Builds the main menu's widget tree in code: the title screen, the save-slot, settings and about
 * windows, the confirmation dialog and the black curtain. A window builder creates its window
 * hidden, collects pointers to the widgets in a Parts struct and passes them to the window's
 * component through SetParts. BuildMainMenu runs these builders, gathers their results in
 * MainMenuUI::Parts and hands that over last, when the parts exist. The dialog has to be made
 * before the slots window, which is given a pointer to it. Sounds, sky and links come from the
 * prefab's values; the sounds and the sky are scene objects looked up by path.
 */
#include "game/ui/MainMenuPrefabs.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextEffects.h"
#include "engine/ui/Widgets.h"
#include "game/shell/time/DayNightSystem.h"
#include "game/shell/windows/ConfirmationWindow.h"
#include "game/ui/MainMenuUI.h"
#include "game/ui/MenuWidgets.h"
#include "game/ui/SaveSlotsWindow.h"
#include "game/ui/SettingsUI.h"

using engine::Color;
using engine::GameObject;

namespace {

// Finds a component on a scene object by path, or gives null. An empty path counts as "not set"
// and stays silent; a path that leads to no object, or to an object without a T, logs a warning
// that names `what`. Callers pass the null on, so a missing object doesn't stop the menu from
// being built.
template <class T>
T* SceneComponent(engine::World& world, const std::string& path, const char* what) {
    GameObject* go = path.empty() ? nullptr : world.FindByPath(path);
    T* component = go ? go->GetComponent<T>() : nullptr;
    if (!component && !path.empty())
        engine::Log::Warning("[MainMenu] no " + std::string(what) + " at \"" + path + "\"; the menu goes without it");
    return component;
}

// Five rows, one per slot: the row itself selects, a frame marks the chosen one, the texts read
// left to right (title and last save, time survived, location, difficulty) and the clear button
// sits at the right end.
SaveSlotsWindow* BuildSlots(engine::World& world, ConfirmationWindow* dialog) {
    engine::CanvasGroup* group = nullptr;
    GameObject* window = menu::HiddenWindow(world, "SaveSlots", 20, group);
    GameObject* card = menu::DimmedCard(world, window, {940, 640});
    SaveSlotsWindow::Parts parts;
    // May be null: BuildMainMenu passes on whatever the instantiation of the dialog gave.
    parts.confirmation = dialog;
    parts.header = menu::Label(world, "Header", card, {0, 275}, {860, 56}, 36);
    for (int i = 0; i < 5; ++i) {
        // Rows step down by 92 and are 80 tall, which leaves a gap of 12: y is 185, 93, 1, -91 and
        // -183. The last row ends at -223 and the bottom buttons begin at -233, so a sixth row
        // would need a taller card or a smaller step.
        GameObject* row = engine::CreateWidget(world, "Slot" + std::to_string(i + 1), card, {0.5f, 0.5f},
                                               {0, 185.0f - 92.0f * static_cast<float>(i)}, {860, 80});
        auto* back = row->AddComponent<engine::Image>();
        back->SetColor(Color(0.16f, 0.2f, 0.27f, 1.0f));
        back->SetSprite("rounded");
        back->SetCornerRadius(12);
        // The row's own image takes the touches for the select button added to the same object, so
        // the whole 860 by 80 area selects the slot.
        back->SetRaycastTarget(true);
        SaveSlotItemView::Parts view;
        view.select = row->AddComponent<engine::Button>();
        // The frame covers the row exactly. It is translucent and is no raycast target, so it
        // tints the chosen row while touches still land on the row's image.
        GameObject* frame = engine::CreateWidget(world, "Selected", row, {0.5f, 0.5f}, {0, 0}, {860, 80});
        auto* frameImage = frame->AddComponent<engine::Image>();
        frameImage->SetColor(Color(0.45f, 0.76f, 0.96f, 0.35f));
        frameImage->SetSprite("rounded");
        frameImage->SetCornerRadius(12);
        frameImage->SetRaycastTarget(false);
        view.selected = frame;
        // A bare widget with no image: it gives the row view an object for the unselected state
        // but draws nothing itself.
        view.unselected = engine::CreateWidget(world, "Unselected", row, {0.5f, 0.5f}, {0, 0}, {860, 80});
        // Title and last save have different widths, so their centres differ to share one left
        // edge: -330 - 90 and -290 - 130 both give -420, which is 10 inside the row's edge at
        // -430. Change a width and its x has to move by half as much.
        view.title = menu::Label(world, "Title", row, {-330, 14}, {180, 34}, 24);
        view.lastSave = menu::Label(world, "LastSave", row, {-290, -18}, {260, 28}, 17, "", menu::Muted);
        view.survival = menu::Label(world, "Survival", row, {-40, 0}, {240, 34}, 20);
        view.location = menu::Label(world, "Location", row, {160, 12}, {200, 30}, 20);
        view.difficulty = menu::Label(world, "Difficulty", row, {160, -16}, {200, 26}, 17, "", menu::Muted);
        // Only these two are set to the left; the other texts keep the alignment that menu::Label
        // gives them.
        for (engine::Text* t : {view.title, view.lastSave})
            t->SetAlignment(engine::TextAnchor::MiddleLeft);
        view.clear = menu::TextButton(world, "ClearButton", row, {370, 0}, {96, 52}, menu::Warn, "Menu_SaveSlots_Clear",
                                      18);
        // Rows are appended in slot order, so rows[0] is "Slot1" and rows[4] is "Slot5".
        auto* item = row->AddComponent<SaveSlotItemView>();
        item->SetParts(view);
        parts.rows.push_back(item);
    }
    parts.back = menu::TextButton(world, "BackButton", card, {-150, -265}, {260, 64}, menu::Plain, "Menu_Back");
    // The label's text object comes back in parts.loadText, so that the window can reach the
    // caption as well as the button.
    parts.load = menu::TextButton(world, "LoadButton", card, {150, -265}, {260, 64}, menu::Go, "", 24,
                                  &parts.loadText);
    auto* slots = window->AddComponent<SaveSlotsWindow>();
    slots->SetCanvasGroup(group);
    slots->SetParts(parts);
    return slots;
}

// The switches on the left, the frame rate, quality and sensitivity on the right, the links in a
// row under them and Back and Apply at the bottom.
SettingsUI* BuildSettings(engine::World& world, engine::PrefabContext& ctx) {
    engine::CanvasGroup* group = nullptr;
    GameObject* window = menu::HiddenWindow(world, "Settings", 20, group);
    GameObject* card = menu::DimmedCard(world, window, {940, 620});
    menu::Label(world, "Header", card, {0, 265}, {860, 56}, 36, "Menu_Main_Settings");
    SettingsUI::Parts parts;
    // The two panels share the card without touching: the switches span x from -440 to -40, the
    // options from 20 to 440. The positions inside them are relative to the panel's centre.
    GameObject* left = engine::CreateWidget(world, "Switches", card, {0.5f, 0.5f}, {-240, 80}, {400, 200});
    parts.sound = menu::Switch(world, "Sound", left, {0, 60}, 380, "Settings_Sound");
    parts.musicSwitch = menu::Switch(world, "Music", left, {0, 0}, 380, "Menu_Music");
    parts.vibrate = menu::Switch(world, "Vibrate", left, {0, -60}, 380, "Settings_Vibrate");
    GameObject* right = engine::CreateWidget(world, "Options", card, {0.5f, 0.5f}, {230, 60}, {420, 300});
    // 30, 60, 90 or 120 frames per second.
    parts.fps = menu::Slider(world, "FPS", right, {0, 105}, 400, "Settings_FPS", 1, 4, &parts.fpsValue);
    menu::Label(world, "QualityLabel", right, {-110, 40}, {180, 30}, 22, "Settings_Quality")
        ->SetAlignment(engine::TextAnchor::MiddleLeft);
    // Both arrays are indexed by quality level, 0 for low to 3 for ultra, and must stay in step.
    // If QualityCount grows, add an entry to each: an entry left out is a null pointer, which the
    // loop below would use as a string.
    const char* qualityKeys[SettingsUI::QualityCount] = {"Settings_QualityLow", "Settings_QualityNormal",
                                                         "Settings_QualityHigh", "Settings_QualityUltra"};
    const char* qualityNames[SettingsUI::QualityCount] = {"Low", "Middle", "High", "Ultra"};
    // Added before the widgets are finished because the quality buttons' handlers need it; it
    // receives its parts only at the end.
    auto* view = window->AddComponent<SettingsUI>();
    // The handlers keep a Ref instead of a raw pointer and ask it again at each click, so a click
    // does nothing once the Ref gives null.
    engine::Ref<SettingsUI> ref = view;
    for (size_t i = 0; i < SettingsUI::QualityCount; ++i) {
        // Four buttons, 92 wide, centred at x = -150, -50, 50 and 150, so neighbours are 8 apart.
        parts.quality[i] = menu::TextButton(world, std::string("Quality") + qualityNames[i], right,
                                            {-150.0f + 100.0f * static_cast<float>(i), 0}, {92, 46}, menu::Plain,
                                            qualityKeys[i], 17);
        // A copy made for each pass and captured by value, so every button keeps its own number:
        // "QualityHigh" sends 2.
        const int level = static_cast<int>(i);
        parts.quality[i]->onClick.Add([ref, level] {
            if (SettingsUI* s = ref.Get()) s->OnQualityButtonClick(level);
        });
    }
    parts.sensitivity = menu::Slider(world, "Sensitivity", right, {0, -80}, 400, "Settings_Sensivity", 1, 10,
                                     &parts.sensitivityValue);
    parts.privacy = menu::TextButton(world, "PrivacyButton", card, {-290, -150}, {260, 52}, menu::Plain,
                                     "Settings_Privacy", 18);
    parts.terms = menu::TextButton(world, "TermsButton", card, {0, -150}, {260, 52}, menu::Plain, "Settings_Terms", 18);
    parts.restore = menu::TextButton(world, "RestoreButton", card, {290, -150}, {260, 52}, menu::Plain,
                                     "Settings_Restore", 18);
    parts.back = menu::TextButton(world, "BackButton", card, {-150, -250}, {260, 64}, menu::Plain, "Menu_Back");
    parts.apply = menu::TextButton(world, "ApplyButton", card, {150, -250}, {260, 64}, menu::Go, "Settings_Apply");
    // These two are not built here but found in the scene. Either may be null, and is handed to
    // the window as it is.
    parts.bonfire = SceneComponent<engine::AudioSource>(world, ctx.String("bonfireSound"), "fire sound");
    parts.music = SceneComponent<engine::AudioSource>(world, ctx.String("music"), "music");
    view->SetCanvasGroup(group);
    view->SetParts(parts);
    // The links are no part of Parts; they go in separately, straight from the prefab's values.
    view->SetLinks(ctx.String("privacyUrl"), ctx.String("termsUrl"));
    return view;
}

// The about card: the game's name, what it is about, the rate-us button and the community link
// side by side, and Back.
AboutGameWindow* BuildAbout(engine::World& world) {
    engine::CanvasGroup* group = nullptr;
    GameObject* window = menu::HiddenWindow(world, "About", 20, group);
    GameObject* card = menu::DimmedCard(world, window, {760, 500});
    menu::Label(world, "Header", card, {0, 200}, {700, 56}, 36, "Menu_GameName");
    AboutGameWindow::Parts parts;
    // Created without a key: AboutGameWindow writes this text, and the rate-us caption, from the
    // localisation table at start and at each opening.
    parts.aboutText = menu::Label(world, "Text", card, {0, 60}, {680, 200}, 22);
    parts.rateUsButton = menu::TextButton(world, "RateUsButton", card, {-170, -110}, {300, 64}, menu::Go, "", 22,
                                          &parts.rateUsText);
    engine::Text* discordLabel = nullptr;
    engine::Button* discord = menu::TextButton(world, "DiscordButton", card, {170, -110}, {300, 64},
                                               engine::Color(0.35f, 0.4f, 0.75f, 1.0f), "", 22, &discordLabel);
    // The community button looks after itself: its own component subscribes to the click and
    // writes the label. That is why it is absent from AboutGameWindow's Parts.
    auto* community = discord->gameObject()->AddComponent<DiscordButton>();
    community->SetParts(discord, discordLabel);
    // Read once, while the menu is built. A blank address still leaves the button visible;
    // clicking it then only logs a warning.
    community->SetInviteUrl(CommunitySettings::Load().DiscordInviteUrl);
    parts.closeButton = menu::TextButton(world, "CloseButton", card, {0, -200}, {260, 64}, menu::Plain, "Menu_Back");
    auto* about = window->AddComponent<AboutGameWindow>();
    about->SetCanvasGroup(group);
    about->SetParts(parts);
    return about;
}

// The title and the four buttons on the left over the camp, the credits at the lower right, the
// version in the corner. values: "dayNight" (the sky's DayNightSystem), "bonfireSound" and
// "music" (the menu's AudioSources), "privacyUrl", "termsUrl"; paths of objects placed before it.
GameObject* BuildMainMenu(engine::PrefabContext& ctx) {
    engine::World& world = ctx.world();
    // The layers go up in order: 10 for the menu, 20 for its windows, 30 for the confirmation
    // dialog and 90 for the curtain. The dialog has to stay above the windows, since the slots
    // window uses it too.
    auto* canvas = engine::CreateScreenCanvas(world, ctx.name(), 10);
    GameObject* root = canvas->gameObject();
    MainMenuUI::Parts parts;

    engine::Text* title = menu::Label(world, "Title", root, {-300, 200}, {620, 100}, 68, "Menu_GameName");
    // A dark rim keeps the white title readable over the bright snow and sky.
    auto* rim = title->gameObject()->AddComponent<engine::Shadow>();
    rim->SetEffectColor(Color(0.03f, 0.05f, 0.09f, 0.75f));
    rim->SetEffectDistance({2.5f, -2.5f});
    // One row per button. `button` holds the address of the field in `parts` that the loop below
    // fills, so a new entry needs a field in MainMenuUI::Parts and a higher loop count.
    struct Entry {
        const char* name;
        const char* key;
        engine::Color colour;
        engine::Button** button;
    };
    const Entry entries[] = {{"ContinueButton", "Menu_Main_ContinueGame", menu::Go, &parts.continueButton},
                             {"SettingsButton", "Menu_Main_Settings", menu::Plain, &parts.settingsButton},
                             {"AboutButton", "Menu_Main_AboutGame", menu::Plain, &parts.aboutButton},
                             {"ExitButton", "Menu_Main_ExitGame", menu::Warn, &parts.exitButton}};
    // The column runs down in steps of 80 with buttons 64 high: y is 70, -10, -90 and -170.
    for (int i = 0; i < 4; ++i)
        *entries[i].button = menu::TextButton(world, entries[i].name, root, {-300, 70.0f - 80.0f * static_cast<float>(i)},
                                              {360, 64}, entries[i].colour, entries[i].key, 28);

    // Anchored to the screen's lower right corner. With a size of 320 by 250, the offset of -180
    // and 145 leaves a margin of 20 on both sides (180 - 160 and 145 - 125).
    GameObject* credits = engine::CreateWidget(world, "Credits", root, {1.0f, 0.0f}, {-180, 145}, {320, 250});
    auto* creditsBack = credits->AddComponent<engine::Image>();
    creditsBack->SetColor(Color(0.05f, 0.07f, 0.1f, 0.75f));
    creditsBack->SetSprite("rounded");
    creditsBack->SetCornerRadius(12);
    creditsBack->SetRaycastTarget(false);
    const char* creditKeys[] = {"Credits_Developers", "Credits_Developer1", "Credits_Developer2", "Credits_Developer3",
                                "Credits_Developer4", "Credits_SpecialThanks", "Credits_Thanks1", "Credits_Thanks2"};
    for (int i = 0; i < 8; ++i) {
        // Entries 0 and 5 are the headings, in larger and brighter type. The test goes by
        // position, so inserting a name above the second heading means changing the 5. The lines
        // end at y = -77, and a ninth would land at -103, on top of the version text at -105.
        const bool header = i == 0 || i == 5;
        menu::Label(world, creditKeys[i], credits, {0, 105.0f - 26.0f * static_cast<float>(i)}, {300, 26}, header ? 18 : 16,
                    creditKeys[i], header ? menu::Ink : menu::Muted);
    }
    // Under the credits, on their dark card: the snow would swallow light text.
    parts.version = menu::Label(world, "Version", credits, {0, -105}, {300, 26}, 16, "", menu::Ink);

    auto* dialogCanvas = engine::CreateScreenCanvas(world, "ConfirmationCanvas", 30);
    // The dialog is a prefab of its own, so "ConfirmationWindow" has to be registered by now. If
    // nothing is created the pointer stays null. The one dialog serves both the exit question and
    // the slots window.
    GameObject* dialog = engine::Instantiate("ConfirmationWindow", dialogCanvas->transform());
    parts.confirmation = dialog ? dialog->GetComponent<ConfirmationWindow>() : nullptr;
    parts.slots = BuildSlots(world, parts.confirmation);
    parts.settings = BuildSettings(world, ctx);
    parts.about = BuildAbout(world);
    parts.dayNight = SceneComponent<DayNightSystem>(world, ctx.String("dayNight"), "sky");

    // Over everything while a slot loads.
    auto* curtainCanvas = engine::CreateScreenCanvas(world, "Curtain", 90);
    // Created with no size and then stretched to its canvas, so it covers the screen at any
    // resolution.
    GameObject* curtain = engine::CreateWidget(world, "BlackCurtain", curtainCanvas->gameObject(), {0.5f, 0.5f}, {0, 0},
                                               {0, 0});
    curtain->GetComponent<engine::RectTransform>()->StretchToParent();
    parts.curtain = curtain->AddComponent<engine::Image>();
    // Starts fully transparent and switched off; MainMenuUI::LoadSelectedSaveSlot switches it on
    // and fades it to black.
    parts.curtain->SetColor(Color(0, 0, 0, 0));
    parts.curtain->SetRaycastTarget(false);
    parts.curtain->SetEnabled(false);

    // SetParts comes after AddComponent, so the component may already be enabled without any
    // buttons; SetParts covers that case by binding the clicks itself.
    root->AddComponent<MainMenuUI>()->SetParts(parts);
    return root;
}

}  // namespace

void RegisterMainMenuPrefabs() { engine::PrefabRegistry::Register("MainMenu", BuildMainMenu); }
