#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Painter.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Engine;
class SceneObject;
class RectTransform;
class RenderSurface;
class Texture;
struct ImageData;

namespace ui {
class Image;
class Text;
struct Sprite;
struct DrawItem;
}  // namespace ui

// Draws the UI tree of the loaded scenes into a surface: canvases by sorting order, each in sibling order,
// inactive objects skipped, masks clipping what lies below them, then the overlay labels. World space is screen
// pixels (the engine's screen size), scaled to the surface. Sprites carry their pixels as an `ImageData`.
class UiRenderer {
public:
    // Draws the screens of `engine`, which outlives it.
    explicit UiRenderer(Engine& engine);
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;
    ~UiRenderer();

    // Its engine's whole screen, overlay labels last.
    void RenderScreen(RenderSurface& target, Color background = {0, 0, 0, 1});
    // The screen drawn over what this renderer drew into `target` last time: only the rectangles where something
    // visible changed are drawn (Painter::BeginIncremental). The rectangles drawn; none when nothing changed.
    const std::vector<PixelRect>& RenderScreenChanges(RenderSurface& target, Color background = {0, 0, 0, 1});
    // Only the graphics under `layerRoot` (itself included), as its engine's screen would place them; no overlay.
    void RenderLayer(const SceneObject& layerRoot, RenderSurface& target, Color background = Color::Clear());

    TextRenderer& text() { return m_text; }
    Painter& painter() { return m_painter; }
    // The drawable form of a sprite's pixels; null when it has none. The picture's own from its first drawing on
    // (whichever renderer drew it), and gone with it.
    const Texture* TextureFor(const ui::Sprite& sprite);

private:
    void Render(Engine* engine, const SceneObject* layerRoot, RenderSurface& target, Color background, bool overlay,
                bool incremental = false);
    struct ItemMemo;
    void DrawImage(const ui::Image& image, const Affine2& toPixels, const Rect& rect, PixelRect clip, ItemMemo& memo);
    // Whether the item paints every pixel of the target opaque (a full-screen screen's picture or colour).
    bool CoversTargetOpaquely(const ui::DrawItem& item, const Affine2& worldToPixels, const RenderSurface& target);
    void DrawText(const ui::Text& text, const Affine2& toPixels, const Rect& rect, PixelRect clip, ItemMemo& memo);

    // Where the graphics of the draw list go (an object's matrix to pixels, its rectangle and its clip) is worked
    // out again only where the transform of its object, of one above it or of a mask over it changed. Each object
    // the seen graphics hang from, and each mask's, is a node (parents first) holding a copy of the fields its place
    // is made from, compared bit for bit every frame: most of them are plain fields that code writes directly, so
    // no setter could report them, and a comparison of a few words an object is all a frame that moved nothing
    // pays for where things are.
    static constexpr size_t kNodeFields = 24;
    struct TransformNode {
        const SceneObject* object = nullptr;
        const RectTransform* rect = nullptr;  // the object's, kept at hand: a component stays while the shape does
        int32_t parent = -1;
        uint64_t stamp = 0;  // the frame in which its place, or the place of an object above it, last changed
        std::array<uint32_t, kNodeFields> fields{};
    };
    struct Placement {
        uint64_t stamp = 0;  // of the nodes it was worked out from; 0 for none
        Affine2 toPixels;
        Rect rect;
        PixelRect clip;
    };
    // Brings the nodes to this frame (made again when the draw list or its seen part is another one): afterwards
    // ItemStamp() tells, per item, when anything its place depends on last changed.
    void UpdateNodes(size_t firstSeen, const Affine2& worldToPixels);
    // The node of the draw list's place `place`, made (with those above it) when it has none yet.
    int32_t NodeOfPlace(int32_t place);
    uint64_t ItemStamp(size_t index) const;

