#include "game/progression/LevelPrefabs.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextEffects.h"
#include "engine/ui/Widgets.h"
#include "game/inventory/ItemsContent.h"
#include "game/progression/LevelUpWindow.h"
#include "game/progression/PlayerLevelUI.h"
#include "game/progression/SkillSystem.h"
#include "game/progression/SkillsUI.h"
#include "game/shell/windows/ConfirmationWindow.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

// The HUD's amber (the quest bar's), the pale amber of what is chosen but not yet taken, and the
// dark of what is empty.
const Color kAmber(1.0f, 0.72f, 0.25f, 1.0f);
const Color kPaleAmber(1.0f, 0.87f, 0.6f, 1.0f);
const Color kDark(0.16f, 0.18f, 0.22f, 1.0f);
const Color kGrey(0.3f, 0.32f, 0.36f, 1.0f);
const Color kCard(0.06f, 0.07f, 0.09f, 0.96f);
const Color kPanel(0.12f, 0.14f, 0.18f, 1.0f);
const Color kLight(0.97f, 0.98f, 1.0f, 1.0f);
const Color kInk(0.08f, 0.06f, 0.03f, 1.0f);
const Color kMuted(0.75f, 0.78f, 0.84f, 1.0f);

engine::Image* AddImage(GameObject* go, Color colour, const std::string& sprite = "rounded", bool hits = false) {
    auto* image = go->AddComponent<engine::Image>();
    image->SetColor(colour);
    if (!sprite.empty()) image->SetSprite(sprite);
    image->SetRaycastTarget(hits);
    return image;
}

engine::Text* Label(engine::World& world, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 at,
                    Vector2 size, int fontSize, Color colour,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    engine::Text* text = engine::CreateLabel(world, name, parent, anchor, at, size, fontSize, colour);
    text->SetAlignment(alignment);
    return text;
}

// A rounded button with a centred caption named "Text".
engine::Button* TextButton(engine::World& world, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 at,
                           Vector2 size, Color colour, int fontSize, Color ink, engine::Text** caption = nullptr) {
    GameObject* go = engine::CreateWidget(world, name, parent, anchor, at, size);
    AddImage(go, colour, "rounded", true)->SetCornerRadius(10);
    auto* button = go->AddComponent<engine::Button>();
    engine::Text* text = Label(world, "Text", go, {0.5f, 0.5f}, {0, 0}, {size.x - 12, size.y - 6}, fontSize, ink);
    if (caption) *caption = text;
    return button;
}

// The canvas of a window over the game: a dimmer over everything under it, all in one group the
// window fades. Hidden at first.
engine::CanvasGroup* WindowCanvas(engine::World& world, const std::string& name, int sortingOrder, GameObject*& root) {
    root = engine::CreateScreenCanvas(world, name, sortingOrder)->gameObject();
    GameObject* dimmer = engine::CreateWidget(world, "Dimmer", root, {0.5f, 0.5f}, {0, 0}, {0, 0});
    dimmer->GetComponent<engine::RectTransform>()->StretchToParent();
    AddImage(dimmer, Color(0.0f, 0.0f, 0.0f, 0.55f), "", true);
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    return group;
}

