// The code safe as the scene builds it: the codes it draws, the slot's record at a load (good and
// bad), the hint, the pad's keys and what the right code opens and takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/text/Localization.h"
#include "game/inventory/Consumable.h"
#include "game/minigames/MiniGamePrefabs.h"
#include "game/minigames/SafeMiniGame.h"
#include "game/minigames/SafeSaver.h"
#include "game/player/PlayerManager.h"
#include "game/progression/QuestSystem.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/scenes/GameController.h"
#include "tests/game/inventory/InventoryManagerTest.h"

namespace {

// Joins the digits with no separator, so {5, 0, 7, 2} becomes "5072". A code holds single digits,
// so two codes of one length give the same string only when they are equal, which lets the strings
// serve as set keys.
std::string Digits(const std::vector<int>& code) {
    std::string s;
    for (int d : code) s += std::to_string(d);
    return s;
}

TEST(PasswordGeneratorTest, CodesHaveDifferentDigitsNoNineAndNoLeadingZero) {
    engine::RandomStream random(7);
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::vector<int> code = PasswordGenerator::GeneratePassword(4, random);
        // Fatal, because code[0] is read next and an empty vector has no first element.
        ASSERT_EQ(code.size(), 4u);
        EXPECT_GE(code[0], 1);
        for (int d : code) {
            EXPECT_GE(d, 0);
            EXPECT_LE(d, 8);
        }
        // A set drops repeats, so a size of 4 means four different digits: {3, 1, 3, 4} would
        // leave 3.
        EXPECT_EQ(std::set<int>(code.begin(), code.end()).size(), 4u) << Digits(code);
        seen.insert(Digits(code));
    }
    // Drawn, not fixed: a thousand draws from 2,688 codes meet many of them.
    EXPECT_GT(seen.size(), 500u);
}

TEST(PasswordGeneratorTest, LengthsBeyondTheDigitsAreHeldAndNeverHang) {
    engine::RandomStream random(11);
    // The length asked for and the size expected. Without repeats the digits 0 to 8 fill at most
    // nine places, so 12 is held to 9, while 0 and -3 are raised to 1.
    const std::pair<int, std::size_t> cases[] = {{0, 1}, {-3, 1}, {1, 1}, {9, 9}, {12, 9}};
    for (auto [length, size] : cases) {
        const std::vector<int> code = PasswordGenerator::GeneratePassword(length, random);
        EXPECT_EQ(code.size(), size) << length;
        EXPECT_EQ(std::set<int>(code.begin(), code.end()).size(), size) << length;
    }
    // Checks the digit at the given index against those before it: 4 differs from 3 and 1, while
    // the second 3 repeats the first. Index 0 has nothing before it and passes; index 5 lies past
    // the end and gives false.
    EXPECT_TRUE(PasswordGenerator::CheckPreviousNumbers({3, 1, 4}, 2));
    EXPECT_FALSE(PasswordGenerator::CheckPreviousNumbers({3, 1, 3}, 2));
    EXPECT_TRUE(PasswordGenerator::CheckPreviousNumbers({3}, 0));
    EXPECT_FALSE(PasswordGenerator::CheckPreviousNumbers({3, 1}, 5));
}

