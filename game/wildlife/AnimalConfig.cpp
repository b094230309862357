#include "game/wildlife/AnimalConfig.h"

#include <map>
#include <memory>

const AnimalConfig* AnimalConfig::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    static std::map<std::string, std::unique_ptr<AnimalConfig>, std::less<>> kinds;
    auto it = kinds.find(name);
    if (it == kinds.end()) {
        auto config = std::make_unique<AnimalConfig>();
        config->Name = std::string(name);
        it = kinds.emplace(std::string(name), std::move(config)).first;
    }
    return it->second.get();
}
