/*
 * Owns the SDL window, its OpenGL context and the ImGui state, and joins them to the engine. Open
 * must succeed first; until then PumpEvents and Render do nothing and SaveScreenshot fails.
 * PumpEvents turns SDL events into queued pointer and key input in screen pixels with y up. Render
 * paints a frame through Impl::Draw, shows it, and then serves the waiting screenshot requests by
 * drawing again. Impl also holds what lasts between frames: the font atlas, which grows with the
 * labels, and the sprite textures, loaded on first use.
 */
#include "engine/window/Window.h"

#include "engine/content/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/UiSystem.h"
#include "engine/window/Drawing.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <stb_image.h>
#include <stb_image_write.h>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

namespace engine {
namespace {

// Height at which glyphs are rasterized from the font file; DrawText scales them to the size it
// needs.
constexpr float kFontPixels = 32.0f;

// The Chinese-capable font: fontconfig's answer for WenQuanYi Micro Hei, else the Debian path.
std::string FindChineseFont() {
    if (FILE* p = popen("fc-match -f '%{file}' 'WenQuanYi Micro Hei' 2>/dev/null", "r")) {
        char buf[1024] = {0};
        std::size_t n = fread(buf, 1, sizeof(buf) - 1, p);
        pclose(p);
        std::string file(buf, n);
        // fc-match answers with the nearest font even when the wanted one is not installed, so the
        // file name is checked before it is used.
        if (file.find("wqy-microhei") != std::string::npos && std::filesystem::exists(file)) {
            return file;
        }
    }
    const char* kDebian = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    return std::filesystem::exists(kDebian) ? kDebian : "";
}

// UTF-8 to code points (malformed bytes are skipped).
std::vector<ImWchar> CodePoints(const std::string& s) {
    std::vector<ImWchar> out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        unsigned cp = 0;
        // The top bits of the first byte give the length: 110 is two bytes, 1110 three, 11110
        // four. A stray continuation byte gives 0 and is stepped over, as is a sequence cut off by
        // the end of the string.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
            ++i;
            continue;
        }
        // Keeps the payload bits of the first byte; the loop adds six from each following byte. E4
        // B8 AD starts as 4, becomes 138 and then 4E2D (all hex).
        cp = len == 1 ? c : (c & (0xFF >> (len + 1)));
        for (int k = 1; k < len; ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
        }
        // ImWchar has 16 bits by default, so code points above that range are left out instead of
        // being cut to a wrong character.
        if (cp <= 0xFFFF) {
            out.push_back(static_cast<ImWchar>(cp));
        }
        i += static_cast<std::size_t>(len);
    }
    return out;
}

}  // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    ImGuiContext* imgui = nullptr;
    ImFont* font = nullptr;
    // Empty when no Chinese font was found; BuildFont then takes ImGui's built-in one.
    std::string fontFile;
    std::set<ImWchar> glyphs;  // characters in the atlas beyond the common set
    ImVector<ImWchar> ranges;  // kept alive for the atlas
    // The left button went down in this window and is not yet up. Moves and releases are passed on
    // just while this holds.
    bool mouseDown = false;
    // Textures by sprite name, kept until the window closes.
    std::map<std::string, GLuint> sprites;
    // Names whose picture could not be loaded, so that the disk is not asked again at each draw.
    std::set<std::string> missingSprites;

    // The order matters: textures and the ImGui backends need the OpenGL context, and the context
    // needs its window. Open can fail halfway, so each part is tested before it is released.
    ~Impl() {
        for (auto& [name, tex] : sprites) {
            glDeleteTextures(1, &tex);
        }
        if (imgui) {
            ImGui_ImplOpenGL3_Shutdown();
            ImGui_ImplSDL2_Shutdown();
            ImGui::DestroyContext(imgui);
        }
        if (gl) {
            SDL_GL_DeleteContext(gl);
        }
        if (window) {
            SDL_DestroyWindow(window);
        }
        // With neither a window nor a context, Open has already given the video subsystem back or
        // failed to start it, and a second quit would unbalance SDL's count.
        if (window || gl) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }

    void BuildFont() {
        ImGuiIO& io = ImGui::GetIO();
        // Clearing frees the old fonts, so the font pointer is stale from here until it is set
        // again below.
        io.Fonts->Clear();
        ImFontGlyphRangesBuilder b;
        b.AddRanges(io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
        for (ImWchar c : glyphs) {
            b.AddChar(c);
        }
        // BuildRanges appends a list closed by a zero. Without this clear, the old zero would end
        // the list before the new ranges.
        ranges.clear();
        b.BuildRanges(&ranges);
        font = fontFile.empty()
                   ? io.Fonts->AddFontDefault()
                   : io.Fonts->AddFontFromFileTTF(fontFile.c_str(), kFontPixels, nullptr, ranges.Data);
        io.Fonts->Build();
    }

    // Labels may show characters beyond the common set: the atlas grows to hold them.
    void EnsureGlyphs() {
        if (!font) {
            return;
        }
        bool added = false;
        for (ImWchar c : CodePoints(CollectLabelText())) {
            // The insert is what stops endless rebuilding: a character that the font file lacks
            // stays missing after a rebuild, but is already in the set and so counts as added
            // once.
            if (c >= 0x80 && !font->FindGlyphNoFallback(c) && glyphs.insert(c).second) {
                added = true;
            }
        }
        if (added) {
            // The old texture goes before the rebuild and a new one is uploaded after it, so that
            // the texture matches the atlas. This has to happen outside an ImGui frame, which is
            // why Draw calls it first.
            ImGui_ImplOpenGL3_DestroyFontsTexture();
            BuildFont();
            ImGui_ImplOpenGL3_CreateFontsTexture();
        }
    }

    void* SpriteTexture(const std::string& name) {
        if (auto it = sprites.find(name); it != sprites.end()) {
            return reinterpret_cast<void*>(static_cast<std::uintptr_t>(it->second));
        }
        if (missingSprites.count(name)) {
            return nullptr;
        }
        std::string file = (Assets::Root() / "Sprites" / (name + ".png")).string();
        int w = 0, h = 0, n = 0;
        // The 4 asks for RGBA whatever the file holds, to match the upload below. Rows come top
        // first, which puts v = 0 at the top of the picture as DrawSpriteQuad expects.
        unsigned char* pixels =
            std::filesystem::exists(file) ? stbi_load(file.c_str(), &w, &h, &n, 4) : nullptr;
        if (!pixels) {
            missingSprites.insert(name);
            return nullptr;
        }
        GLuint tex = 0;
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        // OpenGL's default minifying filter needs mipmaps. None are made here, so without this
        // line the texture would be incomplete and could not be sampled.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        stbi_image_free(pixels);
        sprites[name] = tex;
        return reinterpret_cast<void*>(static_cast<std::uintptr_t>(tex));
    }

    // Leaves the finished picture in the back buffer without showing it: Render swaps straight
    // away, while SaveScreenshot reads the pixels first.
    void Draw(Engine& engine) {
        (void)engine;
        EnsureGlyphs();
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        DrawContext ctx;
        ctx.font = font;
        ctx.width = static_cast<float>(w);
        ctx.height = static_cast<float>(h);
        ctx.spriteTexture = [this](const std::string& s) { return SpriteTexture(s); };
        // ImGui draws the background list before the foreground list, so the canvases lie over the
        // scene.
        ctx.list = ImGui::GetBackgroundDrawList();
        DrawScene(ctx);
        ctx.list = ImGui::GetForegroundDrawList();
        DrawCanvases(ctx);
        ImGui::Render();
        glViewport(0, 0, w, h);
        Color bg = Camera::Main() ? Camera::Main()->BackgroundColor() : Color{0.08f, 0.09f, 0.12f, 1};
        glClearColor(bg.r, bg.g, bg.b, 1);
        // Clearing colour is enough, as the triangles arrive sorted and no depth buffer is used.
        glClear(GL_COLOR_BUFFER_BIT);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    }
};

