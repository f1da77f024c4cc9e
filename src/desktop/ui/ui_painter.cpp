// Panels, texts, bars and buttons as rounded shapes and real type; the overlay on top of them all.
#include "desktop/ui/ui_painter.hpp"

#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "desktop/ui/canvas_layout.hpp"
#include "desktop/ui/overlay_layout.hpp"
#include "desktop/ui/pointer_router.hpp"
#include "desktop/ui/world_labels.hpp"
#include "platform/engine/log.hpp"
#include "platform/ui/widgets.hpp"

namespace lh {
namespace {

// Type is rasterised at these pixel sizes (times the canvas scale) and drawn at the nearest one above.
constexpr std::array<float, 4> kFontSizes{18.0f, 28.0f, 40.0f, 56.0f};
// Latin-1, and the dashes, quotes and ellipsis of General Punctuation ("Deliver to the green gate — 560 m").
constexpr std::array<ImWchar, 5> kGlyphs{0x0020, 0x00FF, 0x2010, 0x2027, 0};

ImU32 colour(glm::vec4 c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }
// Only the colour moves towards `b`; the alpha stays that of `a`, so a translucent panel's darker
// edge is just as translucent.
glm::vec4 mixed(glm::vec4 a, glm::vec3 b, float t) { return {glm::mix(glm::vec3(a), b, t), a.a}; }
// The weights add up to 1, so a grey gives back its own level and white gives 1. The default
// button orange (0.95, 0.6, 0.1) comes to about 0.65.
float brightness(glm::vec4 c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

struct ScreenRect {
  ImVec2 min;
  ImVec2 max;
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  ImVec2 centre() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
};

// The two corners are sorted again after conversion, so `min` is the top left in window pixels
// whichever way the canvas axes run.
ScreenRect onScreen(const CanvasLayout& layout, glm::vec2 min, glm::vec2 max) {
  const glm::vec2 a = layout.toWindow(min);
  const glm::vec2 b = layout.toWindow(max);
  return {ImVec2(std::min(a.x, b.x), std::min(a.y, b.y)), ImVec2(std::max(a.x, b.x), std::max(a.y, b.y))};
}

}  // namespace

// Filled by `rebuildFonts` and read by `pick`. The font pointers belong to ImGui's atlas and die
// when it is cleared, so the list must be emptied along with it.
struct UiPainter::Fonts {
  std::vector<std::pair<float, ImFont*>> sizes;  // pixel size, font; smallest first

