#pragma once

// The player's options (sound, music, vibration, controls, quality).
class SettingsData {
public:
    template <class A>
    void Serialize(A&) {}
};