Window::Window() = default;
// Defined here because destroying the pointer to Impl needs the complete type.
Window::~Window() = default;

bool Window::DisplayAvailable() {
    const char* d = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as absent. This looks at the environment alone, so
    // Open can still fail afterwards.
    return (d && *d) || (w && *w);
}

bool Window::IsOpen() const {
    return impl_ && impl_->window;
}

bool Window::Open(const WindowOptions& options) {
    // Replacing the pointer destroys an earlier Impl, and with it an earlier window. The failure
    // paths below reset it, so IsOpen is false after a failed Open.
    impl_ = std::make_unique<Impl>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("no display for the window: {}", SDL_GetError());
        impl_.reset();
        return false;
    }
    // These attributes take effect when the window and context are created, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
    if (!impl_->window) {
        Log::Error("the window cannot be opened: {}", SDL_GetError());
        // Done by hand, since ~Impl quits the subsystem just when a window or context exists. In
        // the failure below the window exists, so the reset does it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        impl_.reset();
        return false;
    }
    impl_->gl = SDL_GL_CreateContext(impl_->window);
    if (!impl_->gl) {
        Log::Error("no OpenGL 3.3 context: {}", SDL_GetError());
        impl_.reset();
        return false;
    }
    SDL_GL_MakeCurrent(impl_->window, impl_->gl);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);

    IMGUI_CHECKVERSION();
    impl_->imgui = ImGui::CreateContext();
    // Stops ImGui from keeping its settings in an ini file.
    ImGui::GetIO().IniFilename = nullptr;
    // Shapes are drawn as many touching triangles: smoothed edges would show their seams.
    ImGui::GetStyle().AntiAliasedFill = false;
    ImGui_ImplSDL2_InitForOpenGL(impl_->window, impl_->gl);
    ImGui_ImplOpenGL3_Init("#version 330");
    impl_->fontFile = FindChineseFont();
    if (impl_->fontFile.empty()) {
        Log::Error(
            "the Chinese font WenQuanYi Micro Hei is missing (Debian package fonts-wqy-microhei); "
            "labels fall back to a Latin-only font");
    }
    impl_->BuildFont();

    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    // The resolution is in drawable pixels, the same units that Draw and the pointer positions
    // use.
    Screen::SetResolution(w, h);
    return true;
}