// Builds the safe from its prefab and works it as a player would, with taps on the screen, then
// reads the results from the slot's record, the inventory and two logs. `events` holds what the
// game announced, in order, and `warnings` holds the safe's own log lines.
class SafeTest : public kvtest::InventoryManagerTest {
protected:
    SafeTest() {
        // Tap turns a key's world position into screen pixels, so the screen has its size before a
        // safe is built.
        engine::Screen::SetSize(1280, 720);
        // MakeSafe instantiates the safe by its prefab name, so the prefabs must be registered
        // first.
        RegisterMiniGamePrefabs();
        engine::GameObject::Create("GameController")->AddComponent<GameController>();
        PlayerManager::Parts parts;
        // The player shares the fixture's inventory, so what Hold adds is what the safe checks and
        // takes from.
        parts.inventory = inventory;
        engine::GameObject::Create("Player")->AddComponent<PlayerManager>()->SetParts(parts);
        note = Def<Consumable>("CipherNote");
        rope = Def<Consumable>("Rope", ItemFilterType::Other, true);
        // Keeps a warning only when its text begins with "[Safe" (found at position 0), so
        // warnings from other parts of the game don't upset the counts.
        sink = engine::Log::AddSink([this](const engine::LogEntry& e) {
            if (e.level == engine::LogLevel::Warning && e.message.find("[Safe") == 0) warnings.push_back(e.message);
        });
        // Both events go into one list, so a test can check their order as well as their number.
        MiniGame::OnFinishMiniGame.Add([this](MiniGameTypes) { events.push_back("finish"); });
        SafeMiniGame::OnCompleteMiniGame.Add(
            [this](QuestActionTypes t) { events.push_back("complete " + std::string(engine::EnumName(t))); });
    }
    // The events are static and the handlers capture this fixture. Left in place, they would be
    // called by the next test's safe after the fixture is gone.
    ~SafeTest() override {
        engine::Log::RemoveSink(sink);
        MiniGame::OnFinishMiniGame.Clear();
        MiniGame::OnStartMiniGame.Clear();
        SafeMiniGame::OnCompleteMiniGame.Clear();
        QuestSystem::OnNewQuest.Clear();
        QuestSystem::OnLoadQuestSystem.Clear();
        QuestSystem::OnCompleteAllQuests.Clear();
        engine::Input::Reset();
    }

    // The scene's safe, its record loaded from `data`'s active slot, focusable at its quest.
    SafeMiniGame* MakeSafe(SaveData& data, int codeLength = 4) {
        engine::GameObject* root = engine::Instantiate(
            "SafeMiniGame", nullptr,
            engine::Json::Object({{"codeLength", codeLength}, {"targetQuest", 1}, {"thought", "Thought_NeedSafeNote"}}),
            "Safe");
        SafeMiniGame* game = root->GetComponent<SafeMiniGame>();
        // Items and Counts pair up by index: two notes and one rope.
        MiniGameItemNeeds needs;
        needs.IsDeleteItemsOnFinish = true;
        needs.Items = {note, rope};
        needs.Counts = {2, 1};
        game->SetItemsToCheck(true, needs);
        Frame();
        // The record is loaded after the needs are set and a frame has run, and before the safe is
        // enabled. The load may draw a code or mend the record, and the tests read the outcome
        // from `data` afterwards.
        game->DataSaver()->OnLoadSave(data);
        game->EnableMiniGame();
        return game;
    }
    // A failed ASSERT in a helper ends only the helper; the test is marked as failed but goes on.
    void Hold(const Item* item, int count) { ASSERT_TRUE(inventory->Add(item, count, 1.0f)); }
    static SaveData Slot() {
        SaveData data;
        // Creates the slot's records, which the tests and the load reach through pointers such as
        // Safe.
        data.ActiveSlot()->CreateClasses();
        return data;
    }
    // Gives null when no key carries the digit. Tap uses the result directly, so it must be given
    // digits that are on the pad.
    LockButton* Key(SafeMiniGame* game, int digit) {
        for (const auto& key : game->LockButtons())
            if (key->Number() == digit) return key.Get();
        return nullptr;
    }
    // Taps the key of `digit` where the close-up shows it.
    void Tap(SafeMiniGame* game, int digit) {
        const engine::Vector3 p = game->CameraToInput()->WorldToScreenPoint(Key(game, digit)->transform()->position());
        // Press and release each get their own frame, so the game sees both instead of one
        // cancelling the other within a single update.
        engine::Input::PointerDown(0, {p.x, p.y});
        Frame();
        engine::Input::PointerUp(0, {p.x, p.y});
        Frame();
    }
    void Type(SafeMiniGame* game, const std::vector<int>& digits) {
        for (int d : digits) Tap(game, d);
    }
    void Enter(SafeMiniGame* game) {
        ASSERT_TRUE(game->TryToEnterMiniGame());
        Frames(35);  // the keys take taps half a second in
    }
    // The digits of a code all differ, so the reverse of a code of two or more is always wrong:
    // 3142 becomes 2413. It uses the same keys once each, which matters because a key types only
    // once.
    static std::vector<int> WrongOrder(std::vector<int> code) {
        std::reverse(code.begin(), code.end());
        return code;
    }
    // Empty when the UI is of another type or has no text, so a test fails on its comparison and
    // not on a null pointer.
    std::string Hint(SafeMiniGame* game) {
        auto* ui = dynamic_cast<SafeMiniGameUI*>(game->UI());
        return ui && ui->PasswordNumbers() ? ui->PasswordNumbers()->text() : std::string();
    }
    bool DoorOpen(SafeMiniGame* game) {
        const engine::Quaternion open = engine::Quaternion::Euler({0, -90, 0});
        // A quaternion and its negative are the same rotation, hence the absolute value. The dot
        // is the cosine of half the angle between the two, so 0.9999 allows about 1.6 degrees.
        return std::fabs(engine::Quaternion::Dot(game->SafeDoor()->localRotation(), open)) > 0.9999f;
    }

