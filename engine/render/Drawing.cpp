/*
 * Gives an engine its sprite loading and text measuring. UseRealDrawing installs two objects: one
 * decodes pictures with SDL2_image and builds sprites from what Resources loads, the other
 * measures lines through a TextRenderer. Decoding uses no members, so it shares no state with
 * resolving, which fills the border table once and then only reads it.
 */
#include "engine/render/Drawing.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>

#include "engine/render/TextRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteResolver.h"
#include "engine/ui/TextMetrics.h"

namespace engine {

namespace {

// Decodes on the resource workers: no logging here, the reason goes back to the caller.
std::optional<ImageData> DecodeWithSdlImage(std::string_view bytes, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<ImageData> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // SDL takes the size as an int, so a larger buffer is refused before the cast below could
    // change its value.
    if (bytes.empty() || bytes.size() > 0x7fffffff) return fail("no data");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands the stream over: IMG_Load_RW closes it on success and on failure, so it is not
    // closed here.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) return fail(std::string("not a picture: ") + IMG_GetError());
    // RGBA32 means the bytes R, G, B, A in memory order on any endianness, as the four bytes per
    // pixel copied below expect.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return fail("unsupported pixel format");
    ImageData out{rgba->w, rgba->h,
                  std::vector<uint8_t>(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4)};
    // Rows are copied one by one because a surface's pitch may be larger than width * 4; the
    // output has no padding.
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
            static_cast<size_t>(rgba->w) * 4,
            out.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return out;
}

using BorderTable = std::map<std::string, ui::SpriteBorder, std::less<>>;

// "Texture/SpriteBorders": one line per sliced picture, "path,left,bottom,right,top" in pixels.
BorderTable ReadSpriteBorders(const Resources& resources) {
    BorderTable t;
    for (auto& root : resources.roots()) {
        std::ifstream in(root / "Texture/SpriteBorders.txt");
        std::string line;
        while (std::getline(in, line)) {
            // With commas turned into blanks, >> can split the row, so a path may contain neither.
            // "a/b,1,2,3,4" gives path a/b, left 1, bottom 2, right 3, top 4.
            std::replace(line.begin(), line.end(), ',', ' ');
            std::istringstream row(line);
            std::string path;
            ui::SpriteBorder b;
            // A row with a missing or non-numeric field is skipped. emplace keeps the first entry
            // for a path, so an earlier root wins over a later one.
            if (row >> path >> b.left >> b.bottom >> b.right >> b.top) t.emplace(path, b);
        }
    }
    return t;
}

class ResourceSprites : public SpriteResolver {
public:
    ResourceSprites() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }

    std::optional<ImageData> Decode(std::string_view bytes, std::string* error) const override {
        return DecodeWithSdlImage(bytes, error);
    }

    // Main thread only, as every load of a sprite; the borders are read at the first one, once the game has set
    // its resource folders.
    ui::SpritePtr Resolve(Resources& resources, const std::string& path) const override {
        auto image = resources.LoadImage(path);
        if (!image) return nullptr;
        auto sprite = std::make_shared<ui::Sprite>();
        auto slash = path.rfind('/');
        sprite->name = slash == std::string::npos ? path : path.substr(slash + 1);
        sprite->path = path;
        sprite->width = image->width;
        sprite->height = image->height;
        // Read once per resolver: folders added after the first successful load contribute no
        // borders.
        std::call_once(m_bordersRead, [&] { m_borders = ReadSpriteBorders(resources); });
        // The path must match the table's spelling exactly; a picture not listed keeps the default
        // border.
        if (auto it = m_borders.find(path); it != m_borders.end()) sprite->border = it->second;
        sprite->pixels = image;
        return sprite;
    }

private:
    mutable std::once_flag m_bordersRead;
    mutable BorderTable m_borders;
};

class FontMetrics : public TextMetrics {
public:
    float LineWidth(std::string_view line, int fontSize, ui::Text::FontStyle style) const override {
        // Only the weight is passed on, so italic text measures like normal text and bold italic
        // like bold.
        bool bold = style == ui::Text::FontStyle::Bold || style == ui::Text::FontStyle::BoldAndItalic;
        return m_text.PreferredWidth(line, fontSize, false, bold);
    }

private:
    // Mutable because LineWidth is const while measuring may open a font.
    mutable TextRenderer m_text;  // its fonts are opened at first use and kept
};

}  // namespace

void UseRealDrawing(Services& services) {
    services.textMetrics = std::make_shared<FontMetrics>();
    services.sprites = std::make_shared<ResourceSprites>();
}

}  // namespace engine
