#pragma once
#include <memory>

namespace engine {
class App;
}
class Game;

// The entry: fits the stage, queues the asset folders, and starts `Game` on the engine's root.
class PlimsyBabyFree {
public:
    explicit PlimsyBabyFree(engine::App& app);
    const std::shared_ptr<Game>& game() const { return game_; }

private:
    std::shared_ptr<Game> game_;
};
