#include "engine/render/GraphicsDevice.h"

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/ForwardRenderer.h"

namespace engine {

namespace {
GraphicsDevice* gWindowDevice = nullptr;
bool gCaptureUnavailable = false;

void Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
}

std::set<std::string> LoadedLibraries() {
    std::set<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name && *info->dlpi_name) static_cast<std::set<std::string>*>(out)->insert(info->dlpi_name);
            return 0;
        },
        &names);
    return names;
}

// The GL driver (and whatever it loaded) stays mapped until the process exits once a context was
// made. Unloading it gains nothing in a program that draws until it quits, and a driver unloaded
// before exit leaves its own leftover allocations in leak reports as frames of no module, which
// no suppression can name.
std::set<std::string>& DriverLibraries() {
    static std::set<std::string> names;
    return names;
}

void KeepLoadedSince(const std::set<std::string>& before) {
    for (const std::string& name : LoadedLibraries())
        if (!before.count(name)) {
            dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            DriverLibraries().insert(name);
        }
}

// With no context left, the driver's code and read-only data (the software renderer's compiler
// is most of it) are only files mapped in: their pages are handed back to the kernel, which reads
// them in again should another context be made. Pages written to stay.
void PageOutDriver() {
#ifdef MADV_PAGEOUT
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (!info->dlpi_name || !DriverLibraries().count(info->dlpi_name)) return 0;
            const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                if (ph.p_type != PT_LOAD || (ph.p_flags & PF_W)) continue;
                const std::uintptr_t from = (info->dlpi_addr + ph.p_vaddr) & ~(page - 1);
                const std::uintptr_t to = (info->dlpi_addr + ph.p_vaddr + ph.p_memsz + page - 1) & ~(page - 1);
                madvise(reinterpret_cast<void*>(from), to - from, MADV_PAGEOUT);  // a refusal costs nothing
            }
            return 0;
        },
        nullptr);
#endif
}
}  // namespace

std::unique_ptr<GraphicsDevice> GraphicsDevice::OpenWindow(const WindowSettings& settings,
                                                           std::string* error) {
    if (gWindowDevice) {
        Fail(error, "a window is already open");
        return nullptr;
    }
    auto device = Create(true, settings, error);
    if (device) gWindowDevice = device.get();
    return device;
}

std::unique_ptr<GraphicsDevice> GraphicsDevice::CreateOffscreen(std::string* error) {
    return Create(false, WindowSettings{}, error);
}

GraphicsDevice* GraphicsDevice::Window() { return gWindowDevice; }

bool GraphicsDevice::CaptureUnavailable() { return gCaptureUnavailable; }

namespace {
// The offscreen device pictures are drawn with while no window is open, and whether making one
// was tried (a failure is remembered, not retried).
struct CaptureDevice {
    std::unique_ptr<GraphicsDevice> device;
    bool tried = false;
    std::string failure;
};
CaptureDevice& TheCaptureDevice() {
    static CaptureDevice capture;
    return capture;
}
}  // namespace

GraphicsDevice* GraphicsDevice::ForCapture(std::string* error) {
    if (gWindowDevice) {
        gWindowDevice->MakeCurrent();
        return gWindowDevice;
    }
    CaptureDevice& capture = TheCaptureDevice();
    if (!capture.tried) {
        capture.tried = true;
        bool noContext = false;
        capture.device = Create(false, WindowSettings{}, &capture.failure, &noContext);
        gCaptureUnavailable = !capture.device && noContext;
    }
    if (!capture.device) {
        Fail(error, capture.failure);
        return nullptr;
    }
    capture.device->MakeCurrent();
    return capture.device.get();
}

void GraphicsDevice::ReleaseCaptureDevice() {
    CaptureDevice& capture = TheCaptureDevice();
    if (!capture.device) return;  // none made, or none can be: nothing held, nothing to retry
    capture.device.reset();
    capture.tried = false;
    // The driver frees its buffers into the allocator, which would keep them from the system.
    malloc_trim(0);
    if (!gWindowDevice) PageOutDriver();
}

std::unique_ptr<GraphicsDevice> GraphicsDevice::Create(bool visible, const WindowSettings& settings,
                                                       std::string* error, bool* noContext) {
    std::unique_ptr<GraphicsDevice> device(new GraphicsDevice());
    // Everything up to a working 3.3 context depends on the machine; after that, on us.
    if (noContext) *noContext = true;
    device->visible_ = visible;
    const std::set<std::string> librariesBefore = LoadedLibraries();

    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // With no window in the process, draw through SDL's offscreen driver: it makes its
        // context through EGL and needs neither a display nor an X server.
        if (!visible) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        int rc = SDL_InitSubSystem(SDL_INIT_VIDEO);
        if (!visible) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (rc != 0) {
            Fail(error, std::string(visible ? "cannot open a window: " : "no offscreen video driver: ") +
                            SDL_GetError());
            return nullptr;
        }
    } else {
        SDL_InitSubSystem(SDL_INIT_VIDEO);  // one more reference, released in the destructor
    }
    device->ownsVideo_ = true;

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (visible && settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (!visible) flags |= SDL_WINDOW_HIDDEN;
    int w = visible ? settings.width : 16, h = visible ? settings.height : 16;
    device->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!device->window_) {
        Fail(error, std::string("cannot create a window: ") + SDL_GetError());
        return nullptr;
    }
    device->context_ = SDL_GL_CreateContext(device->window_);
    if (!device->context_) {
        Fail(error, std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
        return nullptr;
    }
    KeepLoadedSince(librariesBefore);
    SDL_GL_MakeCurrent(device->window_, static_cast<SDL_GLContext>(device->context_));
    if (visible) SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    if (epoxy_gl_version() < 33) {
        Fail(error, "OpenGL 3.3 is not available (got " + std::to_string(epoxy_gl_version()) + ")");
        return nullptr;
    }
    auto str = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    device->description_ = str(GL_RENDERER) + ", OpenGL " + str(GL_VERSION);
    if (noContext) *noContext = false;

    device->renderer_ = std::make_unique<ForwardRenderer>();
    std::string why;
    if (!device->renderer_->Initialize(&why)) {
        Fail(error, "cannot set up the renderer: " + why);
        return nullptr;
    }
    return device;
}

GraphicsDevice::~GraphicsDevice() {
    if (gWindowDevice == this) gWindowDevice = nullptr;
    if (context_) {
        SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
        renderer_.reset();  // its GL objects go while their context is current
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    }
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GraphicsDevice::MakeCurrent() {
    if (SDL_GL_GetCurrentContext() != context_)
        SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

void GraphicsDevice::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void GraphicsDevice::Present() {
    if (visible_) SDL_GL_SwapWindow(window_);
}

}  // namespace engine
