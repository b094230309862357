// The cable board as the scene builds it: drawing a cable with the finger (the screen's band, the
// steps that count, the socket's reach), finishing once, leaving and coming back, the solved look,
// and a cable the scene left without its socket.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/minigames/ConnectCablesMiniGame.h"
#include "game/minigames/MiniGamePrefabs.h"
#include "game/progression/QuestSystem.h"
#include "game/shell/scenes/GameController.h"
#include "tests/game/inventory/InventoryManagerTest.h"

namespace {

using engine::Vector3;

// Plays the board through real pointer input: world positions are projected by the board's own
// camera, handed to Input, and followed by a frame in which the board reads them. The tests then
// look at the cables, the board's state and the recorded events and warnings.
class CableBoardTest : public kvtest::InventoryManagerTest {
protected:
    CableBoardTest() {
        engine::Screen::SetSize(1280, 720);
        RegisterMiniGamePrefabs();
        engine::GameObject::Create("GameController")->AddComponent<GameController>();
        // rfind with position 0 matches only at the start of the message, so just this board's own
        // warnings are kept. The returned id is needed to remove the sink again.
        sink = engine::Log::AddSink([this](const engine::LogEntry& e) {
            if (e.level == engine::LogLevel::Warning && e.message.rfind("[ConnectCables", 0) == 0)
                warnings.push_back(e.message);
        });
        // Both reports go into one list, so the tests can check their order as well as their
        // number.
        MiniGame::OnFinishMiniGame.Add([this](MiniGameTypes) { events.push_back("finish"); });
        ConnectCablesMiniGame::OnCompleteMiniGame.Add(
            [this](QuestActionTypes t) { events.push_back("complete " + std::string(engine::EnumName(t))); });
        // Asks for two joined cables. The name given last is the one that the warning about a
        // missing socket must contain.
        board = engine::Instantiate("CableBoardMiniGame", nullptr, engine::Json::Object({{"targetCount", 2}}),
                                    "Transformer")
                    ->GetComponent<ConnectCablesMiniGame>();
        Frame();  // the start hooks: each plug adds its place to its cable
        board->EnableMiniGame();
        camera = board->CameraToInput();
    }
    // The sink and the listeners hold this and would outlive it. Input is reset as well, so a
    // finger left down does not carry over into the next test.
    ~CableBoardTest() override {
        engine::Log::RemoveSink(sink);
        MiniGame::OnFinishMiniGame.Clear();
        MiniGame::OnStartMiniGame.Clear();
        ConnectCablesMiniGame::OnCompleteMiniGame.Clear();
        QuestSystem::OnNewQuest.Clear();
        engine::Input::Reset();
    }

