/*
 * Builds the quest list in two passes: records from the shared content file, then links from a
 * scene's JSON. ReadContent loads the file and hands it to ReadRecords, which turns each array
 * entry into a Quest through a RowReader. ReadLinks matches each link entry to a quest by number
 * and passes its paths to the resolver, whose callbacks write the found objects into the list.
 * Faulty values are logged and passed over without shifting quest numbers. The records must be in
 * place before the links are read, because the callbacks reach them by index.
 */
#include "game/progression/QuestStory.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/storage/Settings.h"
#include "game/inventory/Collectable.h"
#include "game/inventory/ItemsContent.h"
#include "game/minigames/MineFuse.h"
#include "game/minigames/MineStorageDoor.h"
#include "game/minigames/MiniGame.h"
#include "game/shell/Interactable.h"
#include "game/ui/TransitionObject.h"

using engine::GameObject;
using engine::Json;

namespace {

// Typed access to one quest record, with the scene and quest number put into each warning. It
// holds references, so it must not outlive the row, the items or the scene name. The scalar
// readers leave `out` untouched when the key is absent or of the wrong type, which keeps the
// default that Quest itself set.
class RowReader {
public:
    RowReader(const std::string& scene, int number, const Json& row, const ItemsContent& items)
        : _scene(scene), _number(number), _row(row), _items(items) {}

