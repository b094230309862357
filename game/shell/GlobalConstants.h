#pragma once

// Tuning constants shared across the game. They are compile-time constants on purpose: nothing may
// change them at run time.
class GlobalConstants {
public:
    // Game hours after which an unattended bonfire is removed.
    static constexpr int HoursToDestroyBonfire = 48;
    // Collection hour of a collectable that was never collected.
    static constexpr int CollectableDefaultHour = -1;

    // Carrying capacities in kg of containers placed in a level, crafted and built.
    static constexpr float PredefinedMaxWeight = 5.0f;
    static constexpr float CraftedMaxWeight = 10.0f;
    static constexpr float LargeCraftedMaxWeight = 20.0f;
    static constexpr float ConstructionSmallMaxWeight = 15.0f;
    static constexpr float ConstructionLargeMaxWeight = 30.0f;

    // World units to the metres the target pointers show.
    static constexpr float MetersCoef = 1.4f;

    // Full condition of shelters and worn clothes.
    static constexpr int MaxCondition = 100;
    static constexpr int CLOTHES_SLOTS = 4;
    // Record-player melodies kept in the inventory record.
    static constexpr int MELODIES_AMOUNT = 3;
    // Size of the per-quest point arrays of the quest record.
    static constexpr int MAX_MARKER_AMOUNT = 16;

    // Where the bag of dropped items appears: height above ground and distance in front.
    static constexpr float TRASH_SPAWN_HEIGHT = 0.25f;
    static constexpr float TRASH_SPAWN_DISTANCE = 2.0f;

    // Shared delays in seconds.
    static constexpr float DELAY_01 = 0.1f;
    static constexpr float DELAY_02 = 0.2f;
    static constexpr float DELAY_05 = 0.5f;
    static constexpr float DELAY_10 = 1.0f;
    static constexpr float DELAY_20 = 2.0f;

    // Factor on the snap distance when a dragged item is dropped near a slot.
    static constexpr float DRAGGED_HELP_DISTANCE = 1.35f;
    // Kept for the animal movement tuning; nothing reads it.
    static constexpr int AI_MOVEMENT_PRECISION = 2;
    // Length of the black-curtain fades and of the hold before a scene switch.
    static constexpr float TransiteTime = 0.5f;

    // Daily norms used when food items are authored.
    static constexpr float HungerNormativeKCal = 2600.0f;
    static constexpr float ThirstNormativeML = 2400.0f;

    // Share of a garment's warmth lost at zero condition.
    static constexpr float ClothesConditionDecreaseCoefficient = 0.7f;

    // Levels under which the context hints for a need and for health are shown.
    static constexpr float ContextTutorialNeedWarning = 0.25f;
    static constexpr float ContextTutorialHealthWarning = 0.33f;

    // Price of continuing after death: base plus the extra once per recorded death.
    static constexpr int GAME_OVER_CONTINUE_PRICE = 29;
    static constexpr int GAME_OVER_CONTINUE_EXTRA = 20;
};
