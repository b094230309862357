/*
 * Holds the tutorial and hint state of one save slot as plain public fields, and hands them to an
 * archive through one Serialize template. The archive is called with a key and a field for every
 * value, so the same list of lines serves whatever archive type is passed in. The integers get a
 * range check straight after their value, before anything else can use them.
 */
#pragma once
#include <array>
#include <limits>

// Progress of the step-based tutorial and of the one-shot hints of one slot.
class TutorialData {
public:
    bool IsTutorialCompleted = false;
    int CurrentTutorialNumber = 0;
    // One flag per need, indexed by NeedTypes.
    std::array<bool, 4> NeedsTutorial{};
    bool HealthTutorial = false;
    bool RandomContainerTutorial = false;
    bool IsContextTutorialPassed = false;
    bool CraftTutorial = false;
    bool NotesTutorial = false;
    // The one flag that starts true: a slot with no stored progress has the craft tutorial
    // switched on.
    bool IsCraftTutorialEnabled = true;
    bool IsFirstStageCraftTutorialShowed = false;
    bool InfoAboutCraftPanelShowed = false;
    bool InfoAboutLookAtGroundCraftShowed = false;
    bool IsShopTutorialPassed = false;
    int ShopOpeningCount = 0;
    int LoadSceneCounter = 0;
    bool IsCutscenePassed = false;
    bool IsSkillsTutorialCompleted = false;

    template <class A>
    void Serialize(A& a) {
        // With the largest int as upper bound, only negative numbers can fall outside the checked
        // ranges.
        constexpr int kMax = std::numeric_limits<int>::max();
        a("IsTutorialCompleted", IsTutorialCompleted);
        a("CurrentTutorialNumber", CurrentTutorialNumber);
        // The step number picks the tutorial scene and step: a negative one would index nothing.
        a.CheckRange("CurrentTutorialNumber", CurrentTutorialNumber, 0, kMax, 0);
        a("NeedsTutorial", NeedsTutorial);
        a("HealthTutorial", HealthTutorial);
        a("RandomContainerTutorial", RandomContainerTutorial);
        a("IsContextTutorialPassed", IsContextTutorialPassed);
        a("CraftTutorial", CraftTutorial);
        a("NotesTutorial", NotesTutorial);
        a("IsCraftTutorialEnabled", IsCraftTutorialEnabled);
        a("IsFirstStageCraftTutorialShowed", IsFirstStageCraftTutorialShowed);
        a("InfoAboutCraftPanelShowed", InfoAboutCraftPanelShowed);
        a("InfoAboutLookAtGroundCraftShowed", InfoAboutLookAtGroundCraftShowed);
        a("IsShopTutorialPassed", IsShopTutorialPassed);
        a("ShopOpeningCount", ShopOpeningCount);
        // A count of 0 or 7 is in range, while -3 is not.
        a.CheckRange("ShopOpeningCount", ShopOpeningCount, 0, kMax, 0);
        a("LoadSceneCounter", LoadSceneCounter);
        a.CheckRange("LoadSceneCounter", LoadSceneCounter, 0, kMax, 0);
        a("IsCutscenePassed", IsCutscenePassed);
        a("IsSkillsTutorialCompleted", IsSkillsTutorialCompleted);
    }
};
