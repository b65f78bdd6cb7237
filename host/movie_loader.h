#pragma once
// The movie-loader component: loads a movie packaged with the app by its path and holds it as
// its one child. The game movie shares the host's stage and classes, so loading it means
// building its root clip; that happens on a later turn of the main queue, never inside load(),
// and the loader then sends "complete" to its own listeners.
#include <functional>
#include <string>

#include "platform/display/container.h"
#include "platform/display/movie_clip.h"

namespace mw::host {

inline constexpr const char* movie_complete = "complete";

using MovieFactory = std::function<Ref<MovieClip>()>;

// The movies packaged with the app, by path: the app names how each one's root is built. The
// load completes `turns` turns of the main queue after it starts (at least one), so that a test
// can let another answer, such as the remote config, come first.
void register_packaged_movie(const std::string& path, MovieFactory factory, int turns = 1);
void clear_packaged_movies();

class MovieLoader : public Container {
 public:
  // Starts loading the movie at `path`. A path no movie is packaged under never completes and
  // says so in the log.
  void load(const std::string& path);
  // The loaded movie's root, or an empty handle before the load has completed.
  Ref<MovieClip> content() const { return content_; }

 private:
  void complete(const MovieFactory& factory);

  Ref<MovieClip> content_;
};

}  // namespace mw::host