  // Expects at least one entry, so fonts must have been built by `begin`. At canvas scale 1, a
  // request for 24 pixels gets the 28 pixel font, drawn smaller; 72 is above them all and gets the
  // 56 pixel font, enlarged.
  ImFont* pick(float pixels) const {
    for (const auto& [size, font] : sizes)
      if (size >= pixels) return font;
    return sizes.back().second;
  }
};

UiPainter::UiPainter(Log& log, const std::filesystem::path& fontFile)
    : log_(log), fontFile_(fontFile), fonts_(std::make_unique<Fonts>()) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // Nothing of the UI is kept between runs.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
#ifdef __EMSCRIPTEN__
  // The GLSL version has to match the kind of context the window made: OpenGL ES 3.0 in the
  // browser, 3.3 core elsewhere.
  ImGui_ImplOpenGL3_Init("#version 300 es");
#else
  ImGui_ImplOpenGL3_Init("#version 330 core");
#endif
  // The overload with an error code reports failure as false instead of throwing, so an unreadable
  // path also ends in the warning and the built-in font.
  std::error_code error;
  if (!std::filesystem::is_regular_file(fontFile_, error))
    log_.warning("ui: font " + fontFile_.string() + " not found; using the built-in font");
}

UiPainter::~UiPainter() {
  // The backend goes first: its state hangs on the ImGui context. It also deletes OpenGL objects,
  // so the OpenGL context must still be current here.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext();
}

// Replaces every font for a new canvas scale. It may only run outside a frame, because ImGui locks
// the atlas between NewFrame and Render, and font pointers taken earlier are invalid afterwards.
void UiPainter::rebuildFonts(float canvasScale) {
  ImGuiIO& io = ImGui::GetIO();
  ImGui_ImplOpenGL3_DestroyFontsTexture();
  io.Fonts->Clear();
  fonts_->sizes.clear();
  std::error_code error;
  const bool haveFile = std::filesystem::is_regular_file(fontFile_, error);
  for (float size : kFontSizes) {
    // Whole pixels keep the glyphs crisp, and 8 is the floor for tiny windows. At scale 1.5 the
    // sizes are 27, 42, 60 and 84; at 0.25 the smallest would be 5 and becomes 8.
    const float pixels = std::max(8.0f, std::round(size * canvasScale));
    ImFontConfig config;
    // Type is drawn at the pixel size it was rasterised for, so oversampling buys nothing.
    config.OversampleH = 1;
    config.OversampleV = 1;
    // The atlas keeps the pointer to the glyph ranges, not a copy, so `kGlyphs` has to outlive the
    // call to Build below.
    ImFont* font =
        haveFile ? io.Fonts->AddFontFromFileTTF(fontFile_.c_str(), pixels, &config, kGlyphs.data()) : nullptr;
    // Without a font file each size still gets its own entry, so `pick` works the same with the
    // built-in font.
    if (!font) {
      config.SizePixels = pixels;
      font = io.Fonts->AddFontDefault(&config);
    }
    // Stored with the rounded size actually rasterised, in the ascending order of `kFontSizes`
    // that `pick` relies on.
    fonts_->sizes.emplace_back(pixels, font);
  }
  io.Fonts->Build();
  ImGui_ImplOpenGL3_CreateFontsTexture();
  // The texture holds the glyphs now; the atlas's own copy of the pixels is not needed again.
  io.Fonts->ClearTexData();
  fontScale_ = canvasScale;
}

// Has to come before any drawing call of the frame, and `end` has to follow it. `fontScale_`
// starts at 0, so the first call with a scale above 0.01 also builds the first fonts.
void UiPainter::begin(glm::vec2 windowSize, glm::vec2 drawableSize, float seconds, float canvasScale) {
  // A new scale (the window was resized) needs type rasterised afresh to stay sharp.
  if (std::abs(canvasScale - fontScale_) > 0.01f) rebuildFonts(canvasScale);
  ImGuiIO& io = ImGui::GetIO();
  // At least 1 by 1, because a minimised window may report 0 and the framebuffer scale below
  // divides by this size.
  io.DisplaySize = ImVec2(std::max(windowSize.x, 1.0f), std::max(windowSize.y, 1.0f));
  io.DisplayFramebufferScale =
      ImVec2(drawableSize.x / io.DisplaySize.x, std::max(drawableSize.y, 1.0f) / io.DisplaySize.y);
  // ImGui requires time to advance between frames, so two frames with the same clock reading still
  // count as a tenth of a millisecond.
  io.DeltaTime = std::max(seconds, 1e-4f);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
}

namespace {

// Centred lines of `text`, broken at spaces to fit `wrap` pixels (none when wrap <= 0), with a soft
// shadow under them so that they read over a busy scene.
void centredText(ImDrawList& draw, ImFont* font, float size, ImVec2 centre, float wrap,
                 const std::string& text, ImU32 ink, bool shadow) {
  // Each line is a pair of pointers into `text`, which must stay unchanged until the lines are
  // drawn.
  std::vector<std::pair<const char*, const char*>> lines;
  const char* begin = text.c_str();
  const char* end = begin + text.size();
  // The wrap search takes a factor relative to the font's own size, whereas measuring and drawing
  // take the size in pixels.
  const float scale = size / font->FontSize;
  while (begin < end) {
    const char* lineEnd = end;
    if (const char* newline = std::find(begin, end, '\n'); newline != end) lineEnd = newline;
    const char* brk = wrap > 0 ? font->CalcWordWrapPositionA(scale, begin, lineEnd, wrap) : lineEnd;
    // When not even one character fits, the rest of the line is taken whole and overflows; without
    // this the loop would never advance.
    if (brk <= begin) brk = lineEnd;
    lines.emplace_back(begin, brk);
    // Spaces and newlines at the break are swallowed so that the next line does not start
    // indented. Several newlines in a row therefore count as one, and blank lines disappear.
    begin = brk;
    while (begin < end && (*begin == ' ' || *begin == '\n')) ++begin;
  }
  const float lineHeight = size * 1.15f;
  // Centres the whole block, then each line within its own height. With size 20 the line height is
  // 23, so two lines fill 46 and the first starts 23 above the centre plus 1.5.
  float y = centre.y - lineHeight * static_cast<float>(lines.size()) * 0.5f + (lineHeight - size) * 0.5f;
  for (const auto& [from, to] : lines) {
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, from, to);
    // Whole pixels again: glyphs placed between pixels would be blurred by the texture filter.
    const ImVec2 at(std::round(centre.x - extent.x * 0.5f), std::round(y));
    if (shadow) {
      // Grows with the type: 1 pixel up to size 16, 2 pixels at 32. It is drawn before the ink so
      // that it lies beneath.
      const float offset = std::max(1.0f, size / 16.0f);
      draw.AddText(font, size, ImVec2(at.x + offset, at.y + offset), IM_COL32(0, 0, 0, 150), from, to);
    }
    draw.AddText(font, size, at, ink, from, to);
    y += lineHeight;
  }
}

void rotatedQuad(ImDrawList& draw, const ScreenRect& r, float degrees, ImU32 fill) {
  const ImVec2 c = r.centre();
  // Counter-clockwise on screen is clockwise in window pixels, whose y runs down.
  const float a = -degrees * 3.14159265f / 180.0f;
  const float cs = std::cos(a);
  const float sn = std::sin(a);
  // Listed in order around the rectangle; a crossed order would fill a bow tie instead of a quad.
  std::array<ImVec2, 4> corners{r.min, ImVec2(r.max.x, r.min.y), r.max, ImVec2(r.min.x, r.max.y)};
  for (ImVec2& p : corners) {
    const float dx = p.x - c.x;
    const float dy = p.y - c.y;
    p = ImVec2(c.x + dx * cs - dy * sn, c.y + dx * sn + dy * cs);
  }
  draw.AddQuadFilled(corners[0], corners[1], corners[2], corners[3], fill);
}

}  // namespace

