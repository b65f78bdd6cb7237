#pragma once
// Writing a whole file with every failure reported: a full disk or a closed device shows when
// the buffered bytes go out, which an unchecked close would hide.
#include <string>
#include <string_view>

namespace mw {

// Replaces `path` with `bytes`; false with a message naming the file when any byte did not go out.
// A regular file (or a new one) is written under a temporary name in its folder and renamed into
// place, so a failed write leaves the old file, or none, but never a cut one. A device or pipe is
// written in place.
bool write_whole_file(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace mw
