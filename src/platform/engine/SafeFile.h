// Reading and writing files whose paths come from outside (the player's folder, the command line):
// only regular files, never blocking on a pipe or device, never growing without a bound.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace Engine
{

// The whole text of the regular file at `path` when it holds at most `maxBytes` bytes. None when it
// is missing (`error` stays empty), or, with the cause in `error`, when it is not a regular file
// (a pipe, a device, a folder), is larger, or cannot be read. Opening never blocks.
std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes,
                                           std::string* error = nullptr);

// Empty when a regular file may be written at `path`: nothing stands there, or a regular file
// with one name (not a symbolic link, not a hard link of another file); otherwise the cause.
std::string WritableFileProblem(const std::string& path);

// A descriptor of the regular file at `path` opened to write (created when missing; appended to
// or emptied), or -1 with the cause in `error`: a special file, a symbolic link or a file with
// other names is refused, and opening never blocks (the descriptor is then set to block again).
int OpenRegularFileToWrite(const std::string& path, bool append, std::string* error = nullptr);

// Writes `text` to `path` through `path` + ".part" and a rename, so a reader never sees half of
// it and a crash leaves the old or the new content. Refused, with the cause in `error` and nothing
// written, when something other than a regular file stands at `path` (see WritableFileProblem).
bool WriteRegularFileAtomically(const std::string& path, std::string_view text, std::string* error = nullptr);

// The same with the content written by `write` to the open descriptor of the part file (true when
// it wrote everything).
bool WriteRegularFileAtomicallyWith(const std::string& path, const std::function<bool(int fd)>& write,
                                    std::string* error = nullptr);

// Writes `surface` as a PNG file at `path` the same way (a special file or link there is refused).
bool SavePngSafely(SDL_Surface* surface, const std::string& path, std::string* error = nullptr);

} // namespace Engine