// Uses the background draw list, as `canvas` does, and a list paints in call order: this must be
// called before `canvas` for the signs to lie under the HUD. Sizes and positions are already
// window pixels, so no canvas scale is applied.
void UiPainter::worldLabels(const std::vector<WorldLabelItem>& labels) {
  ImDrawList& draw = *ImGui::GetBackgroundDrawList();
  for (const WorldLabelItem& label : labels) {
    ImFont* font = fonts_->pick(label.pixels);
    const ImVec2 extent = font->CalcTextSizeA(label.pixels, FLT_MAX, 0.0f, label.text.c_str());
    const float padX = label.pixels * 0.45f;
    const float padY = label.pixels * 0.2f;
    const ImVec2 min(label.centre.x - extent.x * 0.5f - padX, label.centre.y - extent.y * 0.5f - padY);
    const ImVec2 max(label.centre.x + extent.x * 0.5f + padX, label.centre.y + extent.y * 0.5f + padY);
    const float rounding = label.pixels * 0.2f;
    draw.AddRectFilled(min, max, colour(label.plate), rounding);
    draw.AddRect(min, max, colour(mixed(label.plate, glm::vec3(0.0f), 0.5f)), rounding, 0,
                 std::max(1.0f, label.pixels / 14.0f));
    // No wrapping, since the plate was measured from the unbroken text.
    centredText(draw, font, label.pixels, ImVec2(label.centre.x, label.centre.y), 0.0f, label.text,
                colour(label.ink), false);
  }
}