    Consumable* note = nullptr;
    Consumable* rope = nullptr;
    int sink = 0;
    std::vector<std::string> warnings;
    std::vector<std::string> events;
};

TEST_F(SafeTest, ASlotKeepsItsCodeAndAFreshSlotDrawsItsOwn) {
    SaveData data = Slot();
    SafeMiniGame* first = MakeSafe(data);
    // A copy, so that a second load drawing a new code would show up against it.
    const std::vector<int> code = data.ActiveSlot()->Safe->Code;
    EXPECT_TRUE(data.ActiveSlot()->Safe->IsInitialized);
    EXPECT_EQ(data.ActiveSlot()->Safe->CodeLength, 4);
    EXPECT_EQ(first->DataSaver()->GetCodeAsString(), Digits(code));
    // The same slot loaded again, into another safe: the same code.
    SafeMiniGame* again = MakeSafe(data);
    EXPECT_EQ(again->DataSaver()->Data().Code, code);
    // Fresh slots draw their own (two of 2,688 codes alike five times running would be no draw).
    std::set<std::string> codes{Digits(code)};
    for (int i = 0; i < 5; ++i) {
        SaveData fresh = Slot();
        MakeSafe(fresh);
        codes.insert(Digits(fresh.ActiveSlot()->Safe->Code));
    }
    // Asks for more than one code and not for six, since two fresh slots may draw the same one by
    // chance.
    EXPECT_GT(codes.size(), 1u);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SafeTest, AnEditorLengthOutsideTheDigitsIsHeldAndLogged) {
    // The length given to the prefab and the length the safe keeps. The ends, 1 and 9, are legal
    // and log nothing; 0 and 12 are held and log one warning with the object's name.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {9, 9}, {12, 9}};
    for (auto [length, held] : cases) {
        SCOPED_TRACE(length);
        warnings.clear();
        SaveData data = Slot();
        MakeSafe(data, length);
        EXPECT_EQ(data.ActiveSlot()->Safe->CodeLength, held);
        EXPECT_EQ(data.ActiveSlot()->Safe->Code.size(), static_cast<std::size_t>(held));
        if (length == held) {
            EXPECT_TRUE(warnings.empty());
        } else {
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find("'Safe'"), std::string::npos) << warnings[0];
        }
    }
}

TEST_F(SafeTest, ASavedRecordNoCodeCanBeIsLoggedOnceAndNeverReadPastItsEnd) {
    struct Case {
        const char* what;
        std::vector<int> code;
        int length;
        bool open;
        const char* shown;  // the open safe's display
    };
    // A closed safe with a bad record draws a new code. An open one keeps its record and shows the
    // digits up to the first unusable one, so {3, 9, 1, 4} shows "3" and {3, 1} shows "31".
    const Case cases[] = {
        {"shorter than its length", {3, 1}, 4, false, ""},
        {"a digit past 8", {3, 9, 1, 4}, 4, false, ""},
        {"a repeat", {3, 1, 3, 4}, 4, false, ""},
        {"length 0", {3, 1, 4, 2}, 0, false, ""},
        {"length 12", {3, 1, 4, 2}, 12, false, ""},
        {"open, shorter than its length", {3, 1}, 4, true, "31"},
        {"open, a digit past 8", {3, 9, 1, 4}, 4, true, "3"},
        {"open, length 12", {3, 1, 4, 2}, 12, true, "3142"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        warnings.clear();
        SaveData data = Slot();
        SafeData& record = *data.ActiveSlot()->Safe;
        // Without this flag the record would count as a new slot's and be filled silently, and the
        // bad values would never be judged.
        record.IsInitialized = true;
        record.Code = c.code;
        record.CodeLength = c.length;
        record.IsOpen = c.open;
        SafeMiniGame* game = MakeSafe(data);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("SaveSlots.Slots.Slot1.Safe"), std::string::npos) << warnings[0];
        EXPECT_EQ(record.IsOpen, c.open);
        if (c.open) {
            EXPECT_EQ(game->LockDisplay()->Shown(), c.shown);
            EXPECT_EQ(record.Code, c.code);
        } else {
            // The new length is the prefab's 4, even where the record said 0 or 12.
            EXPECT_EQ(record.CodeLength, 4);
            ASSERT_EQ(record.Code.size(), 4u);
            EXPECT_EQ(std::set<int>(record.Code.begin(), record.Code.end()).size(), 4u);
            EXPECT_TRUE(std::all_of(record.Code.begin(), record.Code.end(), [](int d) { return d >= 0 && d <= 8; }));
        }
    }
}

