#pragma once
#include <string>
#include <string_view>

// Values of the save tree that game code has to change while it applies them (an item the list
// lacks, more units than a place holds, a garment in the wrong place): each one is logged where it
// happens, under the path of the record in force, and the running save system is told, so the
// file's original is copied aside before the first write over it, as the reader's own repairs are.

// Logs "[source] what (at path)" and marks the save file as repaired.
void ReportSaveRepair(std::string_view source, const std::string& what);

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