void UiPainter::canvas(const CanvasLayout& layout, const PointerRouter& pointers,
                       std::optional<glm::vec2> mouse) {
  ImDrawList& draw = *ImGui::GetBackgroundDrawList();
  const float s = layout.scale();
  const glm::vec2 units = layout.units();
  // The same hit test that `PointerRouter` uses, so the button that lights up is the one a press
  // would reach.
  Button* hovered = mouse ? layout.buttonAt(*mouse) : nullptr;
  for (const CanvasItem& item : layout.items()) {
    const ScreenRect r = onScreen(layout, item.min, item.max);
    const glm::vec2 extent = item.max - item.min;
    // A shape covering 95% of both axes counts as a backdrop: square corners, which would
    // otherwise let the scene show through, and no outline.
    const bool fullScreen = extent.x >= units.x * 0.95f && extent.y >= units.y * 0.95f;
    const float rounding = fullScreen ? 0.0f : std::min(14.0f * s, r.height() * 0.5f);
    if (item.button) {
      glm::vec4 base = item.image ? item.image->color : glm::vec4(0.95f, 0.6f, 0.1f, 1.0f);
      const bool pressed = pointers.isPressed(*item.button);
      const bool usable = item.button->interactable;
      // Fades towards a grey of the same brightness, so a disabled button loses its colour without
      // turning darker or lighter.
      if (!usable) base = mixed(base, glm::vec3(brightness(base)), 0.7f);
      if (usable && pressed) base = mixed(base, glm::vec3(0.0f), 0.25f);
      if (usable && !pressed && hovered == item.button) base = mixed(base, glm::vec3(1.0f), 0.18f);
      // The face moves down 3 units when pressed while the edge shrinks from 4 units to 1, so the
      // lower end stays 4 units below the rectangle in both states.
      const float lift = pressed ? 1.0f * s : 4.0f * s;
      const ImVec2 top(r.min.x, r.min.y + (pressed ? 3.0f * s : 0.0f));
      const ImVec2 bottom(r.max.x, r.max.y + (pressed ? 3.0f * s : 0.0f));
      // A darker edge below gives the button its depth; it sinks into it when pressed. Only the
      // strip that shows is drawn: every blended pixel costs a software renderer.
      draw.AddRectFilled(ImVec2(top.x, bottom.y - rounding), ImVec2(bottom.x, bottom.y + lift),
                         colour(mixed(base, glm::vec3(0.0f), 0.45f)), rounding,
                         ImDrawFlags_RoundCornersBottom);
      draw.AddRectFilled(top, bottom, colour(base), rounding);
      if (!item.button->label.empty()) {
        // As large as fits: at most 28 canvas units, half the button's height, and its width less a margin.
        float size = std::min(28.0f * s, r.height() * 0.5f);
        const float width =
            fonts_->pick(size)->CalcTextSizeA(size, FLT_MAX, 0.0f, item.button->label.c_str()).x;
        const float room = r.width() - 20.0f * s;
        // Text width grows in proportion to size, so one scaling is enough: 200 pixels of label in
        // 150 pixels of room turn size 28 into 21. The font is then picked again for the smaller
        // size.
        if (width > room && width > 0.0f) size *= room / width;
        // Dark ink on bright buttons, white on the rest; the default orange at about 0.65 gets
        // dark ink.
        const ImU32 ink = brightness(base) > 0.55f ? IM_COL32(40, 24, 8, 255) : IM_COL32(255, 255, 255, 255);
        centredText(draw, fonts_->pick(size), size,
                    ImVec2((top.x + bottom.x) * 0.5f, (top.y + bottom.y) * 0.5f), 0.0f, item.button->label,
                    ink, false);
      }
    } else if (item.image && item.image->color.a > 0.0f) {
      const glm::vec4 c = item.image->color;
      // Angles close to 360 count as upright too. Turned shapes take the plain quad, without
      // rounded corners or outline.
      const bool turned = std::abs(item.rotation) > 0.01f && std::abs(item.rotation - 360.0f) > 0.01f;
      if (turned) {
        rotatedQuad(draw, r, item.rotation, colour(c));
      } else {
        draw.AddRectFilled(r.min, r.max, colour(c), rounding);
        if (!fullScreen && c.a > 0.5f)
          draw.AddRect(r.min, r.max, colour({1.0f, 1.0f, 1.0f, 0.12f}), rounding, 0,
                       std::max(1.0f, 1.5f * s));
      }
    }
    // Not part of the chain above: an item may have a background, a bar and a text, drawn in that
    // order over one another.
    if (item.slider) {
      const float inset = std::max(1.0f, 3.0f * s);
      const float round = r.height() * 0.5f;
      draw.AddRectFilled(r.min, r.max, IM_COL32(20, 22, 28, 200), round);
      const float fill = std::clamp(item.slider->normalizedValue(), 0.0f, 1.0f);
      if (fill > 0.0f) {
        const ImVec2 a(r.min.x + inset, r.min.y + inset);
        // The fill runs inside the inset. With a width of 200, an inset of 3 and a value of 0.5 it
        // is 97 pixels wide.
        const ImVec2 b(a.x + (r.width() - 2 * inset) * fill, r.max.y - inset);
        draw.AddRectFilled(a, b, IM_COL32(110, 200, 70, 255), round);
        draw.AddRectFilled(a, ImVec2(b.x, (a.y + b.y) * 0.5f), IM_COL32(255, 255, 255, 50), round);
      }
    }
    if (item.text && !item.text->text().empty()) {
      const float size = static_cast<float>(item.text->fontSize) * s;
      // The width is also the wrap limit; an item of zero width turns wrapping off instead of
      // breaking after every letter.
      centredText(draw, fonts_->pick(size), size, r.centre(), std::max(r.width(), 0.0f), item.text->text(),
                  colour(item.text->color), true);
    }
  }
}

