/*
 * Keeps a set of counters and one float, all starting at zero, and hands them to an archive under
 * fixed text keys. There is no logic besides: code that counts something changes the public fields
 * directly.
 */
#pragma once

// The slot's statistics of the player's actions: resources won from tool strikes and things
// crafted. Nothing reads them back; they are kept with the slot. The counters with no writer stay 0.
class PlayerActionsData {
public:
    int CollectWoodCount = 0;
    int CollectBranchCount = 0;
    int CollectStoneCount = 0;
    int CollectIronCount = 0;
    int CollectArrowCount = 0;
    int CollectWaterCount = 0;
    int CollectRawMeatCount = 0;
    int CollectSkinCount = 0;
    int CollectFeatherCount = 0;
    int CollectBerriesCount = 0;
    int CollectTinderFungusCount = 0;
    int CraftWater = 0;
    int CraftArrow = 0;
    int CraftBullet = 0;
    int CraftMeat = 0;
    int CraftSoup = 0;
    int CraftAxe = 0;
    int CraftPickaxe = 0;
    int CraftKnife = 0;
    int CraftForestTea = 0;
    float PlayTime = 0.0f;

    // The fields are passed by reference, so one method can serve an archive that reads and one
    // that writes. A new counter needs a line here as well as its field, or it won't be kept. The
    // keys are separate strings: renaming a field is harmless to stored data as long as its key
    // stays the same.
    template <class A>
    void Serialize(A& a) {
        a("CollectWoodCount", CollectWoodCount);
        a("CollectBranchCount", CollectBranchCount);
        a("CollectStoneCount", CollectStoneCount);
        a("CollectIronCount", CollectIronCount);
        a("CollectArrowCount", CollectArrowCount);
        a("CollectWaterCount", CollectWaterCount);
        a("CollectRawMeatCount", CollectRawMeatCount);
        a("CollectSkinCount", CollectSkinCount);
        a("CollectFeatherCount", CollectFeatherCount);
        a("CollectBerriesCount", CollectBerriesCount);
        a("CollectTinderFungusCount", CollectTinderFungusCount);
        a("CraftWater", CraftWater);
        a("CraftArrow", CraftArrow);
        a("CraftBullet", CraftBullet);
        a("CraftMeat", CraftMeat);
        a("CraftSoup", CraftSoup);
        a("CraftAxe", CraftAxe);
        a("CraftPickaxe", CraftPickaxe);
        a("CraftKnife", CraftKnife);
        a("CraftForestTea", CraftForestTea);
        a("PlayTime", PlayTime);
    }
};