// The level bar at the bottom middle, just above the hotbar and clear of the bag button at its
// right and the crouch button further right: the level line over a thin bar whose follower (amber)
// eases after the pale accumulated fill. The claim button takes the line's place at the bar's right
// end, where the level line was emptied for it.
void BuildLevelBar(engine::World& world, GameObject* canvas) {
    GameObject* bar = engine::CreateWidget(world, "LevelBar", canvas, {0.5f, 0.0f}, {0, 130}, {360, 48});
    auto* group = bar->AddComponent<engine::CanvasGroup>();
    PlayerLevelUI::Parts parts;
    parts.levelText = Label(world, "Line", bar, {0.5f, 1.0f}, {0, -12}, {360, 24}, 18, kLight);
    auto* rim = parts.levelText->gameObject()->AddComponent<engine::Shadow>();
    rim->SetEffectColor(Color(0.03f, 0.04f, 0.06f, 0.85f));
    rim->SetEffectDistance({1.5f, -1.5f});
    GameObject* track = engine::CreateWidget(world, "Track", bar, {0.5f, 0.0f}, {0, 6}, {360, 12});
    AddImage(track, Color(0.05f, 0.06f, 0.08f, 0.7f))->SetCornerRadius(6);
    auto fill = [&](const char* name, Color colour) {
        GameObject* go = engine::CreateWidget(world, name, track, {0.5f, 0.5f}, {0, 0}, {356, 8});
        engine::Image* image = AddImage(go, colour);
        image->SetCornerRadius(4);
        image->SetType(engine::ImageType::Filled);
        image->SetFillMethod(engine::FillMethod::Horizontal);
        image->SetFillOrigin(0);
        image->SetFillAmount(0.0f);
        return image;
    };
    parts.levelFillerAccumulated = fill("Accumulated", Color(1.0f, 0.95f, 0.85f, 0.6f));
    parts.levelFiller = fill("Filler", kAmber);
    parts.getButton = TextButton(world, "GetButton", bar, {1.0f, 1.0f}, {-75, -17}, {150, 34}, kAmber, 17, kInk,
                                 &parts.getButtonText);
    parts.getButton->SetShortcutKey("l");
    auto* view = bar->AddComponent<PlayerLevelUI>();
    view->SetCanvasGroup(group);
    view->SetParts(parts);
}

// The level-up window: a card in the middle with the header, "reward", the item's picture with its
// count, the line about money, and the two claims at the bottom, the doubled one (with the advert's
// mark) on the right; the plain one is put at its mirror image when the window opens.
void BuildLevelUpWindow(engine::World& world) {
    GameObject* root = nullptr;
    engine::CanvasGroup* group = WindowCanvas(world, "LevelUp", 64, root);
    GameObject* card = engine::CreateWidget(world, "LevelUpWindow", root, {0.5f, 0.5f}, {0, 10}, {620, 420});
    AddImage(card, kCard, "rounded", true)->SetCornerRadius(18);
    AddImage(engine::CreateWidget(world, "Band", card, {0.5f, 1.0f}, {0, -10}, {580, 6}), kAmber);

    LevelUpWindow::Parts parts;
    parts.moneyItem = ItemsContent::Game().Find("Coins");
    parts.headerText = Label(world, "Header", card, {0.5f, 1.0f}, {0, -52}, {580, 48}, 30, kAmber);
    parts.descriptionText = Label(world, "Description", card, {0.5f, 1.0f}, {0, -100}, {560, 30}, 20, kMuted);
    GameObject* disc = engine::CreateWidget(world, "Reward", card, {0.5f, 0.5f}, {-40, 10}, {120, 120});
    AddImage(disc, kPanel, "circle");
    parts.rewardIcon = AddImage(engine::CreateWidget(world, "Icon", disc, {0.5f, 0.5f}, {0, 0}, {84, 84}),
                                Color(1, 1, 1, 1), "");
    parts.rewardCounter = Label(world, "Counter", card, {0.5f, 0.5f}, {90, 10}, {140, 44}, 30, kLight,
                                engine::TextAnchor::MiddleLeft);
    parts.aboutMoneyText = Label(world, "AboutMoney", card, {0.5f, 0.5f}, {0, -76}, {560, 28}, 17, kMuted);

    parts.claimRVButton = TextButton(world, "ClaimRVButton", card, {0.5f, 0.0f}, {140, 56}, {240, 64}, kAmber, 22,
                                     kInk, &parts.claimRVText);
    // The advert's mark: a play sign on a disc at the button's corner.
    GameObject* mark = engine::CreateWidget(world, "AdMark", parts.claimRVButton->gameObject(), {1.0f, 1.0f},
                                            {-4, -4}, {28, 28});
    AddImage(mark, Color(0.35f, 0.65f, 1.0f, 1.0f), "circle");
    AddImage(engine::CreateWidget(world, "Icon", mark, {0.5f, 0.5f}, {1, 0}, {14, 14}), Color(1, 1, 1, 1),
             "icon:\u25b6");
    parts.claimButton = TextButton(world, "ClaimButton", card, {0.5f, 0.0f}, {-140, 56}, {240, 64}, kGrey, 22, kLight,
                                   &parts.claimText);
    parts.claimButton->SetShortcutKey("return");
    parts.rewardCounter->SetText("x 0");

    auto* window = card->AddComponent<LevelUpWindow>();
    window->SetCanvasGroup(group);
    window->SetParts(parts);
}

