// Draws every picture the game names into <out>/Texture/..., reading the category, country, avatar and gift
// tables from <resources>/OtherData so that rows added there get their pictures on the next build.
// Usage: ws_pictures --resources DIR --out DIR
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/TextRenderer.h"
#include "tools/pictures/Shapes.h"

namespace fs = std::filesystem;
using namespace pictures;
using engine::RenderSurface;

namespace {

// Root of the output tree, set by --out in main. Save and the border list at the end of main both
// build paths from it, so it must be filled before the first picture is drawn.
fs::path g_out;
// Borrowed pointer to the renderer that lives on main's stack. Medal, Glyph and the other drawings
// with lettering dereference it without a check, so main sets it before it calls any of them.
engine::TextRenderer* g_text = nullptr;
// Changed only in Save, once per call. A name drawn twice counts twice, so g_written is a number
// of writes rather than of distinct files; a non-zero g_failed turns into exit code 1.
int g_written = 0, g_failed = 0;
// One "path,n,n,n,n" line per sliced picture, with the path relative to Texture and without
// ".png". The drawing functions append to it and main writes it out at the very end.
std::vector<std::string> g_borders;

// Names from tables become file names: nothing that leaves the folder.
bool IsPlain(const std::string& name) {
    // The empty name is refused first, since it would produce a file called just ".png". Single
    // dots pass ("St.Lucia"), but two in a row are refused anywhere in the name, even where they
    // are not a path step ("a..b").
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

// FNV-1a over the bytes. It stands in for a random generator: the same name gives the same colours
// and positions on every build. Changing it would recolour the avatars, category tiles, background
// circles and generated flags.
unsigned Hash(const std::string& s) {
    unsigned h = 2166136261u;
    // Reading the bytes as unsigned char keeps the result independent of whether plain char is
    // signed. The multiplication is meant to wrap, which is well defined for unsigned.
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// Common exit of all drawing functions. A path may contain slashes: "UI/Panel" becomes
// <out>/Texture/UI/Panel.png and missing folders are created on the way. A failed write is counted
// and the run goes on, so one bad file does not stop the others.
void Save(const RenderSurface& s, const std::string& path) {
    // The extension is appended to the string, not set through replace_extension, so a name
    // containing a dot keeps its tail: "a.b" becomes "a.b.png".
    fs::path file = g_out / "Texture" / (path + ".png");
    fs::create_directories(file.parent_path());
    if (s.SavePng(file.string()))
        ++g_written;
    else
        ++g_failed;
}

// Lines of a table file (any of the extensions resources accept), "\r" removed; empty when it is missing.
std::vector<std::vector<std::string>> ReadTable(const fs::path& resources, const std::string& name) {
    // Each row is one non-empty line split at commas, with no quoting or trimming. "a,,b" gives
    // three fields, the middle one empty, while "a,b," gives two, because getline reports nothing
    // after a final comma. Callers must check the row size before indexing.
    std::vector<std::vector<std::string>> rows;
    // The first extension that opens wins and the rest are not looked at, so a .txt hides a .csv
    // of the same name. The empty string at the end accepts a file without an extension.
    for (const char* ext : {".txt", ".csv", ".bytes", ""}) {
        std::ifstream in(resources / "OtherData" / (name + ext));
        if (!in) continue;
        std::string line;
        while (std::getline(in, line)) {
            line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
            // Runs after the "\r" is removed, so a blank line with Windows line ending is skipped
            // too. Rows therefore have at least one field, though that field may be empty, as for
            // the line ",".
            if (line.empty()) continue;
            std::vector<std::string> fields;
            std::stringstream ss(line);
            std::string f;
            while (std::getline(ss, f, ',')) fields.push_back(f);
            rows.push_back(fields);
        }
        // Returns even when the file opened but held no lines; the message below is for a table
        // that could not be opened under any extension.
        return rows;
    }
    // A missing table is not an error: the caller loops over zero rows and the exit code is
    // unaffected.
    std::printf("ws_pictures: no table %s yet; its pictures are skipped\n", name.c_str());
    return rows;
}

// Collects the first letter or digit of each word in upper case, up to count of them. Words are
// parted by space, underscore or hyphen: "sea_animals" with count 2 gives "SA", with count 1 "S".
std::string Initials(const std::string& name, size_t count) {
    std::string out;
    bool start = true;
    for (char c : name) {
        if (c == ' ' || c == '_' || c == '-') {
            start = true;
            continue;
        }
        if (start && std::isalnum(static_cast<unsigned char>(c))) {
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (out.size() == count) break;
        }
        // Cleared for any character that is not a separator, even one that was not taken. A word
        // starting with a bracket thus contributes nothing: "(old) cars" gives "C".
        start = false;
    }
    // The fallback keeps the result non-empty, so a name without a usable initial still gets a
    // sign on its tile.
    return out.empty() ? "?" : out;
}

// ---- UI kit -------------------------------------------------------------------------------------------

// A rounded button face with a darker lip below, a light gradient and a gloss line; sliced.
void Button(const std::string& path, Color base, int w = 240, int h = 110) {
    RenderSurface s(w, h);
    float r = 34, fw = static_cast<float>(w), fh = static_cast<float>(h);
    // Shapes are signed distances: below zero is inside, above is outside. RoundBox takes a
    // centre, half sizes and a corner radius. At the default height of 110 the body covers y 4 to
    // 98 and the lip y 8 to 106, so 8 pixels of the darker lip stay visible below the body.
    auto body = [=](Vec2 p) { return RoundBox(p, {fw / 2, fh / 2 - 4}, {fw / 2 - 4, fh / 2 - 8}, r); };
    auto lip = [=](Vec2 p) { return RoundBox(p, {fw / 2, fh / 2 + 2}, {fw / 2 - 4, fh / 2 - 6}, r); };
    // Painted back to front: shadow, lip, body, gloss. Each later fill covers part of the earlier
    // one, so changing the order would hide the face or the gloss.
    Shadow(s, lip, {0, 3}, 4, {0, 0, 0, 0.18f});
    Fill(s, lip, Solid(Darker(base, 0.28f)));
    Fill(s, body, VerticalGradient(4, fh - 10, Lighter(base, 0.22f), base));
    Fill(s, [=](Vec2 p) { return RoundBox(p, {fw / 2, 20}, {fw / 2 - 30, 5}, 5); }, Solid({1, 1, 1, 0.28f}));
    Save(s, path);
    // The slice border must clear the rounded corner, or stretching would deform it: 4 pixels of
    // margin plus the radius of 34 make 38, rounded up to 40. Raise it together with r.
    g_borders.push_back(path + ",40,40,40,40");
}

// A white panel with rounded corners and a soft shadow; sliced, tinted by the screens.
void Panel(const std::string& path, int size = 160, float radius = 40, bool shadow = true) {
    RenderSurface s(size, size);
    // m is the margin around the box: 8 pixels leave room for the shadow, 1 leaves room for the
    // edge alone. With a shadow the box also sits 2 pixels higher, because the shadow falls
    // downwards.
    float f = static_cast<float>(size), m = shadow ? 8 : 1;
    auto box = [=](Vec2 p) { return RoundBox(p, {f / 2, f / 2 - (shadow ? 2 : 0)}, {f / 2 - m, f / 2 - m}, radius); };
    if (shadow) Shadow(s, box, {0, 4}, 6, {0, 0, 0, 0.16f});
    Fill(s, box, Solid(Color::White()));
    Save(s, path);
    // Corner radius plus margin plus 2 spare pixels: 40 + 8 + 2 = 50 for the default panel. Twice
    // this value has to stay below size to leave a middle to stretch. The bar is the tight case:
    // 28 + 1 + 2 = 31, so 62 of its 64 pixels are border.
    int b = static_cast<int>(radius + m + 2);
    g_borders.push_back(path + "," + std::to_string(b) + "," + std::to_string(b) + "," + std::to_string(b) + "," +
                        std::to_string(b));
}

void Background(const std::string& path, Color top, Color bottom) {
    RenderSurface s(270, 480);
    // A constant distance of -1 counts as inside everywhere, so the gradient covers the whole
    // surface.
    Fill(s, [](Vec2) { return -1.0f; }, VerticalGradient(0, 480, top, bottom));
    // Soft bokeh circles give the flat gradient some depth.
    for (int i = 0; i < 7; ++i) {
        // Seeding with path and index gives each background its own circles, the same ones on
        // every build. The hash is cut into x (0 to 269), y (0 to 479) and, from its upper bits, a
        // radius of 30 to 89. Circles may run over the edge, and where they overlap their faint
        // white adds up.
        unsigned h = Hash(path + std::to_string(i));
        Vec2 c{static_cast<float>(h % 270), static_cast<float>((h / 270) % 480)};
        float r = 30 + static_cast<float>((h >> 20) % 60);
        Fill(s, [=](Vec2 p) { return Circle(p, c, r); }, Solid({1, 1, 1, 0.06f}));
    }
    Save(s, path);
}

// A white capsule with round ends for the word highlights; `cell` is the board cell it suits.
void Capsule(const std::string& path, int cell) {
    int h = cell, w = cell * 2;
    RenderSurface s(w, h);
    // The radius is half the height less 1 pixel, which leaves a rim for the soft edge. The
    // segment's end points lie r + 1 from the left and right sides, so the round ends stop 1 pixel
    // short of them as well.
    float fh = static_cast<float>(h), fw = static_cast<float>(w), r = fh / 2 - 1;
    Fill(s, [=](Vec2 p) { return Segment(p, {r + 1, fh / 2}, {fw - r - 1, fh / 2}, r); },
         VerticalGradient(0, fh, Color::White(), Hex(0xE9EEF5)));
    Save(s, path);
    // The picture is twice as wide as high, so cell / 2 on either side keeps the round ends out of
    // the stretched part. The other pair is 1 smaller, so that it does not use up the full height:
    // for cell 250 it is 124 + 124 = 248 of 250.
    int b = cell / 2;
    g_borders.push_back(path + "," + std::to_string(b) + "," + std::to_string(b - 1) + "," + std::to_string(b) + "," +
                        std::to_string(b - 1));
}

void Cell(const std::string& path, Color fill) {
    RenderSurface s(128, 128);
    // Covers x 6 to 122 and y 6 to 120, leaving more room below than above for the shadow. Margin
    // 6 plus radius 22 is 28, which the slice border of 30 clears.
    auto box = [](Vec2 p) { return RoundBox(p, {64, 63}, {58, 57}, 22); };
    Shadow(s, box, {0, 3}, 3, {0, 0, 0, 0.15f});
    Fill(s, box, VerticalGradient(6, 120, Lighter(fill, 0.15f), fill));
    Save(s, path);
    g_borders.push_back(path + ",30,30,30,30");
}

// ---- icons -------------------------------------------------------------------------------------------

using Draw = std::function<void(RenderSurface&)>;

// Makes a square surface, lets draw paint on it and saves it. No slice border is recorded, so
// these pictures are meant to be shown whole. Most of the drawings use fixed coordinates for 128
// pixels; those that pass another size have coordinates to match, and the two must be changed
// together.
void Icon(const std::string& path, const Draw& draw, int size = 128) {
    RenderSurface s(size, size);
    draw(s);
    Save(s, path);
}

void Coin(RenderSurface& s) {
    // The measures are mostly shares of c, half the width, while the margin of 6, the drop of 3
    // and the ring's thickness are fixed pixels. The first disc sits 3 pixels lower and shows as a
    // darker edge under the second.
    float f = static_cast<float>(s.width()), c = f / 2;
    Fill(s, [=](Vec2 p) { return Circle(p, {c, c + 3}, c - 6); }, Solid(Hex(0xD98A00)));
    Fill(s, [=](Vec2 p) { return Circle(p, {c, c}, c - 6); }, RadialGradient({c * 0.7f, c * 0.7f}, c, Hex(0xFFE27A), Hex(0xF6B400)));
    // The absolute value of a distance turns a filled shape into its outline, and subtracting 3
    // gives that outline 3 pixels on both sides. Here that is a ring 6 pixels wide. The same trick
    // draws the other rings and frames.
    Fill(s, [=](Vec2 p) { return std::fabs(Circle(p, {c, c}, c * 0.68f)) - 3; }, Solid(Hex(0xE89B00, 0.8f)));
    Fill(s, [=](Vec2 p) { return Polygon(p, Star({c, c}, c * 0.42f, c * 0.19f, 5)); }, Solid(Hex(0xFFF3C4)));
}

void Cup(RenderSurface& s, Color metal) {
    float f = static_cast<float>(s.width());
    // Coordinates are written for a 128 pixel picture and scaled to the real width, so the cup
    // keeps its proportions at any size.
    auto k = [f](float v) { return v * f / 128; };
    Color dark = Darker(metal, 0.25f), light = Lighter(metal, 0.35f);
    // The handles are full rings, painted before the bowl so that it covers their inner halves.
    Fill(s, [=](Vec2 p) { return std::fabs(Circle(p, {k(34), k(46)}, k(16))) - k(5); }, Solid(dark));
    Fill(s, [=](Vec2 p) { return std::fabs(Circle(p, {k(94), k(46)}, k(16))) - k(5); }, Solid(dark));
    Fill(s, [=](Vec2 p) { return Polygon(p, {{k(30), k(20)}, {k(98), k(20)}, {k(86), k(70)}, {k(64), k(84)}, {k(42), k(70)}}); },
         VerticalGradient(k(20), k(84), light, metal));
    Fill(s, [=](Vec2 p) { return RoundBox(p, {k(64), k(92)}, {k(7), k(10)}, k(2)); }, Solid(dark));
    Fill(s, [=](Vec2 p) { return RoundBox(p, {k(64), k(108)}, {k(28), k(8)}, k(4)); }, VerticalGradient(k(100), k(116), metal, dark));
    Fill(s, [=](Vec2 p) { return Polygon(p, Star({k(64), k(44)}, k(14), k(6), 5)); }, Solid({1, 1, 1, 0.85f}));
}

void Medal(RenderSurface& s, Color metal, const std::string& label) {
    float f = static_cast<float>(s.width()), c = f / 2;
    // Both ribbons start apart at the top and end on the same stretch, c - 10 to c + 10 at half
    // height. The disc is painted over that spot and hides the joint; at 128 pixels it begins near
    // y 39, well above the ribbon ends at 64.
    Fill(s, [=](Vec2 p) { return Polygon(p, {{c - 26, 0}, {c - 6, 0}, {c + 10, c}, {c - 10, c}}); }, Solid(Hex(0x3D7BE0)));
    Fill(s, [=](Vec2 p) { return Polygon(p, {{c + 6, 0}, {c + 26, 0}, {c + 10, c}, {c - 10, c}}); }, Solid(Hex(0xE0483D)));
    Fill(s, [=](Vec2 p) { return Circle(p, {c, c + 16}, c * 0.6f); }, Solid(Darker(metal, 0.25f)));
    Fill(s, [=](Vec2 p) { return Circle(p, {c, c + 13}, c * 0.6f); }, RadialGradient({c - 12, c}, c * 0.8f, Lighter(metal, 0.4f), metal));
    Label(s, *g_text, label, {c, c + 13}, static_cast<int>(c * 0.55f), Darker(metal, 0.45f));
}

// The round badge shared by many icons. Callers that draw their own sign pass an empty glyph and
// paint over the badge afterwards, so Glyph has to be their first call.
void Glyph(RenderSurface& s, const std::string& glyph, Color bg, Color fg = Color::White()) {
    float f = static_cast<float>(s.width()), c = f / 2;
    Fill(s, [=](Vec2 p) { return Circle(p, {c, c + 3}, c - 6); }, Solid(Darker(bg, 0.25f)));
    Fill(s, [=](Vec2 p) { return Circle(p, {c, c}, c - 6); }, VerticalGradient(6, f - 6, Lighter(bg, 0.2f), bg));
    Label(s, *g_text, glyph, {c, c}, static_cast<int>(f * 0.42f), fg);
}

// Draws the fixed icon set. In the shapes below, std::min of two distances joins shapes, std::max
// keeps only what they have in common, and subtracting a number grows a shape by that many pixels
// and rounds its corners.
void Icons() {
    Icon("UI/Icon_Coin", Coin);
    Icon("UI/Icon_Cup", [](RenderSurface& s) { Cup(s, Hex(0xF5B50A)); });
    Icon("UI/Icon_Star", [](RenderSurface& s) {
        // The darker star is slightly larger, 2 pixels lower and grown by 4, so it shows as an
        // outline that is thicker at the bottom.
        Fill(s, [](Vec2 p) { return Polygon(p, Star({64, 68}, 58, 26, 5)) - 4; }, Solid(Hex(0xE09000)));
        Fill(s, [](Vec2 p) { return Polygon(p, Star({64, 66}, 56, 25, 5)); }, VerticalGradient(8, 120, Hex(0xFFE45C), Hex(0xFFB300)));
    });
    Icon("UI/Icon_StarGrey", [](RenderSurface& s) {
        Fill(s, [](Vec2 p) { return Polygon(p, Star({64, 66}, 56, 25, 5)); }, Solid(Hex(0xC9CED8)));
    });
    Icon("UI/Icon_Exp", [](RenderSurface& s) { Glyph(s, "XP", Hex(0x8A5CF6)); });
    Icon("UI/Icon_Back", [](RenderSurface& s) {
        Glyph(s, "", Hex(0x4C8DF6));
        // Two strokes sharing the point (48, 64) form the arrow head. Joining them with std::min
        // before filling paints the shared end once.
        Fill(s, [](Vec2 p) { return std::min(Segment(p, {48, 64}, {76, 38}, 7), Segment(p, {48, 64}, {76, 90}, 7)); }, Solid(Color::White()));
    });
    Icon("UI/Icon_Close", [](RenderSurface& s) {
        Glyph(s, "", Hex(0xF05A5A));
        Fill(s, [](Vec2 p) { return std::min(Segment(p, {44, 44}, {84, 84}, 7), Segment(p, {84, 44}, {44, 84}, 7)); }, Solid(Color::White()));
    });
    Icon("UI/Icon_Check", [](RenderSurface& s) {
        Glyph(s, "", Hex(0x3CC46B));
        Fill(s, [](Vec2 p) { return std::min(Segment(p, {40, 66}, {58, 84}, 7), Segment(p, {58, 84}, {90, 46}, 7)); }, Solid(Color::White()));
    });
    Icon("UI/Icon_Play", [](RenderSurface& s) {
        Glyph(s, "", Hex(0x3CC46B));
        Fill(s, [](Vec2 p) { return Polygon(p, {{50, 38}, {92, 64}, {50, 90}}) - 3; }, Solid(Color::White()));
    });
    Icon("UI/Icon_Settings", [](RenderSurface& s) {
        Glyph(s, "", Hex(0x7A8699));
        // A star of eight points whose inner radius of 28 is close to the outer 38 reads as a cog.
        // Its hole is no real hole but a disc in the badge's base colour, so the two colour values
        // must stay equal.
        Fill(s, [](Vec2 p) { return Polygon(p, Star({64, 64}, 38, 28, 8)) - 2; }, Solid(Color::White()));
        Fill(s, [](Vec2 p) { return Circle(p, {64, 64}, 11); }, Solid(Hex(0x7A8699)));
    });
    Icon("UI/Icon_Lock", [](RenderSurface& s) {
        // The shackle is a closed rounded outline reaching down to about y 83. The body, painted
        // next from y 52, hides its lower part.
        Fill(s, [](Vec2 p) { return std::fabs(RoundBox(p, {64, 48}, {24, 28}, 22)) - 7; }, Solid(Hex(0x8C96A8)));
        Fill(s, [](Vec2 p) { return RoundBox(p, {64, 82}, {38, 30}, 10); }, VerticalGradient(52, 112, Hex(0xFFC53D), Hex(0xF29E0C)));
        Fill(s, [](Vec2 p) { return std::min(Circle(p, {64, 76}, 8), RoundBox(p, {64, 90}, {4, 12}, 3)); }, Solid(Hex(0x9A5B00)));
    });
    Icon("UI/Icon_Hint", [](RenderSurface& s) {
        Fill(s, [](Vec2 p) { return Circle(p, {64, 52}, 36); }, RadialGradient({54, 42}, 44, Hex(0xFFF6B0), Hex(0xFFD02E)));
        Fill(s, [](Vec2 p) { return RoundBox(p, {64, 98}, {18, 12}, 5); }, Solid(Hex(0x8C96A8)));
    });
    Icon("UI/Icon_Shop", [](RenderSurface& s) { Glyph(s, "$", Hex(0xFF8A3D)); });
    Icon("UI/Icon_Share", [](RenderSurface& s) {
        Glyph(s, "", Hex(0x2BB3C9));
        auto lines = [](Vec2 p) { return std::min(Segment(p, {46, 64}, {82, 44}, 4), Segment(p, {46, 64}, {82, 84}, 4)); };
        Fill(s, lines, Solid(Color::White()));
        for (Vec2 c : {Vec2{46, 64}, Vec2{82, 44}, Vec2{82, 84}}) Fill(s, [c](Vec2 p) { return Circle(p, c, 11); }, Solid(Color::White()));
    });
    Icon("UI/Icon_Sound", [](RenderSurface& s) {
        Glyph(s, "", Hex(0x4C8DF6));
        Fill(s, [](Vec2 p) { return Polygon(p, {{36, 52}, {52, 52}, {72, 34}, {72, 94}, {52, 76}, {36, 76}}); }, Solid(Color::White()));
        // A ring around (72, 64) cut by 80 - p.x, which is negative only to the right of x 80.
        // What remains is the arc of a sound wave beside the loudspeaker.
        Fill(s, [](Vec2 p) { return std::max(std::fabs(Circle(p, {72, 64}, 20)) - 4, 80 - p.x); }, Solid(Color::White()));
    });
    Icon("UI/Icon_Music", [](RenderSurface& s) { Glyph(s, "\u266A", Hex(0xE85AA8)); });
    Icon("UI/Icon_Calendar", [](RenderSurface& s) {
        Fill(s, [](Vec2 p) { return RoundBox(p, {64, 70}, {46, 44}, 12); }, Solid(Color::White()));
        // The same box as the white page, limited to y below 46, so the red header follows the
        // page's round upper corners. The grey outline comes afterwards to frame both.
        Fill(s, [](Vec2 p) { return std::max(RoundBox(p, {64, 70}, {46, 44}, 12), p.y - 46); }, Solid(Hex(0xF05A5A)));
        Fill(s, [](Vec2 p) { return std::fabs(RoundBox(p, {64, 70}, {46, 44}, 12)) - 2; }, Solid(Hex(0xD0D6E0)));
        Label(s, *g_text, "31", {64, 82}, 40, Hex(0x39414F));
    });
    // The board's grid lines, for the grid switch of the settings.
    Icon("UI/Icon_Grid", [](RenderSurface& s) {
        Glyph(s, "", Hex(0x8A5CF6));
        Fill(s, [](Vec2 p) { return std::fabs(RoundBox(p, {64, 64}, {34, 34}, 4)) - 3; }, Solid(Color::White()));
        Fill(s, [](Vec2 p) {
            float d = 1e9f;
            // 52.7 and 75.3 divide the frame from 30 to 98 into thirds (68 / 3 is about 22.7). d
            // starts very large so that the first stroke replaces it, and the result is all four
            // strokes joined in one shape.
            for (float at : {52.7f, 75.3f}) d = std::min({d, Segment(p, {at, 30}, {at, 98}, 3), Segment(p, {30, at}, {98, at}, 3)});
            return d;
        }, Solid(Color::White()));
    });
    // An envelope, for writing to the team.
    Icon("UI/Icon_Mail", [](RenderSurface& s) {
        Glyph(s, "", Hex(0xF0A030));
        Fill(s, [](Vec2 p) { return RoundBox(p, {64, 66}, {38, 26}, 5); }, Solid(Color::White()));
        Fill(s, [](Vec2 p) { return std::min(Segment(p, {30, 44}, {64, 70}, 4), Segment(p, {64, 70}, {98, 44}, 4)); }, Solid(Hex(0xF0A030)));
    });
    // A clock face with its two hands at ten past ten, for the battle clock.
    Icon("UI/Icon_Clock", [](RenderSurface& s) {
        Glyph(s, "", Hex(0x4C8DF6));
        Fill(s, [](Vec2 p) { return Circle(p, {64, 64}, 36); }, Solid(Color::White()));
        Fill(s, [](Vec2 p) { return std::min(Segment(p, {64, 64}, {64, 38}, 5), Segment(p, {64, 64}, {82, 72}, 5)); }, Solid(Hex(0x39414F)));
        Fill(s, [](Vec2 p) { return Circle(p, {64, 64}, 6); }, Solid(Hex(0xF05A5A)));
    });
    Icon("UI/Icon_Friends", [](RenderSurface& s) {
        Glyph(s, "", Hex(0x3CC46B));
        for (float dx : {-16.0f, 16.0f}) {
            Fill(s, [dx](Vec2 p) { return Circle(p, {64 + dx, 50}, 13); }, Solid(Color::White()));
            // Shoulders are a disc around y 94 cut flat at y 92, so just the upper half shows,
            // from y 70 down.
            Fill(s, [dx](Vec2 p) { return std::max(Circle(p, {64 + dx, 94}, 24), p.y - 92); }, Solid(Color::White()));
        }
    });
    Icon("UI/Icon_Ad", [](RenderSurface& s) { Glyph(s, "AD", Hex(0xF0A030)); });
    Icon("UI/Icon_Search", [](RenderSurface& s) {
        Fill(s, [](Vec2 p) { return std::fabs(Circle(p, {54, 54}, 30)) - 7; }, Solid(Hex(0x8C96A8)));
        Fill(s, [](Vec2 p) { return Segment(p, {78, 78}, {106, 106}, 9); }, Solid(Hex(0x8C96A8)));
    });
    // A pencil on a round badge: the profile's edit mark.
    Icon("UI/Icon_Pen", [](RenderSurface& s) {
        Glyph(s, "", Hex(0xFF9F2E));
        Fill(s, [](Vec2 p) { return Segment(p, {44, 84}, {80, 48}, 9); }, Solid(Color::White()));
        Fill(s, [](Vec2 p) { return Polygon(p, {{34, 94}, {38, 76}, {52, 90}}); }, Solid(Color::White()));
    });

    Icon("UI/Icon_Gift", [](RenderSurface& s) {
        Fill(s, [](Vec2 p) { return RoundBox(p, {64, 80}, {42, 34}, 8); }, Solid(Hex(0xE8485A)));
        Fill(s, [](Vec2 p) { return RoundBox(p, {64, 48}, {48, 12}, 6); }, Solid(Hex(0xF0606F)));
        Fill(s, [](Vec2 p) { return RoundBox(p, {64, 78}, {8, 40}, 2); }, Solid(Hex(0xFFD24A)));
        Fill(s, [](Vec2 p) { return std::min(std::fabs(Circle(p, {50, 28}, 12)), std::fabs(Circle(p, {78, 28}, 12))) - 4; }, Solid(Hex(0xFFD24A)));
    });
    // The home: its mode buttons, bottom menu, connection indicator and the flag of a player without a country.
    Icon("UI/Icon_Classic", [](RenderSurface& s) {
        Fill(s, [](Vec2 p) { return RoundBox(p, {64, 64}, {46, 46}, 12); }, Solid(Color::White()));
        const char* letters[] = {"W", "O", "R", "D"};
        for (int i = 0; i < 4; ++i) {
            // i % 2 is the column and i / 2 the row, 40 pixels apart: the tiles read "WO" above
            // "RD".
            Vec2 c{static_cast<float>(44 + (i % 2) * 40), static_cast<float>(44 + (i / 2) * 40)};
            Fill(s, [c](Vec2 p) { return RoundBox(p, c, {17, 17}, 5); }, Solid(Hex(0xDFF5E3)));
            Label(s, *g_text, letters[i], c, 26, Hex(0x2E9E4F));
        }
    });
    Icon("UI/Icon_Challenge", [](RenderSurface& s) {
        Fill(s, [](Vec2 p) { return RoundBox(p, {40, 68}, {5, 46}, 3); }, Solid(Color::White()));
        Fill(s, [](Vec2 p) { return Polygon(p, {{44, 24}, {104, 40}, {44, 62}}); }, Solid(Color::White()));
        Fill(s, [](Vec2 p) { return Polygon(p, {{50, 32}, {88, 41}, {50, 54}}); }, Solid(Hex(0xFFC93D)));
    });
    Icon("UI/Icon_Versus", [](RenderSurface& s) {
        Fill(s, [](Vec2 p) { return Circle(p, {64, 64}, 52); }, Solid(Color::White()));
        Label(s, *g_text, "VS", {64, 64}, 50, Hex(0x7B4FE0));
    });
    Icon("UI/Icon_Rank", [](RenderSurface& s) {
        Fill(s, [](Vec2 p) { return RoundBox(p, {64, 78}, {18, 38}, 4); }, Solid(Hex(0xF5B50A)));
        Fill(s, [](Vec2 p) { return RoundBox(p, {28, 92}, {16, 24}, 4); }, Solid(Hex(0xB8C2CC)));
        Fill(s, [](Vec2 p) { return RoundBox(p, {100, 100}, {16, 16}, 4); }, Solid(Hex(0xD08A4E)));
        Label(s, *g_text, "1", {64, 72}, 30, Color::White());
    });
    Icon("UI/Icon_Home", [](RenderSurface& s) {
        Glyph(s, "", Hex(0x3CC46B));
        Fill(s, [](Vec2 p) { return Polygon(p, {{64, 32}, {96, 62}, {32, 62}}); }, Solid(Color::White()));
        Fill(s, [](Vec2 p) { return RoundBox(p, {64, 76}, {24, 18}, 3); }, Solid(Color::White()));
        Fill(s, [](Vec2 p) { return RoundBox(p, {64, 84}, {7, 11}, 2); }, Solid(Hex(0x3CC46B)));
    });
    // Shared by the two connection icons, which differ in colour and in the red stroke across the
    // second. Each arc is 12 pixels thick, and radii 22 apart leave gaps of 10 between them.
    auto waves = [](RenderSurface& s, Color color) {
        for (float r : {22.0f, 44.0f, 66.0f}) {
            Fill(s, [r](Vec2 p) {
                float ring = std::fabs(Circle(p, {64, 104}, r)) - 6;
                // Only the upper quarter of each circle: a fan opening upwards.
                float dx = std::fabs(p.x - 64), dy = 104 - p.y;
                // dx - dy is negative where a point lies further above the centre than to its
                // side, that is within 45 degrees of straight up.
                return std::max(ring, dx - dy);
            }, Solid(color));
        }
        Fill(s, [](Vec2 p) { return Circle(p, {64, 104}, 9); }, Solid(color));
    };
    Icon("UI/Icon_Wifi", [waves](RenderSurface& s) { waves(s, Hex(0x4C8DF6)); });
    Icon("UI/Icon_WifiOff", [waves](RenderSurface& s) {
        waves(s, Hex(0x9AA3B2));
        Fill(s, [](Vec2 p) { return Segment(p, {26, 22}, {102, 110}, 7); }, Solid(Hex(0xF05A5A)));
    });
    Icon("UI/Icon_Globe", [](RenderSurface& s) {
        Fill(s, [](Vec2 p) { return Circle(p, {64, 64}, 50); }, Solid(Hex(0x4C8DF6)));
        Fill(s, [](Vec2 p) {
            float lines = std::min(std::fabs(p.y - 64) - 3, std::fabs(p.x - 64) - 3);
            // Doubling x about the middle turns the circle into an ellipse half as wide: x = 89
            // maps to 114, exactly 50 from the centre, so the meridian crosses the equator 25
            // pixels out. Halving the distance evens out the line's thickness there, since x was
            // stretched by two.
            float meridian = std::fabs(std::fabs(Circle({p.x * 2 - 64, p.y}, {64, 64}, 50)) / 2) - 2;
            // Limits the lines to the globe's disc; without it the straight ones would run to the
            // picture's edges.
            return std::max(std::min(lines, meridian), Circle(p, {64, 64}, 50));
        }, Solid({1, 1, 1, 0.85f}));
    });
    Icon("UI/RedPoint", [](RenderSurface& s) {
        Fill(s, [](Vec2 p) { return Circle(p, {16, 16}, 14); }, Solid(Color::White()));
        Fill(s, [](Vec2 p) { return Circle(p, {16, 16}, 11); }, Solid(Hex(0xF03C3C)));
    }, 32);
    Icon("UI/Circle", [](RenderSurface& s) { Fill(s, [](Vec2 p) { return Circle(p, {64, 64}, 62); }, Solid(Color::White())); });
    Icon("UI/Ring", [](RenderSurface& s) { Fill(s, [](Vec2 p) { return std::fabs(Circle(p, {64, 64}, 56)) - 6; }, Solid(Color::White())); });
    Icon("UI/Line", [](RenderSurface& s) { Fill(s, [](Vec2 p) { return RoundBox(p, {32, 8}, {30, 4}, 4); }, Solid(Color::White())); }, 64);
    Icon("UI/Logo", [](RenderSurface& s) {
        Fill(s, [](Vec2 p) { return RoundBox(p, {256, 256}, {220, 220}, 70); }, VerticalGradient(36, 476, Hex(0x6FB6FF), Hex(0x3A6FE8)));
        const char* letters[] = {"W", "O", "R", "D"};
        for (int i = 0; i < 4; ++i) {
            // Tile centres at 118, 210, 302 and 394: their mean is 256, so the word is centred in
            // the 512 pixel picture.
            float x = 118 + static_cast<float>(i) * 92;
            Fill(s, [x](Vec2 p) { return RoundBox(p, {x, 200}, {40, 40}, 14); }, Solid(Color::White()));
            Label(s, *g_text, letters[i], {x, 200}, 52, Hex(0x3A6FE8));
        }
        Fill(s, [](Vec2 p) { return Segment(p, {100, 330}, {412, 330}, 34); }, Solid(Hex(0xFFC93D)));
        Label(s, *g_text, "SEARCH", {256, 330}, 48, Color::White());
    }, 512);
}

// ---- avatars, categories, emoji, flags ----------------------------------------------------------------

// A round badge with a gradient in the name's hue and a friendly head-and-shoulders figure.
void Avatar(const std::string& name, const std::string& badge) {
    RenderSurface s(256, 256);
    // Different bit ranges of one hash choose background, skin, shirt, hair colour and hair
    // length, so a name keeps its face between builds. The name also becomes part of the file
    // path, so names from tables must pass IsPlain before they get here.
    unsigned h = Hash(name);
    Color bg = FromHue(static_cast<float>(h % 360) / 360.0f, 0.55f, 0.92f);
    Color skin = std::vector<Color>{Hex(0xF6D2B4), Hex(0xE8B48A), Hex(0xC68A5E), Hex(0x8D5A3B)}[(h >> 9) % 4];
    // Half a turn is added to the hue to move the shirt away from the background. The sum can go
    // past 1, up to just under 1.5, so FromHue has to accept such values.
    Color shirt = FromHue(static_cast<float>((h >> 3) % 360) / 360.0f + 0.5f, 0.6f, 0.75f);
    Color hair = std::vector<Color>{Hex(0x3B2A20), Hex(0x6B4423), Hex(0xE2B350), Hex(0x1F1F24), Hex(0xB5442B)}[(h >> 13) % 5];
    auto disc = [](Vec2 p) { return Circle(p, {128, 128}, 124); };
    Fill(s, disc, VerticalGradient(4, 252, Lighter(bg, 0.25f), bg));
    // Wraps a shape so that it ends at the badge's edge. The shoulders need it: their circle
    // reaches far below the disc.
    auto clip = [disc](const std::function<float(Vec2)>& f) { return [=](Vec2 p) { return std::max(f(p), disc(p)); }; };
    Fill(s, clip([](Vec2 p) { return Circle(p, {128, 262}, 96); }), VerticalGradient(170, 256, Lighter(shirt, 0.1f), shirt));
    // Shoulders, neck, head, hair and face are painted in this order, each covering the seam of
    // the one before. The head hides the top of the neck, and the hair overlaps the head.
    Fill(s, clip([](Vec2 p) { return RoundBox(p, {128, 170}, {18, 20}, 8); }), Solid(Darker(skin, 0.08f)));
    Fill(s, [](Vec2 p) { return Circle(p, {128, 112}, 50); }, Solid(skin));
    // Hair: a cap over the top of the head, longer at the sides for every other figure.
    bool longHair = (h >> 17) % 2;
    // The hair is a disc slightly larger than the head, cut off at a lower limit. Short hair ends
    // at y 100. Long hair reaches y 150 at the sides, but within 38 pixels of the middle the extra
    // 60 lifts the limit to 90, which leaves the face free.
    Fill(s, [=](Vec2 p) { return std::max(Circle(p, {128, 104}, 54), p.y - (longHair ? 150.0f : 100.0f) + (longHair ? std::fabs(p.x - 128) < 38 ? 60.0f : 0.0f : 0.0f)); }, Solid(hair));
    for (float dx : {-18.0f, 18.0f}) Fill(s, [dx](Vec2 p) { return Circle(p, {128 + dx, 116}, 5.5f); }, Solid(Hex(0x2B2B33)));
    // The ring's part below y 134 makes the smile; the cut removes the rest of the circle.
    Fill(s, [](Vec2 p) { return std::max(std::fabs(Circle(p, {128, 122}, 20)) - 3, 134 - p.y); }, Solid(Hex(0xB24A4A)));
    for (float dx : {-30.0f, 30.0f}) Fill(s, [dx](Vec2 p) { return Circle(p, {128 + dx, 132}, 8); }, Solid({1, 0.45f, 0.45f, 0.25f}));
    // Table avatars pass an empty badge and skip this. The badge's far edge is about 104 pixels
    // from the picture's centre, against the disc's 124.
    if (!badge.empty()) {
        // Well inside the disc: a badge's frame covers the picture's outer edge.
        Fill(s, [](Vec2 p) { return Circle(p, {180, 180}, 30); }, Solid(Color::White()));
        Fill(s, [](Vec2 p) { return Circle(p, {180, 180}, 25); }, Solid(Hex(0x3B5998)));
        Label(s, *g_text, badge, {180, 180}, badge.size() > 2 ? 20 : 26, Color::White());
    }
    Save(s, "Avatar/" + name);
}

void Category(const std::string& name) {
    RenderSurface s(256, 256);
    // The colour follows from the full name, so a category keeps it when rows are added or moved
    // in the table.
    unsigned h = Hash(name);
    Color base = FromHue(static_cast<float>(h % 360) / 360.0f, 0.58f, 0.88f);
    auto tile = [](Vec2 p) { return RoundBox(p, {128, 124}, {116, 116}, 44); };
    Shadow(s, tile, {0, 6}, 6, {0, 0, 0, 0.2f});
    Fill(s, tile, VerticalGradient(8, 240, Lighter(base, 0.3f), base));
    // A few letter tiles in the background, as on a word board.
    for (int i = 0; i < 3; ++i) {
        float x = 64 + static_cast<float>(i) * 64;
        Fill(s, [x](Vec2 p) { return RoundBox(p, {x, 190}, {24, 24}, 8); }, Solid({1, 1, 1, 0.22f}));
    }
    Fill(s, [](Vec2 p) { return Circle(p, {128, 104}, 62); }, Solid({1, 1, 1, 0.92f}));
    // The initial is taken from the name, in a darker shade of the tile's own colour, so it fits
    // whatever hue the hash gave.
    Label(s, *g_text, Initials(name, 1), {128, 104}, 76, Darker(base, 0.25f));
    // Only the caption is shortened; the file keeps the full name. Ten characters still fit:
    // "Vegetables" stays whole, while "Instruments" with eleven becomes "Instrumen.". Captions
    // above seven characters also get the smaller type.
    std::string shown = name.size() > 10 ? name.substr(0, 9) + "." : name;
    Label(s, *g_text, shown, {128, 190}, shown.size() > 7 ? 26 : 32, Color::White());
    Save(s, "Categries/" + name);
}

// Emoji faces: the set gives the colour and an accessory, the position in the set the expression.
void Emoji(const std::string& suffix, int set, int k) {
    RenderSurface s(160, 160);
    const Color faces[] = {Hex(0xFFCC33), Hex(0xFFC93C), Hex(0x7ED3F7), Hex(0xFF9AC1), Hex(0x9BE27A), Hex(0xC7A4FF),
                           Hex(0x59636E), Hex(0xFF8A5B), Hex(0xFFCC33), Hex(0xFFB347), Hex(0xD9882B), Hex(0xD94B3B), Hex(0xFFB057)};
    // set is the position in main's suffix list, not the number in the file name: position 8 is
    // "D0" and position 12 is "8". The tests on set below count the same way. The list has 13
    // colours, and the remainder keeps the index inside it.
    Color face = faces[set % 13];
    auto head = [](Vec2 p) { return Circle(p, {80, 84}, 66); };
    // Painted before the head, which then covers the base of the ears. dx of -1 and 1 mirrors one
    // triangle to both sides of x 80.
    if (set == 12)  // cat ears
        for (float dx : {-1.0f, 1.0f})
            Fill(s, [dx](Vec2 p) { return Polygon(p, {{80 + dx * 24, 34}, {80 + dx * 62, 10}, {80 + dx * 58, 60}}) - 3; }, Solid(Darker(face, 0.1f)));
    if (set == 10 || set == 11) {  // the swirl sets: a soft-serve shape
        Fill(s, [](Vec2 p) { return std::min({RoundBox(p, {80, 122}, {68, 28}, 28), RoundBox(p, {80, 82}, {50, 24}, 24), Circle(p, {80, 46}, 26)}); },
             VerticalGradient(16, 150, Lighter(face, 0.2f), face));
    } else {
        Fill(s, head, RadialGradient({62, 60}, 90, Lighter(face, 0.35f), face));
    }
    Color ink = Hex(0x3B2A20);
    // A dark band over the face from y 58 to 90, ending at the head's outline. The eyes of this
    // set turn white because dark ones would vanish in it.
    if (set == 6) Fill(s, [head](Vec2 p) { return std::max(head(p), std::fabs(p.y - 74) - 16); }, Solid(Hex(0x2A2F36)));
    Color eye = set == 6 ? Color::White() : ink;
    // The eyes and mouth are cut from circles by height: keeping the lower part of a ring gives a
    // smile, keeping the upper part gives closed laughing eyes or a frown.
    switch (k) {
        case 0:  // smile
            for (float dx : {-22.0f, 22.0f}) Fill(s, [dx](Vec2 p) { return Circle(p, {80 + dx, 74}, 8); }, Solid(eye));
            Fill(s, [](Vec2 p) { return std::max(std::fabs(Circle(p, {80, 92}, 30)) - 5, 98 - p.y); }, Solid(ink));
            break;
        case 1:  // laugh
            for (float dx : {-22.0f, 22.0f}) Fill(s, [dx](Vec2 p) { return std::max(std::fabs(Circle(p, {80 + dx, 78}, 11)) - 4, p.y - 78); }, Solid(eye));
            Fill(s, [](Vec2 p) { return std::max(Circle(p, {80, 98}, 30), 98 - p.y); }, Solid(Hex(0x8E2A2A)));
            break;
        case 2:  // wink with the tongue out
            Fill(s, [](Vec2 p) { return Circle(p, {58, 74}, 8); }, Solid(eye));
            Fill(s, [](Vec2 p) { return Segment(p, {92, 74}, {112, 74}, 4); }, Solid(eye));
            Fill(s, [](Vec2 p) { return Segment(p, {58, 104}, {102, 104}, 4); }, Solid(ink));
            // Painted after the mouth line and cut at y 104, the height of that line, so the
            // tongue hangs from it.
            Fill(s, [](Vec2 p) { return std::max(Circle(p, {86, 112}, 14), 104 - p.y); }, Solid(Hex(0xF0607A)));
            break;
        default:  // sad
            for (float dx : {-22.0f, 22.0f}) Fill(s, [dx](Vec2 p) { return Circle(p, {80 + dx, 76}, 8); }, Solid(eye));
            Fill(s, [](Vec2 p) { return std::max(std::fabs(Circle(p, {80, 132}, 28)) - 5, p.y - 118); }, Solid(ink));
            // A triangle on top of a disc makes the tear; the disc sits on the triangle's base and
            // rounds it off.
            Fill(s, [](Vec2 p) { return Polygon(p, {{112, 86}, {120, 104}, {104, 104}}) - 2; }, Solid(Hex(0x5AB4F0)));
            Fill(s, [](Vec2 p) { return Circle(p, {112, 104}, 8); }, Solid(Hex(0x5AB4F0)));
            break;
    }
    // Accessories come last so that they lie over the finished face. The glasses are centred on
    // the eyes at y 74.
    if (set == 1)  // a small waving hand
        Fill(s, [](Vec2 p) { return RoundBox(p, {134, 128}, {16, 20}, 10); }, Solid(Hex(0xFFD166)));
    if (set == 2)  // square glasses
        for (float dx : {-22.0f, 22.0f}) Fill(s, [dx](Vec2 p) { return std::fabs(RoundBox(p, {80 + dx, 74}, {17, 14}, 4)) - 3; }, Solid(ink));
    // The suffix names the set and k the face, so suffix "D1" with k 2 gives emoji_D1_2.
    Save(s, "Emoji/emoji_" + suffix + "_" + std::to_string(k));
}

// One flag of the table: a lower-case code, a layout letter and up to three colours, whose meaning
// depends on the layout.
struct KnownFlag {
    const char* code;
    // Two more letters are drawn by Flag: u for seven stripes with a corner field, s for one star
    // on a plain field. Any letter without a case of its own is drawn as a disc.
    char layout;  // h: horizontal bands, v: vertical bands, d: disc on a field, c: a cross
    // Crosses and stars use the first two and ignore the third. For a disc, a third colour equal
    // to the second means a plain disc; a different one splits it into an upper and a lower half.
    unsigned colors[3];
};

// A few flags drawn the way people know them; every other code gets bands in colours of its own.
const KnownFlag kFlags[] = {
    {"de", 'h', {0x1A1A1A, 0xDD0000, 0xFFCE00}}, {"fr", 'v', {0x0055A4, 0xFFFFFF, 0xEF4135}},
    {"it", 'v', {0x009246, 0xFFFFFF, 0xCE2B37}}, {"ru", 'h', {0xFFFFFF, 0x0039A6, 0xD52B1E}},
    {"jp", 'd', {0xFFFFFF, 0xBC002D, 0xBC002D}}, {"bd", 'd', {0x006A4E, 0xF42A41, 0xF42A41}},
    {"nl", 'h', {0xAE1C28, 0xFFFFFF, 0x21468B}}, {"be", 'v', {0x1A1A1A, 0xFDDA24, 0xEF3340}},
    {"ie", 'v', {0x169B62, 0xFFFFFF, 0xFF883E}}, {"at", 'h', {0xED2939, 0xFFFFFF, 0xED2939}},
    {"id", 'h', {0xCE1126, 0xFFFFFF, 0xFFFFFF}}, {"ua", 'h', {0x0057B7, 0xFFD700, 0xFFD700}},
    {"pl", 'h', {0xFFFFFF, 0xDC143C, 0xDC143C}}, {"co", 'h', {0xFCD116, 0x003893, 0xCE1126}},
    {"th", 'h', {0xA51931, 0x2D2A4A, 0xA51931}}, {"se", 'c', {0x006AA7, 0xFECC00, 0}},
    {"dk", 'c', {0xC8102E, 0xFFFFFF, 0}}, {"fi", 'c', {0xFFFFFF, 0x002F6C, 0}}, {"no", 'c', {0xBA0C2F, 0xFFFFFF, 0}},
    {"ch", 'c', {0xDA291C, 0xFFFFFF, 0}}, {"gb", 'c', {0x012169, 0xC8102E, 0}}, {"us", 'u', {0xB22234, 0xFFFFFF, 0x3C3B6E}},
    {"cn", 's', {0xDE2910, 0xFFDE00, 0}}, {"vn", 's', {0xDA251D, 0xFFFF00, 0}}, {"tr", 's', {0xE30A17, 0xFFFFFF, 0}},
    {"kr", 'd', {0xFFFFFF, 0xCD2E3A, 0x0047A0}}, {"br", 'd', {0x009C3B, 0xFFDF00, 0x002776}},
    {"in", 'h', {0xFF9933, 0xFFFFFF, 0x138808}}, {"es", 'h', {0xAA151B, 0xF1BF00, 0xAA151B}},
    {"mx", 'v', {0x006847, 0xFFFFFF, 0xCE1126}}, {"ca", 'v', {0xD80621, 0xFFFFFF, 0xD80621}},
};

// Looks the code up in kFlags, or derives a layout and colours from its hash, then paints the flag
// and its finish. The code goes into the file path as it is, so the caller must have checked that
// it consists of letters.
void Flag(const std::string& anyCase) {
    std::string code = anyCase;
    // Lower case is used for the lookup, the hash and the file name alike, so "DE" and "de" give
    // the same flag in the same file.
    for (auto& ch : code) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    RenderSurface s(120, 80);
    const float W = 120, H = 80;
    auto shape = [](Vec2 p) { return RoundBox(p, {60, 40}, {58, 38}, 8); };
    // Cuts a band or cross to the rounded outline of the flag, so the parts can be described as
    // simple half planes and stripes.
    auto in = [shape](const std::function<float(Vec2)>& f) { return [=](Vec2 p) { return std::max(shape(p), f(p)); }; };
    // Points into the local code string, which is not changed from here on. A match in the table
    // replaces the whole entry, layout and colours included.
    KnownFlag f{code.c_str(), 'h', {0, 0, 0}};
    bool known = false;
    for (auto& k : kFlags)
        if (code == k.code) f = k, known = true;
    if (!known) {
        unsigned h = Hash(code);
        // Horizontal and vertical bands are listed twice, so they come up in four of seven cases.
        // The striped layout u is left to the table.
        const char layouts[] = {'h', 'v', 'd', 's', 'h', 'v', 'c'};
        f.layout = layouts[h % 7];
        const unsigned palette[] = {0xCE1126, 0x003893, 0x009246, 0xFFFFFF, 0xFCD116, 0x1A1A1A, 0x0072C6, 0xEF7D00, 0x6CACE4, 0x7B1C2E};
        f.colors[0] = palette[(h >> 4) % 10];
        f.colors[1] = palette[(h >> 8) % 10];
        // Neighbouring colours must differ or the parts would merge. A repeated second colour
        // becomes white, or red when the first is white already.
        if (f.colors[1] == f.colors[0]) f.colors[1] = f.colors[0] == 0xFFFFFF ? 0xCE1126 : 0xFFFFFF;
        f.colors[2] = palette[(h >> 12) % 10];
        // A third colour equal to the second falls back to the first, which the line above has
        // made different from the second. For bands this gives an A, B, A pattern.
        if (f.colors[2] == f.colors[1]) f.colors[2] = f.colors[0];
    }
    Color c0 = Hex(f.colors[0]), c1 = Hex(f.colors[1]), c2 = Hex(f.colors[2]);
    switch (f.layout) {
        case 'h':
            // With H = 80 the bands meet at y 26.7 and 53.3. Each is a distance that goes negative
            // inside its own third; the vertical layout does the same along x.
            Fill(s, in([=](Vec2 p) { return p.y - H / 3; }), Solid(c0));
            Fill(s, in([=](Vec2 p) { return std::fabs(p.y - H / 2) - H / 6; }), Solid(c1));
            Fill(s, in([=](Vec2 p) { return 2 * H / 3 - p.y; }), Solid(c2));
            break;
        case 'v':
            Fill(s, in([=](Vec2 p) { return p.x - W / 3; }), Solid(c0));
            Fill(s, in([=](Vec2 p) { return std::fabs(p.x - W / 2) - W / 6; }), Solid(c1));
            Fill(s, in([=](Vec2 p) { return 2 * W / 3 - p.x; }), Solid(c2));
            break;
        case 'c':
            Fill(s, shape, Solid(c0));
            // The upright bar is centred at x 44, left of the middle at 60, as on the Nordic
            // flags. Both bars are 16 pixels thick.
            Fill(s, in([](Vec2 p) { return std::min(std::fabs(p.x - 44) - 8, std::fabs(p.y - 40) - 8); }), Solid(c1));
            break;
        case 'u':
            // Stripe i is centred at (i + 0.5) * 80 / 7 with a half height of 40 / 7, so the seven
            // fill the height without gaps. The even ones, first and last included, take the first
            // colour. The corner field is painted over them afterwards.
            for (int i = 0; i < 7; ++i)
                Fill(s, in([i](Vec2 p) { return std::fabs(p.y - (static_cast<float>(i) + 0.5f) * 80 / 7) - 40.0f / 7; }), Solid(i % 2 ? c1 : c0));
            Fill(s, in([](Vec2 p) { return std::max(p.x - 54, p.y - 43); }), Solid(c2));
            break;
        case 's':
            Fill(s, shape, Solid(c0));
            Fill(s, [=](Vec2 p) { return Polygon(p, Star({34, 30}, 16, 7, 5)); }, Solid(c1));
            break;
        default:  // disc
            Fill(s, shape, Solid(c0));
            if (f.colors[2] != f.colors[1]) {
                // The lower half takes the third colour and the upper half the second. Generated
                // flags always come this way, since their last two colours were made to differ.
                Fill(s, [](Vec2 p) { return std::max(Circle(p, {60, 40}, 20), 40 - p.y); }, Solid(c2));
                Fill(s, [](Vec2 p) { return std::max(Circle(p, {60, 40}, 20), p.y - 40); }, Solid(c1));
            } else {
                Fill(s, [](Vec2 p) { return Circle(p, {60, 40}, 22); }, Solid(c1));
            }
            break;
    }
    // A light rim and a soft gloss keep the flags from looking like plain boxes.
    Fill(s, [shape](Vec2 p) { return std::fabs(shape(p) + 1) - 1; }, Solid({0, 0, 0, 0.15f}));
    Fill(s, [=](Vec2 p) { return std::max(shape(p), p.y - 30); }, Solid({1, 1, 1, 0.12f}));
    Save(s, "NewVersion/Flag/guoqi/" + code);
}

}  // namespace

// Exit codes: 2 when --out is missing, 1 when the font does not open or any picture failed to
// save, 0 otherwise. A missing table still ends in 0.
int main(int argc, char** argv) {
    fs::path resources = "resources";
    // The bound i + 1 < argc guarantees a value after each option, so an option standing last is
    // ignored. Unknown arguments are skipped without a message, and a repeated option takes its
    // last value.
    for (int i = 1; i + 1 < argc; ++i) {
        std::string a = argv[i];
        if (a == "--resources") resources = argv[++i];
        else if (a == "--out") g_out = argv[++i];
    }
    // There is no default for the output folder, unlike for resources, so nothing is written until
    // the user names one.
    if (g_out.empty()) {
        std::fprintf(stderr, "Usage: ws_pictures --resources DIR --out DIR\n");
        return 2;
    }
    engine::Log::SetStderrEnabled(true);
    // Lives until main returns, which covers all uses through g_text.
    engine::TextRenderer text;
    // Checked before anything is drawn, so a run without the font leaves no half-filled output
    // folder behind.
    if (!text.ready()) {
        std::fprintf(stderr, "ws_pictures: the font could not be opened (install fonts-dejavu-core)\n");
        return 1;
    }
    g_text = &text;

    // Screens, buttons, panels and board cells.
    Background("UI/Background", Hex(0x7CC4FF), Hex(0x4B7BEC));
    Background("UI/Background_Purple", Hex(0xB48CFF), Hex(0x6A4BD8));
    Background("UI/Background_Green", Hex(0x8BE0A4), Hex(0x2FAE8F));
    Button("UI/Button_Green", Hex(0x43C463));
    Button("UI/Button_Blue", Hex(0x3D8BF2));
    Button("UI/Button_Orange", Hex(0xFF9F2E));
    Button("UI/Button_Red", Hex(0xF0555A));
    Button("UI/Button_Purple", Hex(0x9B6CF2));
    Button("UI/Button_Grey", Hex(0xAEB6C4));
    Button("UI/Button_White", Hex(0xF7F9FC));
    Panel("UI/Panel");
    // Radius 24 plus margin 1 plus 2 gives a slice border of 27 here. Without a shadow the box
    // sits centred in its picture.
    Panel("UI/RoundRect", 96, 24, false);
    Panel("UI/Bar", 64, 28, false);
    Cell("UI/Cell", Hex(0xFFFFFF));
    Cell("UI/Cell_Blue", Hex(0xDCEBFF));
    Icons();
    // The first entry spells out std::pair and so fixes the element type; the braces after it are
    // converted to the same type.
    for (auto [name, color] : {std::pair{"redBg", Hex(0xF0555A)}, {"greenBg", Hex(0x43C463)}, {"purpleBg", Hex(0x9B6CF2)}}) {
        RenderSurface s(160, 160);
        auto box = [](Vec2 p) { return RoundBox(p, {80, 80}, {76, 76}, 36); };
        Fill(s, box, VerticalGradient(4, 156, Lighter(color, 0.2f), color));
        // A faint white layer over the part above y 70, cut to the rounded box, gives the gloss.
        Fill(s, [box](Vec2 p) { return std::max(box(p), p.y - 70); }, Solid({1, 1, 1, 0.12f}));
        std::string path = std::string("UI2.0/1V1Gaming/") + name;
        Save(s, path);
        // Margin 4 plus radius 36 is 40, and the border of 44 clears it. These boxes bypass Panel
        // and Button, so the border line has to be added by hand.
        g_borders.push_back(path + ",44,44,44,44");
    }
    // The word highlights, one per board cell size.
    for (int cell : {250, 190, 130, 95, 78, 60}) Capsule("Public/wordBg" + std::to_string(cell), cell);
    // Trophies and medals.
    {
        const Color metals[] = {Hex(0xF5B50A), Hex(0xB8C2CC), Hex(0xD08A4E)};
        for (int i = 0; i < 3; ++i) {
            RenderSurface s(128, 128);
            Medal(s, metals[i], std::to_string(i + 1));
            Save(s, "UI2.0/Leaderboards/no" + std::to_string(i + 1));
            RenderSurface cup(128, 128);
            Cup(cup, metals[i]);
            Save(cup, "UI2.0/Leaderboards/cup" + std::to_string(i + 1));
        }
        // The cup without a number is the same drawing as cup1, in the first metal.
        RenderSurface cup(128, 128);
        Cup(cup, metals[0]);
        Save(cup, "UI2.0/Leaderboards/cup");
        const char* daily[] = {"Medal_Easy", "Medal_Medium", "Medal_Hard"};
        // The metals run the other way round than in the ranking above: the list rises from easy
        // to hard, whereas there the first place comes first.
        const Color dailyMetals[] = {Hex(0xD08A4E), Hex(0xB8C2CC), Hex(0xF5B50A)};
        for (int i = 0; i < 3; ++i) {
            RenderSurface s(128, 128);
            // Indexes the text "EMH" to get the single letter for each level.
            Medal(s, dailyMetals[i], std::string(1, "EMH"[i]));
            Save(s, std::string("Public/") + daily[i]);
        }
    }

    // Avatars: the shop table, the sign-in gifts, the guest pictures and the account pictures.
    std::set<std::string> avatars{"Guest0", "avator"};
    for (int i = 0; i <= 23; ++i) avatars.insert("Avator_" + std::to_string(i));
    for (auto& row : ReadTable(resources, "AvatorShop"))
        if (!row.empty() && !row[0].empty()) avatars.insert(row[0]);
    std::set<std::string> emojiPrefixes;
    for (auto& row : ReadTable(resources, "GiftList")) {
        // Columns 2 and 3 are read below, so shorter rows are passed over. Only rows with "1" in
        // column 2 name an avatar, in column 3; an empty name is caught by IsPlain in the loop
        // that draws.
        if (row.size() < 4) continue;
        if (row[2] == "1") avatars.insert(row[3]);
    }
    for (auto& a : avatars)
        if (IsPlain(a)) Avatar(a, "");
    // These names are built here and need no check. The number is both part of the name, which
    // decides the face, and the text on the badge.
    for (int i = 1; i <= 30; ++i) Avatar("Fb" + std::to_string(i), std::to_string(i));

    // Emoji: four faces per set, named by the set's suffix ("emoji_8_0" ... "emoji_8_3").
    const char* suffixes[] = {"0", "1", "2", "3", "4", "5", "6", "7", "D0", "D1", "D2", "D3", "8"};
    for (int set = 0; set < 13; ++set)
        for (int k = 0; k < 4; ++k) Emoji(suffixes[set], set, k);

    // Category pictures and flags from their tables.
    for (auto& row : ReadTable(resources, "CategoriesList"))
        if (!row.empty() && IsPlain(row[0])) Category(row[0]);
    for (auto& row : ReadTable(resources, "Contry")) {
        // Skips the heading row and rows without a code column.
        if (row.size() < 2 || row[0] == "Country") continue;
        const std::string& code = row[1];
        // Two or three letters and nothing else, which also rules out separators and dots in the
        // file name; rows with other codes get no picture.
        if (code.size() >= 2 && code.size() <= 3 && std::all_of(code.begin(), code.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
            Flag(code);
    }

    // Opened after the pictures, because ofstream does not create folders: Texture exists by now
    // through the first Save. By this point all functions that add borders have run.
    std::ofstream borders(g_out / "Texture" / "SpriteBorders.txt");
    // Keyed by the resource path the screens name ("Texture/UI/Panel"), as the renderer looks them up.
    for (auto& b : g_borders) borders << "Texture/" << b << "\n";
    std::printf("ws_pictures: %d pictures written to %s%s\n", g_written, (g_out / "Texture").string().c_str(),
                g_failed ? " (some failed)" : "");
    // Pictures that did save stay on disk, but the exit code lets a build notice that some are
    // missing.
    return g_failed ? 1 : 0;
}
