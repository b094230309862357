// Writes the game's surface textures as PNGs (see TextureGen.h).
//
//   kelvaro_texgen OUTDIR     writes every texture at 256 x 256
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdio>
#include <filesystem>

#include "tools/texgen/TextureGen.h"

// Generates the known textures one by one and writes each into OUTDIR, stopping with status 1 at
// the first failed write; files already written stay.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelvaro_texgen OUTDIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    // Creates missing parents too; a directory that already exists is no error.
    std::filesystem::create_directories(dir);
    for (const std::string& name : texgen::Names()) {
        const texgen::Image image = texgen::Generate(name, 256);
        const std::string path = (dir / (name + ".png")).string();
        // Rows are packed without padding, so the stride is 256 * 4 = 1024 bytes.
        if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s %dx%d\n", path.c_str(), image.width, image.height);
    }
    return 0;
}