TEST_F(SafeTest, TheHintListsTheCodesDigitsInAnOrderDrawnAtEachEntry) {
    // Exactly what MakeSafe asks for. The same two notes and one rope admit the player twelve
    // times, so entering takes nothing.
    Hold(note, 2);
    Hold(rope, 1);
    SaveData data = Slot();
    SafeMiniGame* game = MakeSafe(data);
    const std::vector<int> code = data.ActiveSlot()->Safe->Code;
    std::set<std::string> orders;
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(game->TryToEnterMiniGame());
        Frame();
        const std::string hint = Hint(game);
        const std::string prefix = engine::Localized(SafeMiniGameUI::PasswordKey) + " ";
        // rfind with position 0 can match only at the very start, so this checks that the hint
        // begins with the prefix.
        ASSERT_EQ(hint.rfind(prefix, 0), 0u) << hint;
        const std::string list = hint.substr(prefix.size());
        // "d, d, d, d": the four digits, each once.
        ASSERT_EQ(list.size(), 10u) << list;
        std::vector<int> listed;
        // Four digits and three two-character separators make 10 characters, with the digits at 0,
        // 3, 6 and 9.
        for (std::size_t at = 0; at < list.size(); at += 3) {
            listed.push_back(list[at] - '0');
            if (at + 1 < list.size()) {
                EXPECT_EQ(list.substr(at + 1, 2), ", ");
            }
        }
        std::vector<int> sorted = code;
        // Both lists are sorted, because the digits must match while their order is free.
        std::sort(sorted.begin(), sorted.end());
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, sorted);
        orders.insert(list);
        game->UI()->OnExitMiniGameButtonPress();
        Frame();
    }
    // Four digits have 24 orders, so some of the twelve entries may repeat; it is enough that the
    // order is not always the same.
    EXPECT_GT(orders.size(), 1u);
}

TEST_F(SafeTest, AWrongCodeFlashesAtOnceAndResetsTheKeysLater) {
    Hold(note, 2);
    Hold(rope, 1);
    SaveData data = Slot();
    SafeMiniGame* game = MakeSafe(data);
    const std::vector<int> code = data.ActiveSlot()->Safe->Code;
    Enter(game);
    // A key types once until the keys are reset.
    Tap(game, WrongOrder(code)[0]);
    Tap(game, WrongOrder(code)[0]);
    EXPECT_EQ(game->InputPassword().size(), 1u);
    Type(game, {WrongOrder(code)[1], WrongOrder(code)[2]});
    // Places not typed yet show as stars: for the code 3142 the first three digits of its reverse
    // give "241*".
    EXPECT_EQ(game->LockDisplay()->Shown(), Digits(WrongOrder(code)).substr(0, 3) + "*");
    Tap(game, WrongOrder(code)[3]);
    auto* wrongFx = game->LockDisplay()->transform()->Find("WrongFx")->GetComponent<engine::ParticleSystem>();
    EXPECT_TRUE(wrongFx->isPlaying());
    EXPECT_EQ(game->InputPassword().size(), 4u);
    Frames(12);  // 0.2 s after the last digit: still judged
    EXPECT_EQ(game->InputPassword().size(), 4u);
    // Brings the wait to 42 frames, 0.7 s after the last digit, by when the typed digits are gone
    // and the keys are back.
    Frames(30);
    EXPECT_TRUE(game->InputPassword().empty());
    EXPECT_EQ(game->LockDisplay()->Shown(), "****");
    EXPECT_EQ(game->CurrentState(), MiniGame::State::Open);
    for (const auto& key : game->LockButtons()) {
        EXPECT_TRUE(key->ButtonCollider()->enabled());
        EXPECT_NEAR(key->transform()->localPosition().z, key->DefaultPos().z, 1e-4);
    }
    EXPECT_EQ(events, std::vector<std::string>{});
    EXPECT_EQ(inventory->GetItemCount(note), 2);
}

