/*
 * Each frame moves the camera by the held keys, then sets its rotation from a yaw and pitch built
 * up from the mouse's distance to a trailing reference point. Start must seed that point and both
 * angles before the first Update, or the view would jump. StartFollowSpline hangs the camera on
 * the follower, yet keys and mouse go on working.
 */
#include "game/tools/CreativeCameraHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/tools/SplineFollower.h"

void CreativeCameraHandler::Start() {
    _startMousePosition = engine::Vector3(engine::Input::mousePosition());
    const engine::Vector3 euler = transform()->rotation().eulerAngles();
    _pitch = euler.x;
    _yaw = euler.y;
}

void CreativeCameraHandler::StartFollowSpline() {
    if (!_follower) {
        engine::Log::Warning("[CreativeCameraHandler] no path follower assigned; the camera stays free");
        return;
    }
    // The parent comes first because the zero position and identity rotation are relative to it.
    // The speed is handed over once, so a later SetMoveSpeed does not reach the follower from
    // here.
    transform()->SetParent(_follower->transform(), false);
    transform()->SetLocalPosition(engine::Vector3::zero());
    transform()->SetLocalRotation(engine::Quaternion::identity());
    _follower->SetSpeed(_moveSpeed);
    _isFollow = true;
}

void CreativeCameraHandler::Update() {
    const float dt = engine::Time::deltaTime();
    engine::Transform* t = transform();
    engine::Vector3 move;
    if (engine::Input::GetKey("w")) move = move + t->forward();
    if (engine::Input::GetKey("s")) move = move - t->forward();
    if (engine::Input::GetKey("d")) move = move + t->right();
    if (engine::Input::GetKey("a")) move = move - t->right();
    t->SetPosition(t->position() + move * (_moveSpeed * dt));
    // The follower turns along its path; the shot's direction is the mouse's alone.
    if (_isFollow && _follower) _follower->transform()->SetRotation(engine::Quaternion::identity());
    const engine::Vector3 mouse(engine::Input::mousePosition());
    // A gap of 100 with a frame of 0.02 s and speed 10 adds 20 degrees.
    _yaw += (mouse.x - _startMousePosition.x) * dt * _rotateSpeed;
    _pitch -= (mouse.y - _startMousePosition.y) * dt * _rotateSpeed;
    t->SetRotation(engine::Quaternion::Euler(_pitch, _yaw, 0.0f));
    // Runs after the angles have used the full gap. With the mouse at rest a gap of 100 shrinks to
    // 80, then 64, one step per frame whatever the frame's length.
    _startMousePosition = engine::Vector3::Lerp(_startMousePosition, mouse, ReferenceChase);
}