// One skill's row: its name (tapped, the information panel shows the skill), minus, the five level
// icons and plus.
SkillPanelUI* BuildSkillRow(engine::World& world, GameObject* parent, int index, Vector2 at, int icons,
                            engine::Ref<SkillsUI> owner) {
    GameObject* row = engine::CreateWidget(world, "Row" + std::to_string(index), parent, {0.0f, 1.0f}, at, {560, 48});
    AddImage(row, kPanel)->SetCornerRadius(10);
    SkillPanelUI::Parts parts;
    GameObject* name = engine::CreateWidget(world, "Name", row, {0.0f, 0.5f}, {122, 0}, {232, 44});
    AddImage(name, Color(0, 0, 0, 0.01f), "", true);
    auto* nameButton = name->AddComponent<engine::Button>();
    parts.skillName = Label(world, "Text", name, {0.5f, 0.5f}, {0, 0}, {224, 40}, 19, kLight,
                            engine::TextAnchor::MiddleLeft);
    auto roundButton = [&](const char* id, float x, const char* glyph) {
        GameObject* go = engine::CreateWidget(world, id, row, {0.0f, 0.5f}, {x, 0}, {40, 40});
        AddImage(go, kGrey, "circle", true);
        AddImage(engine::CreateWidget(world, "Icon", go, {0.5f, 0.5f}, {0, 0}, {20, 20}), kLight, glyph);
        return go->AddComponent<engine::Button>();
    };
    parts.minusButton = roundButton("MinusButton", 270, "icon:\u2212");
    for (int i = 0; i < icons; ++i) {
        GameObject* icon = engine::CreateWidget(world, "Point" + std::to_string(i), row, {0.0f, 0.5f},
                                                {318.0f + 38.0f * static_cast<float>(i), 0}, {26, 26});
        parts.skillPointIcons.push_back(AddImage(icon, kDark, "circle"));
    }
    parts.plusButton = roundButton("PlusButton", 318.0f + 38.0f * static_cast<float>(icons) + 10.0f, "icon:+");
    parts.skillPointEmpty = {"circle", kDark};
    parts.skillPointChoosen = {"circle", kPaleAmber};
    parts.skillPointFull = {"circle", kAmber};
    auto* panel = row->AddComponent<SkillPanelUI>();
    panel->SetParts(parts);
    engine::Ref<SkillPanelUI> self = panel;
    parts.plusButton->onClick.Add([self] {
        if (SkillPanelUI* p = self.Get()) p->OnPlusButtonPressed();
    });
    parts.minusButton->onClick.Add([self] {
        if (SkillPanelUI* p = self.Get()) p->OnMinusButtonPressed();
    });
    nameButton->onClick.Add([owner, index] {
        if (SkillsUI* w = owner.Get()) w->OnSkillInfoButtonClicked(index);
    });
    return panel;
}

