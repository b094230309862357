#pragma once
#include <string>
#include <string_view>

#include "engine/core/Vector3.h"

class LocationBounds;

// Values of the save tree that game code has to change while it applies them (an item the list
// lacks, more units than a place holds, a garment in the wrong place): each one is logged where it
// happens, under the path of the record in force, and the running save system is told, so the
// file's original is copied aside before the first write over it, as the reader's own repairs are.

// Logs "[source] what (at path)" and marks the save file as repaired. Every change that game code
// makes to what a loaded record held goes through here, whichever feature makes it; a record the
// game cannot use but need not change (a container the scene has no place for) is better kept in
// the tree as it was, so that the file keeps it without a copy.
void ReportSaveRepair(std::string_view source, const std::string& what);

// The path of the active slot's record ("SaveSlots.Slots.Slot2"), for the scope of restore steps
// that run after the save system's own scope ended; empty without a tree.
std::string ActiveSlotSavePath();

// A saved world position of `what` outside the running location, or not finite: logged as refused
// under the path in force, with `consequence` ("the record is kept in the file"). True when refused.
bool RefuseSavedPlace(std::string_view source, const LocationBounds& bounds, engine::Vector3 position,
                      const std::string& what, std::string_view consequence);

// The record being applied, one part of the path ("Slot2", "Inventory", "[3]") for as long as the
// scope lives. A part starting with "[" is joined to the one before without a dot.
class SaveRepairScope {
public:
    explicit SaveRepairScope(std::string part);
    ~SaveRepairScope();
    SaveRepairScope(const SaveRepairScope&) = delete;
    SaveRepairScope& operator=(const SaveRepairScope&) = delete;

    // The parts in force, joined ("Slot2.Inventory[3]"); empty outside every scope.
    static std::string Path();
};