    // A label's glyph quads and what they were laid out from: the same inputs give the same quads, so a label that
    // did not change is not laid out again.
    struct LaidText {
        bool valid = false;
        std::string text;
        Color color;
        int fontSize = 0, fontStyle = 0, alignment = 0;
        bool richText = false, wrap = false, truncate = false;
        float lineSpacing = 0, letterSpacing = 0;
        Affine2 toPixels;
        Rect rect;
        PixelRect clip;
        std::vector<Quad> quads;
        uint64_t lastRender = 0;
    };
    const Texture* TextureFor(const ui::Sprite& sprite, uint64_t& serial);
    // What the last frame found for the graphic at one place of the draw list, to spare this frame the lookups:
    // the texture of an image's picture, the layout entry of a label. Good while the same graphic is at that place
    // and nothing was dropped from the caches since (`generation`).
    // What an image's quads are made from, all of it: the same inputs give the same quads.
    struct ImageInputs {
        uint64_t textureSerial = 0;  // 0: a solid colour
        ui::SpriteBorder border;
        Color color;
        Affine2 toPixels;
        Rect rect;
        PixelRect clip;
        int type = 0, fillMethod = 0, fillOrigin = 0;
        bool fillClockwise = false, preserveAspect = false;
        float fillAmount = 0;
        friend bool operator==(const ImageInputs&, const ImageInputs&) = default;
    };
    struct ItemMemo {
        const void* graphic = nullptr;
        uint64_t generation = 0;
        // An image's picture and its texture (kept here, not read from the picture: one more visit to memory).
        const void* pixels = nullptr;
        std::weak_ptr<void> owner;
        const Texture* texture = nullptr;
        uint64_t textureSerial = 0;
        LaidText* laid = nullptr;
        // The painter's commands it made in the frame `frame` (incremental frames only), and, for an image, from
        // what: drawn again from the same, they are taken as they were.
        uint64_t frame = 0;
        size_t first = 0, count = 0;
        ImageInputs image;
    };
    Engine& m_engine;
    Painter m_painter;
    TextRenderer m_text;
    ui::DrawList m_ownDrawList;                 // for a frame with no engine
    ui::DrawList* m_drawList = &m_ownDrawList;  // the engine's own (its hit tests read it too), collected each frame
    std::unordered_map<const ui::Text*, LaidText> m_laidTexts;
    std::vector<ItemMemo> m_memos;   // by place in the draw list
    uint64_t m_memosCollection = 0;  // the draw list's collection m_memos are placed by
    std::vector<ItemMemo> m_followedMemos;
    // Moves each graphic's memo to its place in a new collection of the draw list: a graphic drawn as it was is
    // taken from the last frame wherever it now stands.
    void FollowGraphics();
    std::vector<TransformNode> m_nodes;
    std::vector<int32_t> m_placeNodes;  // by place of the draw list: its node, -1 for none (while they are made)
    std::vector<int32_t> m_placeChain;
    struct ItemNodes {
        int32_t node = -1;                      // of the graphic's object; -1 for an item not seen
        uint32_t firstClip = 0, clipCount = 0;  // its masks' nodes in m_clipNodes
    };
    std::vector<ItemNodes> m_itemNodes;  // by place in the draw list
    std::vector<int32_t> m_clipNodes;
    std::vector<Placement> m_placements;  // by place in the draw list
    uint64_t m_nodesCollection = 0;       // the draw list's collection the nodes were made for
    size_t m_nodesFirstSeen = 0;
    Affine2 m_nodesWorldToPixels;
    uint64_t m_stamp = 0;  // the last frame's; each frame takes the next
    // The overlay's labels, by place: laid out again only when one changes.
    struct LaidOverlay {
        bool valid = false;
        std::string text;
        int fontSize = 0;
        Color color;
        Rect local;
        Affine2 toPixels;
        std::vector<Quad> quads;
        uint64_t frame = 0;  // the painter's frame they were drawn in, and where
        size_t first = 0, count = 0;
    };
    std::vector<LaidOverlay> m_laidOverlay;
    uint64_t m_cacheGeneration = 1;  // moves whenever laid-out labels are dropped
    uint64_t m_renderCount = 0;
    size_t m_textsThisRender = 0;
};

}  // namespace engine