// Drawn in the foreground list, above everything in the background list whatever the call order.
// `adOverlay` uses the same list, so it has to be called after this to cover the banner.
void UiPainter::banner(const CanvasLayout& layout, UnyBannerPosition position) {
  ImDrawList& draw = *ImGui::GetForegroundDrawList();
  const float s = layout.scale();
  const CanvasRect place = bannerRect(position, layout.units());
  const ScreenRect r = onScreen(layout, place.min, place.max);
  draw.AddRectFilled(r.min, r.max, IM_COL32(250, 250, 245, 245), 6 * s);
  draw.AddRectFilled(r.min, ImVec2(r.min.x + 110 * s, r.max.y), IM_COL32(40, 120, 220, 255), 6 * s);
  // 55 is the middle of the 110 unit badge; the other text is centred in what remains, 375 units
  // from the left of a 640 unit banner.
  centredText(draw, fonts_->pick(28 * s), 28 * s, ImVec2(r.min.x + 55 * s, r.centre().y), 0, "uny",
              IM_COL32_WHITE, false);
  centredText(draw, fonts_->pick(24 * s), 24 * s, ImVec2((r.min.x + 110 * s + r.max.x) * 0.5f, r.centre().y),
              0, "Sponsored banner", IM_COL32(40, 40, 48, 255), false);
}

void UiPainter::adOverlay(const CanvasLayout& layout, const AdOverlayView& ad,
                          std::optional<glm::vec2> mouse) {
  ImDrawList& draw = *ImGui::GetForegroundDrawList();
  const float s = layout.scale();
  const ImVec2 size = ImGui::GetIO().DisplaySize;
  // The colours go clockwise from the top left, which makes this a gradient from top to bottom. It
  // spans the window, not the canvas, so no margin stays uncovered.
  draw.AddRectFilledMultiColor(ImVec2(0, 0), size, IM_COL32(22, 26, 48, 255), IM_COL32(22, 26, 48, 255),
                               IM_COL32(60, 20, 60, 255), IM_COL32(60, 20, 60, 255));
  const ImVec2 centre(size.x * 0.5f, size.y * 0.5f);
  centredText(draw, fonts_->pick(28 * s), 28 * s, ImVec2(centre.x, centre.y - 150 * s), 0,
              ad.kind + (ad.rewarded && ad.completes ? " - watch to the end for your reward" : ""),
              IM_COL32(200, 205, 230, 255), false);
  centredText(draw, fonts_->pick(72 * s), 72 * s, ImVec2(centre.x, centre.y - 50 * s), 0, ad.network + " ads",
              IM_COL32_WHITE, true);
  // Rounded up, so 4.2 seconds read as 5 and 0 appears only once the time has run out.
  const int left = static_cast<int>(std::ceil(ad.secondsLeft));
  centredText(draw, fonts_->pick(44 * s), 44 * s, ImVec2(centre.x, centre.y + 60 * s), 0,
              "Ends in " + std::to_string(left) + " s", IM_COL32(255, 210, 90, 255), false);
  // Progress of the ad along the bottom edge.
  const float done =
      ad.lengthSeconds > 0 ? static_cast<float>(1.0 - ad.secondsLeft / ad.lengthSeconds) : 1.0f;
  // A faint track under the bar. With 12 of 30 seconds left the bar covers 0.6 of the width; an ad
  // without a length shows it full.
  draw.AddRectFilled(ImVec2(0, size.y - 10 * s), ImVec2(size.x, size.y), IM_COL32(255, 255, 255, 40));
  draw.AddRectFilled(ImVec2(0, size.y - 10 * s), ImVec2(size.x * std::clamp(done, 0.0f, 1.0f), size.y),
                     IM_COL32(255, 210, 90, 255));

  const CanvasRect close = adCloseControl(layout.units());
  const ScreenRect r = onScreen(layout, close.min, close.max);
  // Tested in canvas units against the rectangle itself, so the highlight follows the same bounds
  // the control is drawn from.
  const bool hover = mouse && close.contains(layout.toCanvas(*mouse));
  draw.AddRectFilled(r.min, r.max, hover ? IM_COL32(255, 255, 255, 90) : IM_COL32(255, 255, 255, 45),
                     r.height() * 0.5f);
  draw.AddRect(r.min, r.max, IM_COL32(255, 255, 255, 160), r.height() * 0.5f, 0, 2 * s);
  // The two escaped bytes are the multiplication sign in UTF-8, which lies within the Latin-1
  // range of `kGlyphs`.
  centredText(draw, fonts_->pick(26 * s), 26 * s, r.centre(), 0, "Skip  \xC3\x97", IM_COL32_WHITE, false);
}

void UiPainter::end() {
  // Closes the frame and orders the lists, background before foreground; only then is the draw
  // data valid for the backend.
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace lh