// The skills window: a wide card with the header and the close button (Escape) on top, the four
// category tabs under them, the rows on the left, the category and the selected skill on the right,
// and along the bottom the free points, the purchase, the reset and the upgrade. The guide's three
// pages lie over the card, each beside what it tells of.
void BuildSkillsWindow(engine::World& world) {
    GameObject* root = nullptr;
    engine::CanvasGroup* group = WindowCanvas(world, "Skills", 65, root);
    // Under the advert's banner at the top and over the bottom edge.
    GameObject* card = engine::CreateWidget(world, "SkillsWindow", root, {0.5f, 0.5f}, {0, -28}, {1000, 610});
    AddImage(card, kCard, "rounded", true)->SetCornerRadius(18);
    auto* window = card->AddComponent<SkillsUI>();
    auto* texts = card->AddComponent<SkillsUILocalization>();
    engine::Ref<SkillsUI> owner = window;
    SkillsUI::Parts parts;
    SkillsUILocalization::Parts words;

    words.header = Label(world, "Header", card, {0.0f, 1.0f}, {180, -36}, {320, 44}, 30, kAmber,
                         engine::TextAnchor::MiddleLeft);
    parts.closeButton = TextButton(world, "CloseButton", card, {1.0f, 1.0f}, {-40, -36}, {52, 52}, kGrey, 26, kLight);
    parts.closeButton->GetComponentInChildren<engine::Text>()->SetText("\u2715");
    parts.closeButton->SetShortcutKey("escape");
    parts.closeButton->onClick.Add([owner] {
        if (SkillsUI* w = owner.Get()) w->OnCloseButtonClicked();
    });

    static const std::array<const char*, 4> kTabs = {"CharacterTab", "CraftTab", "AttackTab", "InteractionTab"};
    for (int i = 0; i < 4; ++i) {
        engine::Text* caption = nullptr;
        engine::Button* tab = TextButton(world, kTabs[static_cast<std::size_t>(i)], card, {0.5f, 1.0f},
                                         {-345.0f + 230.0f * static_cast<float>(i), -92}, {220, 46}, kGrey, 20, kInk,
                                         &caption);
        parts.categoryButtons[static_cast<std::size_t>(i)] = tab;
        parts.categoryButtonsImages[static_cast<std::size_t>(i)] = tab->GetComponent<engine::Image>();
        words.categories[static_cast<std::size_t>(i)] = caption;
        tab->onClick.Add([owner, i] {
            if (SkillsUI* w = owner.Get()) w->OnCategoryButtonClicked(i);
        });
    }
    parts.choosenColor = kAmber;
    parts.unchoosenColor = kGrey;
    parts.categoryIcons = {"icon:\u263a", "icon:\u2692", "icon:\u2694", "icon:\u270b"};

    const int icons = SkillSystemConfig::Load().MaxSkillLevel;
    for (int k = 0; k < SkillsUI::MaxSkillsInCategory; ++k)
        parts.skillButtons.push_back(
            BuildSkillRow(world, card, k, {310.0f, -148.0f - 54.0f * static_cast<float>(k)}, icons, owner));

    // The right column: the category, then the selected skill.
    GameObject* side = engine::CreateWidget(world, "Information", card, {1.0f, 1.0f}, {-200, -312}, {370, 368});
    AddImage(side, kPanel)->SetCornerRadius(12);
    parts.categoryLogo = AddImage(engine::CreateWidget(world, "Logo", side, {0.0f, 1.0f}, {44, -44}, {56, 56}), kAmber,
                                  "icon:\u263a");
    words.currentCategoryDescText = Label(world, "CategoryText", side, {0.0f, 1.0f}, {228, -46}, {270, 76}, 16, kMuted,
                                          engine::TextAnchor::MiddleLeft);
    AddImage(engine::CreateWidget(world, "Rule", side, {0.5f, 1.0f}, {0, -92}, {340, 2}), kGrey);
    words.skillHeaderText = Label(world, "SkillHeader", side, {0.5f, 1.0f}, {0, -122}, {340, 34}, 24, kAmber,
                                  engine::TextAnchor::MiddleLeft);
    words.skillDescText = Label(world, "SkillText", side, {0.5f, 1.0f}, {0, -180}, {340, 70}, 17, kLight,
                                engine::TextAnchor::UpperLeft);
    words.skillProfitText = Label(world, "Gain", side, {0.5f, 1.0f}, {0, -260}, {340, 76}, 17, kPaleAmber,
                                  engine::TextAnchor::UpperLeft);
    words.skillAlreadyText = Label(world, "Already", side, {0.5f, 1.0f}, {0, -326}, {340, 60}, 17, kMuted,
                                   engine::TextAnchor::UpperLeft);

    // Along the bottom.
    words.youHaveText = Label(world, "YouHave", card, {0.0f, 0.0f}, {110, 44}, {180, 40}, 20, kMuted,
                              engine::TextAnchor::MiddleRight);
    words.pointsCountText = Label(world, "Points", card, {0.0f, 0.0f}, {260, 44}, {110, 40}, 28, kAmber,
                                  engine::TextAnchor::MiddleLeft);
    parts.buyButton = TextButton(world, "BuyButton", card, {0.5f, 0.0f}, {-30, 44}, {200, 56}, kPanel, 17, kLight,
                                 &words.buyPointsText);
    words.buyPointsText->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 9});
    words.buyPointsText->GetComponent<engine::RectTransform>()->SetSizeDelta({188, 24});
    words.buyPointsPriceText = Label(world, "Price", parts.buyButton->gameObject(), {0.5f, 0.5f}, {0, -12}, {188, 22},
                                     16, kPaleAmber);
    parts.resetButton = TextButton(world, "ResetButton", card, {0.5f, 0.0f}, {170, 44}, {170, 56}, kGrey, 20, kLight,
                                   &words.resetButtonText);
    GameObject* mark = engine::CreateWidget(world, "AdMark", parts.resetButton->gameObject(), {1.0f, 1.0f}, {-4, -4},
                                            {24, 24});
    AddImage(mark, Color(0.35f, 0.65f, 1.0f, 1.0f), "circle");
    AddImage(engine::CreateWidget(world, "Icon", mark, {0.5f, 0.5f}, {1, 0}, {12, 12}), Color(1, 1, 1, 1),
             "icon:\u25b6");
    parts.upgradeButton = TextButton(world, "UpgradeButton", card, {0.5f, 0.0f}, {365, 44}, {200, 56}, kAmber, 22, kInk,
                                     &words.upgradeButtonText);
    parts.upgradeButton->gameObject()->SetActive(false);

    // The guide: a veil over the card and three pages, each with its OK.
    GameObject* guide = engine::CreateWidget(world, "Guide", card, {0.5f, 0.5f}, {0, 0}, {1000, 610});
    AddImage(guide, Color(0.0f, 0.0f, 0.0f, 0.45f), "rounded", true)->SetCornerRadius(18);
    struct Page {
        Vector2 at;
        engine::Text** text;
        engine::Text** button;
    };
    // Each page lies beside what it tells of, never over it: under the tabs, right of the rows, left
    // of the information panel and the upgrade.
    const std::array<Page, 3> pages = {{{{0, 90}, &words.tutorialCategoryText, &words.tutorialButtonText1},
                                        {{285, -20}, &words.tutorialSkillsText, &words.tutorialButtonText2},
                                        {{-220, -140}, &words.tutorialUpgradeText, &words.tutorialButtonText3}}};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        GameObject* page = engine::CreateWidget(world, "Page" + std::to_string(i), guide, {0.5f, 0.5f}, pages[i].at,
                                                {420, 180});
        AddImage(page, Color(0.16f, 0.18f, 0.23f, 1.0f), "rounded", true)->SetCornerRadius(14);
        AddImage(engine::CreateWidget(world, "Band", page, {0.5f, 1.0f}, {0, -8}, {390, 5}), kAmber);
        *pages[i].text = Label(world, "Text", page, {0.5f, 1.0f}, {0, -64}, {384, 90}, 18, kLight);
        engine::Button* ok = TextButton(world, "OKButton", page, {0.5f, 0.0f}, {0, 34}, {160, 46}, kAmber, 20, kInk,
                                        pages[i].button);
        ok->SetShortcutKey("return");
        ok->onClick.Add([owner] {
            if (SkillsUI* w = owner.Get()) w->OnOKButtonClick();
        });
        parts.tutorialPanels.push_back(page);
        page->SetActive(false);
    }
    // The last page shows the upgrade button's caption where the button will be.
    GameObject* hint = engine::CreateWidget(world, "UpgradeHint", parts.tutorialPanels.back(), {0.5f, 0.0f},
                                            {585, -31}, {200, 56});
    AddImage(hint, kAmber)->SetCornerRadius(10);
    words.tutorialButtonUpgrade = Label(world, "Text", hint, {0.5f, 0.5f}, {0, 0}, {188, 50}, 22, kInk);
    parts.tutorialWindow = guide;
    guide->SetActive(false);

    // The reset's question, over the window on its canvas.
    GameObject* dialog = engine::Instantiate("ConfirmationWindow", root->transform());
    parts.confirmationWindow = dialog ? dialog->GetComponent<ConfirmationWindow>() : nullptr;

    parts.localization = texts;
    texts->SetParts(words);
    window->SetCanvasGroup(group);
    window->SetSkillConfigs(SkillConfigs::Load(SkillSystemConfig::Load().MaxSkillLevel));
    window->SetParts(parts);
}

}  // namespace

void BuildLevelViews(engine::World& world, GameObject* hudCanvas) {
    BuildLevelBar(world, hudCanvas);
    BuildLevelUpWindow(world);
    BuildSkillsWindow(world);
}
