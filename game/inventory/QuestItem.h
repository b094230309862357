#pragma once
#include "game/inventory/Item.h"

// A story item; notes carry the keys of the heading and text the note reader shows.
class QuestItem final : public Item {
public:
    static constexpr std::string_view KindName = "QuestItem";

    std::string LocalHeaderCode;
    std::string LocalDescCode;
    // The picture the note reader shows.
    std::string ItemIcon;

    std::string_view GetKindName() const override { return KindName; }
    const Item* GetItem() const override { return this; }
    const QuestItem* GetQuest() const override { return this; }

    template <class A>
    void Serialize(A& a) {
        SerializeItem(a);
        a("LocalHeaderCode", LocalHeaderCode);
        a("LocalDescCode", LocalDescCode);
        a("ItemIcon", ItemIcon);
    }
};