void Window::PumpEvents(Engine& engine) {
    if (!IsOpen()) {
        return;
    }
    int h = 0, w = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(impl_->window, &ww, &wh);
    // On high-density displays the window size and its pixels differ. With an 800x600 window and
    // 1600x1200 pixels the factors are 2, and a click at (100, 50) becomes (200, 1100). A size of
    // 0 falls back to 1 to avoid dividing by zero.
    float sx = ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f;
    float sy = wh > 0 ? static_cast<float>(h) / static_cast<float>(wh) : 1.0f;
    auto toScreen = [&](int x, int y) {
        return Vec2{static_cast<float>(x) * sx, static_cast<float>(h) - static_cast<float>(y) * sy};
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        ImGui_ImplSDL2_ProcessEvent(&e);
        switch (e.type) {
            case SDL_QUIT:
                engine.Quit();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    impl_->mouseDown = true;
                    UiSystem::Get().QueuePointer(PointerAction::Down, toScreen(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (impl_->mouseDown) {
                    UiSystem::Get().QueuePointer(PointerAction::Move, toScreen(e.motion.x, e.motion.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                // A release whose press was not seen here is ignored, so an Up is queued just
                // after a Down.
                if (e.button.button == SDL_BUTTON_LEFT && impl_->mouseDown) {
                    impl_->mouseDown = false;
                    UiSystem::Get().QueuePointer(PointerAction::Up, toScreen(e.button.x, e.button.y));
                }
                break;
            case SDL_KEYDOWN:
                // Repeats sent while a key is held are dropped, so holding it queues one key
                // press.
                if (e.key.repeat == 0 && e.key.keysym.sym == SDLK_f) {
                    Input::QueueKeyDown(KeyCode::F);
                } else if (e.key.repeat == 0 && e.key.keysym.sym == SDLK_SPACE) {
                    Input::QueueKeyDown(KeyCode::Space);
                } else if (e.key.repeat == 0 && e.key.keysym.sym == SDLK_a) {
                    Input::QueueKeyDown(KeyCode::A);
                }
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // toScreen holds h by reference, so events later in this same loop are turned
                    // over with the new height.
                    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
                    Screen::SetResolution(w, h);
                }
                break;
            default:
                break;
        }
    }
}

void Window::Render(Engine& engine) {
    if (!IsOpen()) {
        return;
    }
    impl_->Draw(engine);
    SDL_GL_SwapWindow(impl_->window);
    // Served after the swap, when the back buffer's contents can no longer be relied on;
    // SaveScreenshot therefore draws the frame anew.
    for (const std::string& file : ScreenCapture::TakeRequests()) {
        SaveScreenshot(engine, file);
    }
}

bool Window::SaveScreenshot(Engine& engine, const std::string& file) {
    if (!IsOpen()) {
        Log::Error("no window to take a picture of");
        return false;
    }
    impl_->Draw(engine);
    glFinish();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Reads the frame just drawn, which is still in the back buffer because the swap comes at the
    // end.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL rows run bottom up; PNG rows top down.
    std::vector<unsigned char> flipped(pixels.size());
    std::size_t row = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        // With 600 rows, output row 0 is taken from row 599 and row 599 from row 0.
        std::copy_n(pixels.data() + static_cast<std::size_t>(h - 1 - y) * row, row,
                    flipped.data() + static_cast<std::size_t>(y) * row);
    }
    // Blending can leave partial alpha in the frame, so the fourth byte of each pixel is set to
    // opaque; otherwise the saved picture could look see-through.
    for (std::size_t i = 3; i < flipped.size(); i += 4) {
        flipped[i] = 255;
    }
    // The row length in bytes is passed as the stride. A result of 0 means the file was not
    // written.
    if (!stbi_write_png(file.c_str(), w, h, 4, flipped.data(), static_cast<int>(row))) {
        Log::Error("the picture cannot be written to {}", file);
        return false;
    }
    SDL_GL_SwapWindow(impl_->window);
    return true;
}

}  // namespace engine
