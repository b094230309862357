#pragma once
#include <vector>

// Plays a list of clips in turn: each call gives the clip at the index and moves the index on,
// back to the first after the last. An index outside the list starts again at the first; an empty
// entry is given as it is (the caller then plays nothing).
class DogAudioClipCarousel {
public:
    template <class Clip>
    static Clip GetNextClip(const std::vector<Clip>& clips, int& index) {
        if (clips.empty()) return Clip();
        if (index < 0 || index >= static_cast<int>(clips.size())) index = 0;
        Clip clip = clips[static_cast<std::size_t>(index)];
        index = index + 1 >= static_cast<int>(clips.size()) ? 0 : index + 1;
        return clip;
    }
};
