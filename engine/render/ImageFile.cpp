/*
 * Turns encoded images, from disk or memory, into tightly packed 32-bit pixels, and writes such
 * pixels out as PNG. Both readers hand their SDL surface to FromSurface, which takes ownership of
 * it and maps null to an empty result, so one check covers load and conversion failures alike.
 */
#include "engine/render/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The static's initialiser runs once, on the first call, even when several threads arrive
// together.
void EnsureImageLib() {
    static const bool ready = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)ready;
}

std::optional<RgbaPicture> FromSurface(SDL_Surface* loaded) {
    if (!loaded) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The conversion made a separate surface, so the loaded one is freed before the null check, on
    // both outcomes.
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    RgbaPicture out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
    SDL_LockSurface(rgba);
    // Surface rows may be padded: pitch can exceed width * 4, so rows are copied singly and the
    // padding dropped.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            out.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4,
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
            static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace

std::optional<RgbaPicture> LoadImageFile(const std::string& path) {
    EnsureImageLib();
    auto out = FromSurface(IMG_Load(path.c_str()));
    if (!out) Log::Error("image could not be read: " + path + " (" + SDL_GetError() + ")");
    return out;
}

std::optional<RgbaPicture> DecodeImage(const uint8_t* bytes, size_t size) {
    EnsureImageLib();
    // SDL takes the size as an int; the upper bound keeps the cast below from going negative.
    if (!bytes || size == 0 || size > 0x7fffffff) {
        Log::Error("image could not be decoded: no data");
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    // The 1 makes SDL_image close `rw` itself, even when decoding fails.
    auto out = FromSurface(rw ? IMG_Load_RW(rw, 1) : nullptr);
    if (!out) Log::Error(std::string("image could not be decoded: ") + SDL_GetError());
    return out;
}

bool SavePngFile(const std::string& path, int width, int height, const uint8_t* rgba) {
    EnsureImageLib();
    if (width <= 0 || height <= 0 || !rgba) {
        Log::Error("png not written, empty picture: " + path);
        return false;
    }
    // The surface borrows the caller's pixels without copying, so they must outlive it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32, width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error("png not written: " + path + " (" + SDL_GetError() + ")");
        return false;
    }
    std::string temp = path + ".tmp" + std::to_string(::getpid());
    bool ok = IMG_SavePNG(s, temp.c_str()) == 0;
    SDL_FreeSurface(s);
    // Renaming only after a complete write leaves an existing picture intact when saving fails.
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        Log::Error("png not written: " + path);
        std::remove(temp.c_str());
    }
    return ok;
}

}  // namespace engine
