/*
 * Maps paths to factories in one process-wide table and lets a MovieLoader build its content from
 * it later. load() looks the path up and queues complete(), which swaps in the new root and then
 * notifies listeners. A path must therefore be registered before load() is called.
 */
#include "host/movie_loader.h"

#include <map>

#include "platform/services/log.h"
#include "platform/services/main_queue.h"

namespace mw::host {

namespace {
struct PackagedMovie {
  MovieFactory factory;
  int turns = 1;
};

// The function-local static is built on first use, so registration works even during static
// initialisation.
std::map<std::string, PackagedMovie>& packaged_movies() {
  static std::map<std::string, PackagedMovie> movies;
  return movies;
}

// Runs `task` from the main queue `turns` drains from now.
void after_turns(int turns, std::function<void()> task) {
  if (turns <= 1) {
    main_queue().post(std::move(task));
    return;
  }
  // Each hop uses up one turn: with 3, two relays are posted before the third post carries the
  // task itself.
  main_queue().post([turns, task = std::move(task)]() mutable { after_turns(turns - 1, std::move(task)); });
}
}  // namespace

void register_packaged_movie(const std::string& path, MovieFactory factory, int turns) {
  packaged_movies()[path] = PackagedMovie{std::move(factory), turns};
}

void clear_packaged_movies() { packaged_movies().clear(); }

void MovieLoader::load(const std::string& path) {
  auto it = packaged_movies().find(path);
  if (it == packaged_movies().end()) {
    log_line("no movie is packaged as " + path);
    return;
  }
  // The Ref keeps the loader alive until completion, and the copied factory lets the load finish
  // even if the table is cleared meanwhile.
  after_turns(it->second.turns, [loader = Ref<MovieLoader>(this), factory = it->second.factory] { loader->complete(factory); });
}

void MovieLoader::complete(const MovieFactory& factory) {
  // A repeated load replaces the earlier movie, so there is never more than one content child. The
  // new root is stored and added before the event, so listeners can already use content().
  if (content_) remove_child(content_.get());
  content_ = factory();
  add_child(content_);
  Event done(movie_complete);
  done.target = done.current_target = this;
  notify(done);
}

}  // namespace mw::host
