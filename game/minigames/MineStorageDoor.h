#pragma once
#include "engine/core/Behaviour.h"

// A storage door in the mine that opens once its fuses are destroyed. So far only its state; the
// swing of the door comes with the mine's objects.
class MineStorageDoor : public engine::Behaviour {
public:
    bool IsOpened() const { return _isOpened; }
    void Open(bool animate) {
        (void)animate;
        _isOpened = true;
    }

private:
    bool _isOpened = false;
};
