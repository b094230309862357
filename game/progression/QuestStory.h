#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/progression/Quest.h"

namespace engine {
class GameObject;
class Json;
}  // namespace engine
class ItemsContent;

// The story as every gameplay scene holds it. The records (kinds, texts, totals, items, rewards)
// live once in content/settings/StoryQuests.json; a scene's "QuestSystem" object adds only the
// links to its own objects, per quest number. So the lists of all eight locations are one list by
// construction, and a saved quest number means the same quest everywhere.
//
// Faults are one log line each, naming the scene, the quest number and the field; that reference
// stays empty and the rest of the story is read.
class QuestStory {
public:
    static constexpr const char* ContentFile = "settings/StoryQuests.json";
    static constexpr int MaxPoints = 16;

    int AvailableQuestCount = 23;
    std::vector<Quest> Quests;

    // The records of `story` ({"AvailableQuestCount", "Quests": [...]}), items by name.
    static QuestStory ReadRecords(const engine::Json& story, const ItemsContent& items, const std::string& scene);
    // The story's content file, read at each call; an unreadable file gives an empty story.
    static QuestStory ReadContent(const ItemsContent& items, const std::string& scene);

    // Where a link's paths go once the scene is built: `resolve(path, field, apply)` calls `apply`
    // with the object at `path` (nullptr when missing, which it logs with `field`).
    using Resolver = std::function<void(const std::string& path, const std::string& field,
                                        std::function<void(engine::GameObject*)> apply)>;
    // The scene's links ([{"quest": n, "QuestPoints.Points": [paths], ...}]) into `quests`, which
    // must stay where it is until every path is resolved.
    static void ReadLinks(const engine::Json& links, std::vector<Quest>& quests, const std::string& scene,
                          const Resolver& resolve);

    // The link fields a scene may name, in the order they are read.
    static const std::vector<std::string>& LinkFields();
};
