#pragma once

// The touch thresholds of drag and drop on the inventory screen, from
// content/settings/InventoryControlSO.json; the initialisers are the defaults of a new asset.
// Screen distances are in the inventory screen's units (InventoryDragHandler::CanvasUnitsPerScreenUnit).
class InventoryControlSO {
public:
    // Squared pixels the finger may move during the press before it counts as a swipe.
    float DistanceToStartDragged = 9700.0f;
    // Squared screen units within which the cell under the finger is found.
    float DistanceToApproveDragged = 0.11f;
    // Seconds: a shorter press lifts nothing.
    float DraggedTimeDelay = 0.2f;
    // Seconds after the press before it is decided whether a drag starts.
    float CheckToStartDragDelay = 0.2f;
    // Share of the screen height by which the lifted stack floats above the finger.
    float OffsetHeightPercentage = 0.11f;
    // The same for a repair kit, which stays closer so the item under it can be seen.
    float RepairOffsetHeightPercentage = 0.05f;
    // Carried by the asset; nothing reads it.
    float PC_OffsetHeightPercentage = 0.45f;

    // The file's values, or the defaults (logged) when it cannot be read.
    static InventoryControlSO Load();

    template <class A>
    void Serialize(A& a) {
        a("DistanceToStartDragged", DistanceToStartDragged);
        a("DistanceToApproveDragged", DistanceToApproveDragged);
        a("DraggedTimeDelay", DraggedTimeDelay);
        a("CheckToStartDragDelay", CheckToStartDragDelay);
        a("OffsetHeightPercentage", OffsetHeightPercentage);
        a("RepairOffsetHeightPercentage", RepairOffsetHeightPercentage);
        a("PC_OffsetHeightPercentage", PC_OffsetHeightPercentage);
        a.CheckRange("DistanceToStartDragged", DistanceToStartDragged, 0.0f, 1.0e8f, 9700.0f);
        a.CheckRange("DistanceToApproveDragged", DistanceToApproveDragged, 0.0f, 100.0f, 0.11f);
        a.CheckRange("DraggedTimeDelay", DraggedTimeDelay, 0.0f, 10.0f, 0.2f);
        a.CheckRange("CheckToStartDragDelay", CheckToStartDragDelay, 0.0f, 10.0f, 0.2f);
        a.CheckRange("OffsetHeightPercentage", OffsetHeightPercentage, 0.0f, 1.0f, 0.11f);
        a.CheckRange("RepairOffsetHeightPercentage", RepairOffsetHeightPercentage, 0.0f, 1.0f, 0.05f);
        a.CheckRange("PC_OffsetHeightPercentage", PC_OffsetHeightPercentage, 0.0f, 1.0f, 0.45f);
    }
};
