# Third-party libraries linked into the targets defined by the top CMakeLists.txt. Included after
# those targets exist; each area adds its own lines.

# HTTP for engine/services.
find_package(CURL REQUIRED)
target_link_libraries(kelvaro_engine PRIVATE CURL::libcurl)

# HMAC-SHA256 and the cryptographic random generator for engine/crypto (OpenSSL 3's libcrypto,
# which libcurl's TLS already brings).
find_package(OpenSSL 3 REQUIRED COMPONENTS Crypto)
target_link_libraries(kelvaro_engine PRIVATE OpenSSL::Crypto)

# Window, OpenGL and PNG writing for engine/render (and the window front end in app/).
find_package(SDL2 REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
if(NOT TARGET PkgConfig::STB)
  pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
endif()
target_link_libraries(kelvaro_engine PRIVATE SDL2::SDL2 PkgConfig::EPOXY PkgConfig::STB)

# Font rasterising (stb_truetype) for engine/ui.
if(NOT TARGET PkgConfig::STB)
  pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
endif()
target_link_libraries(kelvaro_engine PRIVATE PkgConfig::STB)
# Text shaping (HarfBuzz), line breaking (libunibreak) and Thai word breaks (libthai's dictionary)
# for engine/ui.
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(UNIBREAK REQUIRED IMPORTED_TARGET libunibreak)
pkg_check_modules(LIBTHAI REQUIRED IMPORTED_TARGET libthai)
target_link_libraries(kelvaro_engine PRIVATE PkgConfig::HARFBUZZ PkgConfig::UNIBREAK PkgConfig::LIBTHAI)

# Sound output (OpenAL Soft) and sound-file decoding (libsndfile: WAV, Ogg Vorbis) for engine/audio.
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
target_link_libraries(kelvaro_engine PRIVATE PkgConfig::OPENAL PkgConfig::SNDFILE)

# Rigid bodies, collision and queries for engine/physics. Debian's BulletConfig.cmake names a
# library the package does not ship, so the find module is used.
find_package(Bullet REQUIRED)
target_include_directories(kelvaro_engine SYSTEM PRIVATE ${BULLET_INCLUDE_DIRS})
target_link_libraries(kelvaro_engine PRIVATE ${BULLET_LIBRARIES})

# Navigation meshes, crowds and carving for engine/nav. Debian's librecast-dev ships neither a
# CMake nor a pkg-config file, so the headers and the four libraries are found one by one.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
set(RECAST_LIBRARIES "")
foreach(lib DetourTileCache DetourCrowd Detour Recast)
  find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
  list(APPEND RECAST_LIBRARIES ${RECAST_${lib}_LIBRARY})
endforeach()
target_include_directories(kelvaro_engine SYSTEM PRIVATE ${RECAST_INCLUDE_DIR})
target_link_libraries(kelvaro_engine PRIVATE ${RECAST_LIBRARIES})