    void Warn(const std::string& field, const std::string& message) const {
        engine::Log::Warning("[QuestSystem] " + _scene + " quest " + std::to_string(_number) + " " + field + ": " +
                             message);
    }
    // An explicit null reads like an absent key, so "Counter": null keeps the default without a
    // log line.
    const Json* Field(const char* key) const {
        const Json* v = _row.Find(key);
        return v && !v->IsNull() ? v : nullptr;
    }
    void String(const char* key, std::string& out) const {
        if (const Json* v = Field(key)) {
            if (v->IsString())
                out = v->AsString();
            else
                Warn(key, "a text is expected");
        }
    }
    void Bool(const char* key, bool& out) const {
        if (const Json* v = Field(key)) {
            if (v->IsBool())
                out = v->AsBool();
            else
                Warn(key, "true or false is expected");
        }
    }
    void Int(const char* key, int& out) const {
        if (const Json* v = Field(key)) {
            // A fraction such as 2.5 is refused with a warning rather than cut to 2.
            if (v->IsIntegral())
                out = static_cast<int>(v->AsInt());
            else
                Warn(key, "a whole number is expected");
        }
    }
    void Float(const char* key, float& out) const {
        if (const Json* v = Field(key)) {
            if (v->IsNumber())
                out = v->AsFloat();
            else
                Warn(key, "a number is expected");
        }
    }
    template <class E>
    void Enum(const char* key, E& out) const {
        // The key form hands over to the value form below, which list entries and nested values
        // call directly so that they can log a field name of their own.
        if (const Json* v = Field(key)) Enum(*v, key, out);
    }
    template <class E>
    bool Enum(const Json& v, const std::string& field, E& out) const {
        if (v.IsString()) {
            if (auto value = engine::EnumFromName<E>(v.AsString())) {
                out = *value;
                return true;
            }
            Warn(field, "'" + v.AsString() + "' is no value of it");
            return false;
        }
        Warn(field, "a name is expected");
        return false;
    }
    // Gives null after exactly one log line, whether the value is no text or the name is unknown,
    // so callers need only test the pointer.
    const Item* ItemNamed(const Json& v, const std::string& field) const {
        if (!v.IsString()) {
            Warn(field, "an item name is expected");
            return nullptr;
        }
        const Item* item = _items.Find(v.AsString());
        if (!item) Warn(field, "'" + v.AsString() + "' is no item");
        return item;
    }
    void ItemField(const char* key, const Item*& out) const {
        // Unlike the scalar readers, a present but unknown name writes null over `out`.
        if (const Json* v = Field(key)) out = ItemNamed(*v, key);
    }

private:
    const std::string& _scene;
    int _number;
    const Json& _row;
    const ItemsContent& _items;
};

Quest ReadRecord(const Json& row, int number, const ItemsContent& items, const std::string& scene) {
    Quest quest;
    RowReader r(scene, number, row, items);
    if (!row.IsObject()) {
        r.Warn("record", "an object is expected");
        // A record that is no object still yields a default quest, so its place in the list stays
        // filled: when record 3 is a bare text, record 4 is still quest 4.
        return quest;
    }
    r.String("EditorDescription", quest.EditorDescription);
    r.Enum("Type", quest.Type);
    r.Int("Counter", quest.Counter);
    r.Float("TargetDistance", quest.TargetDistance);
    r.Enum("QuestScene", quest.QuestScene);
    r.Bool("IsCrossScene", quest.IsCrossScene);
    if (const Json* types = r.Field("QuestPoints.Types"); types && types->IsArray()) {
        for (std::size_t i = 0; i < types->size(); ++i) {
            // Set afresh for each entry and pushed even when the name is unknown, so entry i of
            // the file stays entry i of Types.
            MarkerTypes type = MarkerTypes::QuestPoint;
            r.Enum((*types)[i], "QuestPoints.Types[" + std::to_string(i) + "]", type);
            quest.QuestPoints.Types.push_back(type);
        }
    }
    if (const Json* remove = r.Field("QuestRemoveItems")) {
        const Json* list = remove->IsObject() ? remove->Find("Items") : nullptr;
        const Json* counts = remove->IsObject() ? remove->Find("Counts") : nullptr;
        // Items and Counts are read as pairs by index, so their lengths are compared first: two
        // items with one count drop the whole list, not just the second pair.
        if (!list || !list->IsArray() || !counts || !counts->IsArray() || list->size() != counts->size()) {
            r.Warn("QuestRemoveItems", "Items and Counts of one length are expected");
        } else {
            for (std::size_t i = 0; i < list->size(); ++i) {
                // The item is looked up before the count is judged, so an entry with both values
                // wrong logs both.
                const Item* item = r.ItemNamed((*list)[i], "QuestRemoveItems.Items[" + std::to_string(i) + "]");
                const Json& count = (*counts)[i];
                if (!count.IsIntegral() || count.AsInt() <= 0) {
                    r.Warn("QuestRemoveItems.Counts[" + std::to_string(i) + "]", "a count above 0 is expected");
                    continue;
                }
                // Item and count are skipped together, which keeps the two lists parallel. Three
                // known items with counts 2, 0 and 1 leave the first and third items with counts 2
                // and 1.
                if (!item) continue;
                quest.QuestRemoveItems.Items.push_back(item);
                quest.QuestRemoveItems.Counts.push_back(static_cast<int>(count.AsInt()));
            }
        }
        // Stands outside the length check, so the marker type is read even when the two lists were
        // refused.
        if (const Json* marker = remove->IsObject() ? remove->Find("MarkerType") : nullptr)
            r.Enum(*marker, "QuestRemoveItems.MarkerType", quest.QuestRemoveItems.MarkerType);
    }
    r.Bool("IsCraftExcactItem", quest.IsCraftExcactItem);
    r.ItemField("ItemToCraft", quest.ItemToCraft);
    r.ItemField("ReqItemToFinish", quest.ReqItemToFinish);
    r.String("ThoughtCodeOnNullItem", quest.ThoughtCodeOnNullItem);
    r.String("QuestLogo", quest.QuestLogo);
    r.String("QuestIcon", quest.QuestIcon);
    r.String("ShortDescCode", quest.ShortDescCode);
    r.String("FullDescCode", quest.FullDescCode);
    r.String("CompleteDescCode", quest.CompleteDescCode);
    r.Int("Experience", quest.Experience);
    r.Enum("PointerType", quest.PointerType);
    r.Bool("DisableQuestMarkers", quest.DisableQuestMarkers);
    r.Enum("TargetInteractionActionType", quest.TargetInteractionActionType);
    r.Enum("TargetInteractionType", quest.TargetInteractionType);
    r.ItemField("TargetInteractionItem", quest.TargetInteractionItem);
    return quest;
}

// A reference of one kind: the object itself (a transform) or a component on it.
template <class T>
T* ComponentOf(GameObject* go) {
    // A null object gives null, and so does an object without the component; the link callbacks
    // test `go` as well to tell the two apart.
    if (!go) return nullptr;
    // Chosen at compile time: a transform comes from the object's own accessor, any other kind
    // through GetComponent.
    if constexpr (std::is_same_v<T, engine::Transform>)
        return go->transform();
    else
        return go->GetComponent<T>();
}

template <class T>
const char* KindName() {
    // The word used in the log line about an object of the wrong kind. A type without a line here,
    // such as a transform, falls through to "object".
    if constexpr (std::is_same_v<T, Collectable>) return "pick-up";
    if constexpr (std::is_same_v<T, MiniGame>) return "mini game";
    if constexpr (std::is_same_v<T, TransitionObject>) return "location exit";
    if constexpr (std::is_same_v<T, Interactable>) return "interactable";
    if constexpr (std::is_same_v<T, MineFuse>) return "fuse";
    if constexpr (std::is_same_v<T, MineStorageDoor>) return "storage door";
    return "object";
}

}  // namespace

