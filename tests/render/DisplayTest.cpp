// Starts the desktop runner with a real window (under Xvfb in CI) and checks what the window showed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/platform/TempFolder.h"
#include "engine/render/ImageFile.h"

namespace {

struct Rgb {
    int r, g, b;
};

Rgb At(const engine::RgbaPicture& p, float fx, float fy) {
    int x = static_cast<int>(fx * static_cast<float>(p.width)), y = static_cast<int>(fy * static_cast<float>(p.height));
    const uint8_t* px = &p.rgba[static_cast<size_t>((y * p.width + x) * 4)];
    return {px[0], px[1], px[2]};
}

// One word of a /bin/sh command, whatever spaces or quotes the path holds.
std::string Quoted(const std::string& word) {
    std::string out = "'";
    for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

TEST(RenderDisplay, WindowShowsTheSceneAndItsScreenshotIsWritten) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY (run under xvfb-run)";
    auto shot = engine::TempFolder::Root() / ("display_" + std::to_string(::getpid()) + ".png");
    std::string cmd = Quoted(WS_DISPLAY_FIXTURE) + " --size 540x960 --seconds 1.5 --no-sound --screenshot " +
                      Quoted(shot.string()) + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    auto picture = engine::LoadImageFile(shot.string());
    std::filesystem::remove(shot);
    ASSERT_TRUE(picture.has_value());
    ASSERT_GT(picture->width, 50);
    // Aspect of the logical screen kept in the window.
    EXPECT_NEAR(static_cast<float>(picture->height) / static_cast<float>(picture->width), 960.0f / 540.0f, 0.02f);
    Rgb background = At(*picture, 0.05f, 0.5f), red = At(*picture, 0.75f, 0.3f), green = At(*picture, 0.15f, 0.85f);
    EXPECT_GT(background.b, 180);
    EXPECT_LT(background.r, 90);
    EXPECT_GT(red.r, 180);
    EXPECT_LT(red.g, 60);
    EXPECT_GT(green.g, 160);
    EXPECT_LT(green.r, 90);
    // The label's white letters lie on the green button.
    int white = 0;
    for (int y = static_cast<int>(static_cast<float>(picture->height) * 0.8f);
         y < static_cast<int>(static_cast<float>(picture->height) * 0.9f); ++y)
        for (int x = 0; x < picture->width; ++x) {
            const uint8_t* px = &picture->rgba[static_cast<size_t>((y * picture->width + x) * 4)];
            white += px[0] > 220 && px[1] > 220 && px[2] > 220;
        }
    EXPECT_GT(white, 100);
}

TEST(RenderDisplay, TheGameItselfRunsInAWindowFromItsOwnFolderAndShowsItsFirstScreens) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY (run under xvfb-run)";
    const auto tag = std::to_string(::getpid());
    auto shot = engine::TempFolder::Root() / ("game_display_" + tag + ".png");
    auto data = engine::TempFolder::Root() / ("game_display_data_" + tag);
    // Started from another folder: the program finds its resources from where it is, not from the working folder.
    std::string cmd = "cd / && " + Quoted(WS_GAME_PROGRAM) + " --seconds 2 --no-sound --data-dir " +
                      Quoted(data.string()) + " --screenshot " + Quoted(shot.string()) + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    auto picture = engine::LoadImageFile(shot.string());
    std::filesystem::remove(shot);
    std::filesystem::remove_all(data);
    ASSERT_TRUE(picture.has_value());
    EXPECT_NEAR(static_cast<float>(picture->height) / static_cast<float>(picture->width), 1920.0f / 1080.0f, 0.02f);
    // A screen of the game, not an empty or one-colour window: its pictures and texts give many colours.
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < picture->rgba.size() && colours.size() < 500; i += 4 * 7)
        colours.insert(static_cast<uint32_t>(picture->rgba[i]) << 16 |
                       static_cast<uint32_t>(picture->rgba[i + 1]) << 8 | picture->rgba[i + 2]);
    EXPECT_GE(colours.size(), 100u);
}
