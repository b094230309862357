#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes a file the way every output is written (script dumps, screenshots, item icons): missing
// directories on the way are created, the bytes go into a temporary file beside the path
// (".<name>.<pid>.partial") and are renamed over the path. A write that fails
// or is cut short (a full disk, a kill) never leaves a half file at the path; a failed one
// removes its temporary file and leaves the path as it was. A path naming an existing device or
// pipe (/dev/stdout, /dev/full) is written in place, every write checked. On failure returns
// false and says why in `error` ("cannot write PATH: No space left on device").
bool WriteOutputFile(const std::filesystem::path& path, std::string_view bytes, std::string& error);

// A file only its owner may read (mode 0600: a key), written the same way but flushed to disk
// before the rename, since it cannot be made again. A path that is no regular file (a link, a
// device) is refused.
bool WritePrivateFile(const std::filesystem::path& path, std::string_view bytes, std::string& error);

}  // namespace engine