QuestStory QuestStory::ReadRecords(const Json& story, const ItemsContent& items, const std::string& scene) {
    QuestStory read;
    if (!story.IsObject()) {
        engine::Log::Warning("[QuestSystem] " + scene + " " + ContentFile + ": an object is expected; the story is empty");
        // The default count is replaced by 0 here. The return for a missing quest list keeps its
        // count instead, and QuestSystem clamps that to the list: 23 with no records also gives 0.
        read.AvailableQuestCount = 0;
        return read;
    }
    if (const Json* count = story.Find("AvailableQuestCount")) {
        if (count->IsIntegral())
            read.AvailableQuestCount = static_cast<int>(count->AsInt());
        else
            engine::Log::Warning("[QuestSystem] " + scene + " AvailableQuestCount: a whole number is expected");
    }
    const Json* quests = story.Find("Quests");
    if (!quests || !quests->IsArray()) {
        engine::Log::Warning("[QuestSystem] " + scene + " " + ContentFile + ": no list of quests");
        return read;
    }
    read.Quests.reserve(quests->size());
    // The array index becomes the quest number that links and saves refer to, so moving a record
    // in the file changes which quest a saved number means.
    for (std::size_t i = 0; i < quests->size(); ++i)
        read.Quests.push_back(ReadRecord((*quests)[i], static_cast<int>(i), items, scene));
    return read;
}

QuestStory QuestStory::ReadContent(const ItemsContent& items, const std::string& scene) {
    std::string error;
    std::optional<Json> story = engine::LoadContentJson(ContentFile, error);
    if (!story) {
        engine::Log::Warning("[QuestSystem] " + scene + " " + ContentFile + " could not be read (" + error +
                             "); the story is empty");
        QuestStory empty;
        empty.AvailableQuestCount = 0;
        return empty;
    }
    return ReadRecords(*story, items, scene);
}

const std::vector<std::string>& QuestStory::LinkFields() {
    // Built at the first call and shared by later ones. ReadLinks does not consult this list but
    // has its own chain of key tests, so a new link field has to be added in both places.
    static const std::vector<std::string> fields = {
        "QuestObjects.Items", "QuestPoints.Points", "SubQuestMarkers",   "EnabledMiniGame",  "DisabledTransition",
        "EnabledTransition",  "TargetInteractable", "FuseTargets",       "TargetStorageDoor"};
    return fields;
}