    SplineTouchPoint* Cable(int i) const { return board->TouchPoints()[static_cast<std::size_t>(i)].Get(); }
    engine::Vector2 Screen(Vector3 world) const {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // Taken from the camera and not from the world axes, so a step is across or up as the player
    // sees it, however the board is turned.
    Vector3 Across() const { return camera->transform()->right(); }
    Vector3 Up() const { return camera->transform()->up(); }
    std::size_t Points(int i) const { return Cable(i)->Spline()->GetPoints().size(); }
    // The frame after entering lets the board take it in before the first pointer event arrives.
    void Enter() {
        ASSERT_TRUE(board->TryToEnterMiniGame());
        Frame();
    }
    // Every pointer event gets a frame of its own, so the board sees press, moves and release one
    // after another.
    void Press(Vector3 world) {
        engine::Input::PointerDown(0, Screen(world));
        Frame();
    }
    void MoveTo(Vector3 world) { MoveToScreen(Screen(world)); }
    void MoveToScreen(engine::Vector2 p) {
        engine::Input::PointerMove(0, p);
        Frame();
    }
    // Lifts the finger where it last was, so letting go adds no movement.
    void Release() {
        engine::Input::PointerUp(0, engine::Input::mousePosition());
        Frame();
    }
    // Drags cable i's plug in a few steps across the board to `to`.
    void DragTo(int i, Vector3 to) {
        // Read before the press, because the plug moves during the drag and the steps are
        // fractions of the whole way: 1/4, 1/2, 3/4 and the target itself.
        const Vector3 from = Cable(i)->transform()->position();
        Press(from);
        for (int k = 1; k <= 4; ++k) MoveTo(Vector3::Lerp(from, to, static_cast<float>(k) / 4.0f));
        Release();
    }
    Vector3 Socket(int i) const { return Cable(i)->TargetPoint()->position(); }

    ConnectCablesMiniGame* board = nullptr;
    engine::Camera* camera = nullptr;
    int sink = 0;
    std::vector<std::string> warnings;
    std::vector<std::string> events;
};

TEST_F(CableBoardTest, OutsideTheScreensBandTheEndStaysAtItsLastPoint) {
    Enter();
    SplineTouchPoint* cable = Cable(0);
    const Vector3 start = cable->transform()->position();
    Press(start);
    ASSERT_TRUE(cable->IsDragged());
    // 0.15 x 1280 = 192 px is left of the band, and 0.86 x 1280 = 1100.8 px is right of it. The
    // height stays the plug's own, so only the sideways position can be the reason for refusing.
    MoveToScreen({1280 * 0.15f, Screen(start).y});
    // The end is not pulled to the edge of the band either: it does not move at all.
    EXPECT_LT(Vector3::Distance(cable->transform()->position(), start), 1e-5f);
    MoveToScreen({1280 * 0.86f, Screen(start).y});
    EXPECT_LT(Vector3::Distance(cable->transform()->position(), start), 1e-5f);
    EXPECT_EQ(Points(0), 2u);
}

TEST_F(CableBoardTest, AStepMustCrossTheBoardByACentimetreToMakeAPoint) {
    Enter();
    SplineTouchPoint* cable = Cable(0);
    const Vector3 start = cable->transform()->position();
    Press(start);
    // Both steps are long enough (4 cm up); only the one that also crosses 1.1 cm counts.
    MoveTo(start + Across() * 0.009f + Up() * 0.04f);
    // 0.9 cm across is under the centimetre, though the step as a whole is about 4.1 cm long.
    EXPECT_LT(Vector3::Distance(cable->transform()->position(), start), 1e-5f);
    EXPECT_EQ(Points(0), 2u);
    // Measured from the start again, since the refused step left the last point where it was.
    const Vector3 step = start + Across() * 0.011f + Up() * 0.04f;
    MoveTo(step);
    EXPECT_LT(Vector3::Distance(cable->transform()->position(), step), 1e-4f);
    // An accepted step becomes the place from which the next one is measured.
    EXPECT_LT(Vector3::Distance(cable->LastPosition(), step), 1e-4f);
    EXPECT_EQ(Points(0), 3u);
    // A step too short to count leaves the end where the finger is, without a point.
    MoveTo(step + Across() * 0.02f);
    // 2 cm across passes the sideways rule, so it is the length that fails: a step has to meet
    // both.
    EXPECT_EQ(Points(0), 3u);
}

TEST_F(CableBoardTest, AnEndWithinReachOfItsSocketJoinsAtOnceAndCannotBeTakenAgain) {
    struct Case {
        float squared;
        bool joins;
    };
    // The two squared distances lie just either side of the socket's reach: 0.0121 is 11 cm and
    // stays loose, 0.0119 is about 10.9 cm and joins.
    for (const Case c : {Case{0.0121f, false}, Case{0.0119f, true}}) {
        SCOPED_TRACE(c.squared);
        Enter();
        SplineTouchPoint* cable = Cable(0);
        const Vector3 from = cable->transform()->position();
        // The reach is given squared, so the root turns it back into a distance from the socket.
        const Vector3 near = Socket(0) + Up() * std::sqrt(c.squared);
        Press(from);
        MoveTo(Vector3::Lerp(from, near, 0.5f));
        MoveTo(near);
        EXPECT_EQ(cable->IsJoined(), c.joins);
        EXPECT_EQ(cable->IsDragged(), !c.joins);  // joined mid-drag, the finger still down
        if (c.joins) {
            EXPECT_FALSE(cable->DrawPointCollider()->enabled());
            const std::vector<engine::SplinePoint> points = cable->Spline()->GetPoints();
            // Joining puts the last point on the socket itself and does not leave it the 10.9 cm
            // away where the finger was.
            EXPECT_LT(Vector3::Distance(points.back().position, Socket(0)), 1e-4f);
            // The count runs down: it holds the cables still to be joined, 2 at first and 1 now.
            EXPECT_EQ(board->CurrentCount(), 1);
            Release();
            // Joining has switched off the plug's collider, so a press right on it takes hold of
            // nothing.
            Press(cable->transform()->position());
            EXPECT_FALSE(cable->IsDragged());
        }
        Release();
        // Leaving clears the cables, so the second case starts from an undrawn board.
        board->UI()->OnExitMiniGameButtonPress();
        Frame();
    }
}

TEST_F(CableBoardTest, TwoFinishesInOneFrameReportOnce) {
    Enter();
    events.clear();
    // No cable is joined and no frame runs in between: the first call must mark the board as
    // solved at once for the second to be ignored.
    board->FinishMiniGame();
    board->FinishMiniGame();
    // The last word is the enumerator's own spelling, turned into text by EnumName, so it has to
    // match letter for letter.
    EXPECT_EQ(events, (std::vector<std::string>{"finish", "complete ConnectCabels"}));
    EXPECT_EQ(board->CurrentState(), MiniGame::State::Solved);
}

TEST_F(CableBoardTest, BothCablesJoinedSolveTheBoardAndSilenceTheFault) {
    // The fault effect runs while the board waits and stops on entering. After solving it must
    // stay off, whereas leaving unsolved brings it back.
    EXPECT_TRUE(board->NotConnectedFX()->activeSelf());
    Enter();
    EXPECT_FALSE(board->NotConnectedFX()->activeSelf());
    events.clear();
    DragTo(0, Socket(0));
    // One joined cable of two reports nothing: the events wait for the last one.
    EXPECT_TRUE(events.empty());
    DragTo(1, Socket(1));
    EXPECT_EQ(events, (std::vector<std::string>{"finish", "complete ConnectCabels"}));
    EXPECT_FALSE(board->NotConnectedFX()->activeSelf());
    EXPECT_FALSE(board->FaultSound()->isPlaying());
    EXPECT_FALSE(board->InteractionCollider()->enabled());
    // The main cable is drawn in two channels with a gap between them. Solving closes it by moving
    // the end of the first to the start of the second.
    EXPECT_EQ(board->CabelSpline()->GetChannel(0).clipTo, board->CabelSpline()->GetChannel(1).clipFrom);
    EXPECT_FALSE(board->TryToEnterMiniGame());
}

TEST_F(CableBoardTest, LeavingWithOneCableJoinedClearsBoth) {
    Enter();
    DragTo(0, Socket(0));
    ASSERT_TRUE(Cable(0)->IsJoined());
    // The second cable is left half drawn, so leaving has to clear both a joined cable and one
    // that was let go on the way.
    Press(Cable(1)->transform()->position());
    MoveTo(Cable(1)->transform()->position() + Across() * 0.1f);
    Release();
    ASSERT_GT(Points(1), 2u);
    board->UI()->OnExitMiniGameButtonPress();
    Frame();
    EXPECT_TRUE(board->NotConnectedFX()->activeSelf());
    EXPECT_EQ(board->CurrentState(), MiniGame::State::Ready);
    Enter();
    // The joined cable no longer counts, so both are needed again.
    EXPECT_EQ(board->CurrentCount(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Cable(i)->IsJoined());
        // Only the point at the plug's own place is left, from which a new drag can begin.
        EXPECT_EQ(Points(i), 1u);
        EXPECT_LT(Vector3::Distance(Cable(i)->transform()->position(), Cable(i)->StartPosition()), 1e-5f);
        EXPECT_TRUE(Cable(i)->DrawPointCollider()->enabled());
    }
    // Drawn again from the start, the board still solves.
    DragTo(0, Socket(0));
    DragTo(1, Socket(1));
    EXPECT_EQ(board->CurrentState(), MiniGame::State::Solved);
}

TEST_F(CableBoardTest, AddPointKeepsThePointsAndGivesTheNewOneNoSize) {
    SplineTouchPoint* cable = Cable(0);
    const std::vector<engine::SplinePoint> before = cable->Spline()->GetPoints();
    cable->AddPoint({0.1f, 0.2f, 0.3f});
    cable->AddPoint({0.2f, 0.2f, 0.3f});
    const std::vector<engine::SplinePoint> after = cable->Spline()->GetPoints();
    ASSERT_EQ(after.size(), before.size() + 2);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_LT(Vector3::Distance(after[i].position, before[i].position), 1e-5f);
    // Stops before the last point. The first added point is included, so adding the second has
    // given the former end its full size, and only the newest end stays at 0.
    for (std::size_t i = 0; i + 1 < after.size(); ++i) {
        EXPECT_EQ(after[i].size, 1.0f);
        EXPECT_LT(Vector3::Distance(after[i].normal, Vector3::up()), 1e-5f);
    }
    EXPECT_EQ(after.back().size, 0.0f);
    EXPECT_LT(Vector3::Distance(after.back().position, {0.2f, 0.2f, 0.3f}), 1e-5f);
}

TEST_F(CableBoardTest, TheSolvedLookJoinsTheMainCableAndHidesTheBoardsCables) {
    engine::SplineMesh* main = board->CabelSpline();
    ASSERT_EQ(main->channelCount(), 2);
    const double gapEnd = main->GetChannel(1).clipFrom;
    // The gap has to be open beforehand, or the checks after loading would prove nothing.
    ASSERT_LT(main->GetChannel(0).clipTo, gapEnd);
    const std::size_t cut = main->mesh()->vertices.size();
    // Shows the solved look directly, without entering or joining anything.
    board->LoadOpenState();
    EXPECT_EQ(main->GetChannel(0).clipTo, gapEnd);
    // The first channel now covers the gap as well, so the mesh must already have been rebuilt
    // with more vertices than the cut one.
    EXPECT_GT(main->mesh()->vertices.size(), cut);
    EXPECT_FALSE(board->NotConnectedFX()->activeSelf());
    EXPECT_FALSE(board->FaultSound()->isPlaying());
    for (int i = 0; i < 2; ++i) {
        // The plug is hidden along with both ends of its cable, so nothing loose is left beside
        // the joined main cable.
        EXPECT_FALSE(Cable(i)->gameObject()->activeSelf());
        EXPECT_FALSE(Cable(i)->StartPoint()->gameObject()->activeSelf());
        EXPECT_FALSE(Cable(i)->TargetPoint()->gameObject()->activeSelf());
    }
    EXPECT_FALSE(board->TryToEnterMiniGame());
}

TEST_F(CableBoardTest, ACableWithoutItsSocketIsLoggedOnceAndTheBoardNeedsOneFewer) {
    auto* loose = engine::GameObject::Create("LoosePlug")->AddComponent<SplineTouchPoint>();
    SplineTouchPoint::Parts parts;
    parts.cameraToInput = camera;
    parts.miniGame = board;
    // The loose plug gets a camera, a board and a spline, so the missing socket is the one thing
    // it can be faulted for.
    parts.spline = Cable(1)->Spline();
    loose->SetParts(parts);
    ConnectCablesMiniGame::BoardParts boardParts;
    boardParts.cameraToInput = camera;
    boardParts.touchPoints = {Cable(0), loose};
    boardParts.targetCount = 2;
    board->SetBoardParts(boardParts);
    // The warning comes from SetBoardParts itself, before any frame or drag.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("'Transformer'"), std::string::npos);
    EXPECT_NE(warnings[0].find("no socket"), std::string::npos);
    // Two were asked for, but a cable without a socket can never be joined: 2 - 1 = 1 keeps the
    // board solvable.
    EXPECT_EQ(board->TargetCount(), 1);
    Enter();
    events.clear();
    DragTo(0, Socket(0));
    EXPECT_EQ(events, (std::vector<std::string>{"finish", "complete ConnectCabels"}));
}

}  // namespace
