/*
 * Owns the SDL window, its OpenGL context and the link to the desktop's clipboard. Open starts
 * SDL's video, then makes the window, then the context; a failure at any of these steps undoes the
 * earlier ones and returns a message. The destructor takes the same things down in reverse. The
 * other methods are thin calls into SDL, except ReadPixels, which turns the back buffer into an
 * upright, opaque image.
 */
#include "app/game/GameWindow.h"

#include <epoxy/gl.h>

#include <cstdlib>

#include "platform/Clipboard.h"

namespace app {
namespace {

// A variable that is set but empty counts as not set.
bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// Nothing names a display to open a window on.
bool NoDisplayNamed() { return !Set("DISPLAY") && !Set("WAYLAND_DISPLAY") && !Set("SDL_VIDEODRIVER"); }

base::Error NoDisplay(const std::string& detail) {
  if (detail.empty())
    return base::Error{
        "no display to open the game's window on (run it under xvfb-run -a, or use --headless)"};
  return base::Error{"cannot open the game's window (" + detail +
                     "); without a usable display run it under xvfb-run -a, or use --headless"};
}

}  // namespace

base::Result<std::unique_ptr<GameWindow>> GameWindow::Open(const Settings& settings) {
  // Tested before SDL starts, so there is nothing to shut down on this path.
  if (NoDisplayNamed()) return NoDisplay("");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return NoDisplay(SDL_GetError());
  // Without a display SDL falls back to drawing off screen: a window nobody sees. That
  // is only wanted when asked for by name (SDL_VIDEODRIVER=offscreen).
  const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && std::getenv("SDL_VIDEODRIVER") == nullptr) {
    // Balances the SDL_InitSubSystem above, which counts its users; each later failure path does
    // the same.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return NoDisplay("");
  }
  // These must be set before the window is created, because SDL picks the window's pixel format
  // from them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
  if (window == nullptr) {
    // Copied before the cleanup, since further SDL calls may overwrite the message.
    const std::string error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return NoDisplay(error);
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) {
    const std::string error = SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return base::Error{"no OpenGL 3.3 core context: " + error};
  }
  SDL_GL_MakeCurrent(window, context);
  // SDL sends typed characters as text events only while text input is on.
  SDL_StartTextInput();
  // What the game copies (a room's code) goes to the desktop's clipboard, for another game to paste.
  platform::Clipboard::SetHook([](const std::string& copied) { SDL_SetClipboardText(copied.c_str()); });
  // And what is pasted comes from it, whoever copied it.
  platform::Clipboard::SetReadHook([] {
    // Stays empty when SDL returns null.
    std::string pasted;
    if (char* text = SDL_GetClipboardText()) {
      pasted = text;
      // SDL allocates the returned text, so it must be released with SDL_free once copied.
      SDL_free(text);
    }
    return pasted;
  });
  return std::make_unique<GameWindow>(Key(), window, context);
}

GameWindow::~GameWindow() {
  // The hooks call SDL, so they are removed before any of it is shut down. The context then goes
  // before the window it was made for.
  platform::Clipboard::SetHook(nullptr);
  platform::Clipboard::SetReadHook(nullptr);
  SDL_StopTextInput();
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void GameWindow::DrawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(window_, &width, &height);
}

void GameWindow::WindowSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

bool GameWindow::SetSwapInterval(int interval) { return SDL_GL_SetSwapInterval(interval) == 0; }

int GameWindow::refreshRate() const {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_);
  // Zero stands for an unknown rate, both here on failure and in SDL's own display mode; the game
  // loop then paces itself.
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

void GameWindow::Swap() { SDL_GL_SwapWindow(window_); }

// Gives the frame drawn since the last swap, so call it before Swap.
PixelImage GameWindow::ReadPixels() const {
  int width = 0, height = 0;
  DrawableSize(width, height);
  PixelImage image(width, height);
  std::vector<PixelImage::Pixel> rows(image.pixels.size());
  // Packs rows with no padding, since the copy below counts exactly width pixels to a row.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // OpenGL reads from the bottom row up.
  for (int y = 0; y < height; ++y) {
    // With a height of 3, image row 0 comes from read row 2, and row 2 from row 0.
    const auto* source = &rows[static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width)];
    std::copy(source, source + width, &image.at(0, y));
  }
  // Blending can leave alpha below 255 in the buffer, which would make parts of a saved picture
  // see-through.
  for (auto& pixel : image.pixels) pixel.a = 255;
  return image;
}

void GameWindow::ShowCursor(bool visible) {
  const int wanted = visible ? 1 : 0;
  // Called every frame, so SDL is only told of changes. The field starts at -1, which matches
  // neither state, so the first call always goes through.
  if (wanted == cursorShown_) return;
  cursorShown_ = wanted;
  SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace app
