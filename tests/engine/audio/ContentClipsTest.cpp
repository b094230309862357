#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/storage/ContentPaths.h"

using namespace engine;

namespace {

// Every shipped sound decodes, has sound in it, and leaves headroom: peaks below -1 dBFS.
TEST(ContentClipsTest, EverySoundDecodesAndPeaksBelowMinusOneDecibel) {
    const float ceiling = std::pow(10.0f, -1.0f / 20.0f);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ContentPaths::Directory() / "audio")) {
        const auto ext = entry.path().extension();
        if (ext != ".wav" && ext != ".ogg") continue;
        ++files;
        const std::string name = entry.path().filename().string();
        LogCapture log;
        auto clip = AudioClip::Load(entry.path(), false);  // whole, to look at every sample
        EXPECT_TRUE(log.Entries().empty()) << name;
        ASSERT_GT(clip->length(), 0.0f) << name;
        EXPECT_EQ(clip->channels(), 1) << name;
        float peak = 0;
        double steps = 0;
        const auto& d = clip->data();
        for (size_t i = 0; i < d.size(); ++i) {
            peak = std::max(peak, std::fabs(d[i]));
            if (i) steps += double(d[i] - d[i - 1]) * (d[i] - d[i - 1]);
        }
        EXPECT_LT(peak, ceiling) << name << " clips or nearly does";
        EXPECT_GT(peak, 0.1f) << name << " is nearly silent";
        // A loop goes from its last sample back to its first: that step must be no click.
        if (name.find("loop") != std::string::npos || name.starts_with("music_")) {
            const double typical = std::sqrt(steps / static_cast<double>(d.size() - 1));
            EXPECT_LT(std::fabs(d.front() - d.back()), 4 * typical) << name << " has a seam";
        }
    }
    EXPECT_GE(files, 19);
}

}  // namespace
