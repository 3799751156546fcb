#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "app/image/PixelImage.h"
#include "base/Result.h"

namespace app {

// The game's one window with its OpenGL 3.3 core context (functions through libepoxy).
// Closed with the object, which also shuts SDL's video down.
class GameWindow {
  // Made only through the factory above; the key keeps others from calling the constructor.
  struct Key {
    explicit Key() = default;
  };

 public:
  GameWindow(Key, SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}
  struct Settings {
    std::string title = "Zelvanor";
    int width = 540;
    int height = 1170;
    bool fullscreen = false;
    bool resizable = true;
  };

  // Fails with a one-line message when there is no display (or no OpenGL 3.3).
  static base::Result<std::unique_ptr<GameWindow>> Open(const Settings& settings);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  SDL_Window* sdl() const { return window_; }
  // Pixels drawn into, and the window's size in points (they differ on dense screens).
  void DrawableSize(int& width, int& height) const;
  void WindowSize(int& width, int& height) const;
  // 0 off, 1 every vertical blank; false when the driver refuses.
  bool SetSwapInterval(int interval);
  int refreshRate() const;
  void Swap();
  // The frame drawn so far (the back buffer), rows from the top, opaque.
  PixelImage ReadPixels() const;
  void ShowCursor(bool visible);

 private:
  SDL_Window* window_;
  SDL_GLContext context_;
  int cursorShown_ = -1;
};

}  // namespace app
