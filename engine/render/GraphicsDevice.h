#pragma once
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class ForwardRenderer;

// An OpenGL 3.3 core context with the forward renderer that draws through it: either with the
// game window, or without any visible window (SDL's offscreen video driver, which makes its
// context through EGL and needs no display). Main thread only.
class GraphicsDevice {
public:
    struct WindowSettings {
        std::string title = "Kelvaro";
        int width = 1280;
        int height = 720;
        bool resizable = true;
        bool vsync = true;
    };

    // Opens the game window. On failure returns nullptr and says why in error.
    static std::unique_ptr<GraphicsDevice> OpenWindow(const WindowSettings& settings, std::string* error);
    // A context with no visible window. On failure returns nullptr and says why in error.
    static std::unique_ptr<GraphicsDevice> CreateOffscreen(std::string* error);
    // The window device while one is open, else nullptr.
    static GraphicsDevice* Window();
    // The device a screenshot draws with: the window device, else one offscreen device made on
    // first use and kept until ReleaseCaptureDevice. nullptr (with the reason) when no context
    // can be made on this machine; the failure is remembered, not retried.
    static GraphicsDevice* ForCapture(std::string* error);
    // Frees the offscreen device ForCapture made (its context, the renderer's meshes, textures
    // and targets); the next capture makes another. The window device is not touched.
    static void ReleaseCaptureDevice();
    // True when ForCapture failed because this machine cannot make an OpenGL 3.3 context at all
    // (no video driver, no EGL), as opposed to a fault in the renderer: tests skip on the first.
    static bool CaptureUnavailable();

    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    bool hasWindow() const { return visible_; }
    SDL_Window* window() const { return window_; }
    void MakeCurrent();
    // The size of the window's framebuffer in pixels (may differ from its size in points).
    void DrawableSize(int& width, int& height) const;
    void Present();
    ForwardRenderer& renderer() { return *renderer_; }
    // The GL_RENDERER and GL_VERSION strings, for logs.
    const std::string& description() const { return description_; }

private:
    GraphicsDevice() = default;
    static std::unique_ptr<GraphicsDevice> Create(bool visible, const WindowSettings& settings,
                                                  std::string* error, bool* noContext = nullptr);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool visible_ = false;
    bool ownsVideo_ = false;
    std::unique_ptr<ForwardRenderer> renderer_;
    std::string description_;
};

}  // namespace engine
