#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Json;
}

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

// The fields of `file` that `written` (the same tree as this game writes it back) does not hold:
// fields of a newer build, of an edited file or dropped by a repair, which a write would lose. At
// most `keep` of their paths ("SaveSlots.Slots.Slot1.Pet") go to `paths`; returns how many.
std::size_t FieldsLostOnWrite(const engine::Json& file, const engine::Json& written, std::vector<std::string>& paths,
                              std::size_t keep);
