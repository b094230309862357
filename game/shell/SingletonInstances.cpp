#include "game/shell/SingletonInstances.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<void (*)()>& Clears() {
    static std::vector<void (*)()> clears;
    return clears;
}
}  // namespace

void SingletonInstances::Track(void (*clear)()) {
    auto& clears = Clears();
    if (std::find(clears.begin(), clears.end(), clear) == clears.end()) clears.push_back(clear);
}

void SingletonInstances::ClearAll() {
    // Copied: a released instance may register another on its way out.
    auto clears = Clears();
    for (auto clear : clears) clear();
}