TEST_F(SafeTest, TheRightCodeOpensTheDoorAndTakesOnlyTheFirstNeededItem) {
    // One note more than needed, so the one left over shows that the need's count is taken and not
    // the whole stack.
    Hold(note, 3);
    Hold(rope, 1);
    SaveData data = Slot();
    SafeMiniGame* game = MakeSafe(data);
    const std::vector<int> code = data.ActiveSlot()->Safe->Code;
    Enter(game);
    Type(game, code);
    // The last digit alone settles nothing. The code is judged after a short wait, which the next
    // 20 frames (a third of a second) cover.
    EXPECT_TRUE(events.empty());
    Frames(20);
    EXPECT_EQ(events, (std::vector<std::string>{"finish", "complete EnterCode"}));
    EXPECT_EQ(game->CurrentState(), MiniGame::State::Solved);
    EXPECT_TRUE(data.ActiveSlot()->Safe->IsOpen);
    EXPECT_FALSE(game->SafeCollider()->enabled());
    // The first need's count, one at a time; the second need stays.
    EXPECT_EQ(inventory->GetItemCount(note), 1);
    EXPECT_EQ(inventory->GetItemCount(rope), 1);
    for (const auto& key : game->LockButtons()) EXPECT_FALSE(key->ButtonCollider()->enabled());
    // The door turns over time, so it gets 130 frames, a little over two seconds, before its angle
    // is checked.
    Frames(130);
    EXPECT_TRUE(DoorOpen(game));
    EXPECT_EQ(game->LockDisplay()->Shown(), Digits(code));
    EXPECT_FALSE(game->TryToEnterMiniGame());
}

TEST_F(SafeTest, LeavingMidTypingClearsTheDisplayAndTheNextEntryStartsEmpty) {
    Hold(note, 2);
    Hold(rope, 1);
    SaveData data = Slot();
    SafeMiniGame* game = MakeSafe(data);
    const std::vector<int> code = data.ActiveSlot()->Safe->Code;
    Enter(game);
    Type(game, {code[0], code[1]});
    EXPECT_EQ(game->InputPassword().size(), 2u);
    game->UI()->OnExitMiniGameButtonPress();
    Frame();
    EXPECT_TRUE(game->InputPassword().empty());
    EXPECT_EQ(game->LockDisplay()->Shown(), "****");
    EXPECT_EQ(game->CurrentState(), MiniGame::State::Ready);
    // The keys take taps only during a visit, so leaving switches their colliders off.
    for (const auto& key : game->LockButtons()) EXPECT_FALSE(key->ButtonCollider()->enabled());
    Enter(game);
    EXPECT_EQ(game->LockDisplay()->Shown(), "****");
    // The whole code from the start opens it: nothing of the first visit counts.
    Type(game, code);
    Frames(20);
    EXPECT_TRUE(data.ActiveSlot()->Safe->IsOpen);
}

TEST_F(SafeTest, AReloadedOpenSafeShowsItselfOpenWithItsCode) {
    SaveData data = Slot();
    SafeData& record = *data.ActiveSlot()->Safe;
    record.IsInitialized = true;
    // A record the load accepts as it is: four different digits from 0 to 8, no zero in front, and
    // a length that matches.
    record.Code = {5, 0, 7, 2};
    record.CodeLength = 4;
    record.IsOpen = true;
    SafeMiniGame* game = MakeSafe(data);
    EXPECT_TRUE(game->IsSafeOpen());
    EXPECT_FALSE(game->SafeCollider()->enabled());
    EXPECT_EQ(game->LockDisplay()->Shown(), "5072");
    Frames(130);
    EXPECT_TRUE(DoorOpen(game));
    EXPECT_TRUE(warnings.empty());
}

}  // namespace