void QuestStory::ReadLinks(const Json& links, std::vector<Quest>& quests, const std::string& scene,
                           const Resolver& resolve) {
    // Null stands for a scene without links and is passed over silently; any other value that is
    // no list is logged.
    if (links.IsNull()) return;
    auto warn = [&scene](const std::string& where, const std::string& message) {
        engine::Log::Warning("[QuestSystem] " + scene + " " + where + ": " + message);
    };
    if (!links.IsArray()) {
        warn("links", "a list is expected");
        return;
    }
    // The callbacks may run after this function has returned, so they copy this pointer and the
    // quest number and look the record up again, instead of referring to locals.
    std::vector<Quest>* list = &quests;
    for (std::size_t l = 0; l < links.size(); ++l) {
        const Json& link = links[l];
        // An entry that is no object gives null here too, so it ends in the same warning as one
        // without a number.
        const Json* numberValue = link.IsObject() ? link.Find("quest") : nullptr;
        if (!numberValue || !numberValue->IsIntegral()) {
            warn("links[" + std::to_string(l) + "]", "a quest number is expected");
            continue;
        }
        const int number = static_cast<int>(numberValue->AsInt());
        const std::string questName = "quest " + std::to_string(number);
        // Tested against the records, not AvailableQuestCount: with 25 records and a count of 23,
        // links for quest 24 are still taken.
        if (number < 0 || number >= static_cast<int>(quests.size())) {
            warn(questName, "the story has no such quest; its links are left out");
            continue;
        }
        for (const auto& item : link.Items()) {
            // Named, not a structured binding: the lambdas below capture it, which clang refuses.
            const auto& key = item.first;
            const auto& value = item.second;
            // The number sits among the link fields and has been read already; without this skip
            // it would be reported as an unknown field.
            if (key == "quest") continue;
            const std::string field = questName + " " + key;
            // One path, or a list of them for the fields that hold several.
            auto single = [&](auto member, auto* kind) {
                using T = std::remove_pointer_t<decltype(kind)>;
                // `kind` is a null pointer that is never read through; only its type matters, as
                // it tells ComponentOf what to fetch.
                if (!value.IsString() || value.AsString().empty()) {
                    warn(field, "an object path is expected");
                    return;
                }
                // Everything the callback needs is captured by value, the path included, since
                // `value` refers into JSON that may be gone by the time the object is found.
                resolve(value.AsString(), field + " of QuestSystem",
                        [list, number, member, field, scene, path = value.AsString()](GameObject* go) {
                            T* target = ComponentOf<T>(go);
                            // Logs only an object of the wrong kind; a missing one has its line
                            // from the resolver. The link is written in both cases, as null.
                            if (go && !target)
                                engine::Log::Warning("[QuestSystem] " + scene + " " + field + ": " + path +
                                                     " is no " + KindName<T>());
                            ((*list)[number].*member) = target;
                        });
            };
            auto many = [&](auto member, auto* kind) {
                using T = std::remove_pointer_t<decltype(kind)>;
                if (!value.IsArray()) {
                    warn(field, "a list of object paths is expected");
                    return;
                }
                std::size_t count = value.size();
                // With 18 entries and a limit of 16 there is one log line, and entries 16 and 17
                // are not resolved.
                if (count > static_cast<std::size_t>(MaxPoints)) {
                    warn(field, std::to_string(count) + " entries, at most " + std::to_string(MaxPoints) +
                                    "; the rest are left out");
                    count = MaxPoints;
                }
                auto& refs = member((*list)[number]);
                // Sized with empty refs before any path is resolved, so slot i exists when its
                // callback writes to it. A faulty entry leaves a gap instead of moving later ones
                // up, which matters because finished flags in the save go by index.
                refs.assign(count, {});
                for (std::size_t i = 0; i < count; ++i) {
                    const std::string entry = field + "[" + std::to_string(i) + "]";
                    if (!value[i].IsString() || value[i].AsString().empty()) {
                        warn(entry, "an object path is expected");
                        continue;
                    }
                    resolve(value[i].AsString(), entry + " of QuestSystem",
                            [list, number, member, i, entry, scene, path = value[i].AsString()](GameObject* go) {
                                T* target = ComponentOf<T>(go);
                                if (go && !target)
                                    engine::Log::Warning("[QuestSystem] " + scene + " " + entry + ": " + path +
                                                         " is no " + KindName<T>());
                                member((*list)[number])[i] = target;
                            });
                }
            };
            // A list field is passed as a function, because a pointer to member cannot name a list
            // nested inside another struct. The `auto&` return lets `many` change the quest's own
            // list rather than a copy.
            if (key == "QuestObjects.Items")
                many([](Quest& q) -> auto& { return q.QuestObjects.Items; }, static_cast<Collectable*>(nullptr));
            else if (key == "QuestPoints.Points")
                many([](Quest& q) -> auto& { return q.QuestPoints.Points; }, static_cast<engine::Transform*>(nullptr));
            else if (key == "SubQuestMarkers")
                many([](Quest& q) -> auto& { return q.SubQuestMarkers; }, static_cast<engine::Transform*>(nullptr));
            else if (key == "FuseTargets")
                many([](Quest& q) -> auto& { return q.FuseTargets; }, static_cast<MineFuse*>(nullptr));
            else if (key == "EnabledMiniGame")
                single(&Quest::EnabledMiniGame, static_cast<MiniGame*>(nullptr));
            else if (key == "DisabledTransition")
                single(&Quest::DisabledTransition, static_cast<TransitionObject*>(nullptr));
            else if (key == "EnabledTransition")
                single(&Quest::EnabledTransition, static_cast<TransitionObject*>(nullptr));
            else if (key == "TargetInteractable")
                single(&Quest::TargetInteractable, static_cast<Interactable*>(nullptr));
            else if (key == "TargetStorageDoor")
                single(&Quest::TargetStorageDoor, static_cast<MineStorageDoor*>(nullptr));
            else
                warn(field, "no such link field");
        }
    }
}
