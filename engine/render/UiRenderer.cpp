#include "engine/render/UiRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <span>
#include <sstream>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PlaceFields.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TransformCacheScope.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Texture.h"
#include "engine/resources/ImageData.h"
#include "engine/resources/Resources.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// The pixel rectangle around a mask's four transformed corners. A rotated mask therefore clips to
// its bounding box, not to its slanted edges. Minimum and maximum are taken after the transform
// because the y flip swaps top and bottom.
PixelRect ClipOf(const RectTransform& rt, const Affine2& worldToPixels) {
    Vec2 c[4];
    rt.GetWorldCorners(c);
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto& p : c) {
        Vec2 q = worldToPixels.Apply(p);
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    // Edges are rounded first and the size is their difference, so masks that share an edge meet
    // without a gap: edges at 10.4 and 20.6 become 10 and 21, a width of 11.
    int ix0 = static_cast<int>(std::lround(x0)), iy0 = static_cast<int>(std::lround(y0));
    return {ix0, iy0, static_cast<int>(std::lround(x1)) - ix0, static_cast<int>(std::lround(y1)) - iy0};
}

}  // namespace

UiRenderer::UiRenderer(Engine& engine) : m_engine(engine) {}
UiRenderer::~UiRenderer() = default;

const Texture* UiRenderer::TextureFor(const ui::Sprite& sprite) {
    uint64_t serial = 0;
    return TextureFor(sprite, serial);
}

namespace {
// The same owner, not just the same address: a weak link keeps its control block, so an owner made later never
// shares it, and comparing the blocks reads neither of them.
bool SameOwner(const std::weak_ptr<void>& kept, const std::shared_ptr<void>& pixels) {
    return !kept.owner_before(pixels) && !pixels.owner_before(kept);
}

// Pictures are shared by every renderer (the window's, a share card's, a screenshot's): the one that draws a
// picture first turns it into its texture, under this lock.
std::mutex g_drawableLock;
}  // namespace

const Texture* UiRenderer::TextureFor(const ui::Sprite& sprite, uint64_t& serial) {
    if (!sprite.pixels) return nullptr;
    auto& image = *static_cast<ImageData*>(sprite.pixels.get());
    std::lock_guard lock(g_drawableLock);
    if (!image.drawable) {
        if (image.width <= 0 || image.height <= 0 ||
            image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
            return nullptr;  // only the size is known
        auto texture = Texture::FromRgba(image.width, image.height, image.rgba.data());
        size_t bytes = 0;
        for (int i = 0; i < texture->levelCount(); ++i) bytes += texture->level(i).pixels.size() * sizeof(uint32_t);
        image.drawable = std::move(texture);
        image.drawableBytes = bytes;
        std::vector<uint8_t>().swap(image.rgba);  // the texture is now the picture's only copy
    }
    const auto* texture = static_cast<const Texture*>(image.drawable.get());
    serial = texture->serial();
    return texture;
}

void UiRenderer::RenderScreen(RenderSurface& target, Color background) {
    Render(&m_engine, nullptr, target, background, true);
}

const std::vector<PixelRect>& UiRenderer::RenderScreenChanges(RenderSurface& target, Color background) {
    Render(&m_engine, nullptr, target, background, true, true);
    return m_painter.lastDrawn();
}

void UiRenderer::RenderLayer(const SceneObject& layerRoot, RenderSurface& target, Color background) {
    Render(layerRoot.engine(), &layerRoot, target, background, false);
}

void UiRenderer::Render(Engine* engine, const SceneObject* layerRoot, RenderSurface& target, Color background,
                        bool overlay, bool incremental) {
    if (!target.valid()) return;
    float screenW = engine ? static_cast<float>(engine->screenWidth()) : static_cast<float>(target.width());
    float screenH = engine ? static_cast<float>(engine->screenHeight()) : static_cast<float>(target.height());
    if (screenW <= 0 || screenH <= 0) {
        target.Clear(background);
        return;
    }
    const float sx = static_cast<float>(target.width()) / screenW, sy = static_cast<float>(target.height()) / screenH;
    const Affine2 worldToPixels{sx, 0, 0, -sy, 0, screenH * sy};
    ++m_renderCount;
    m_textsThisRender = 0;

    // Drawing changes nothing in the tree: each rectangle and world matrix is worked out once.
    TransformCacheScope keepTransforms;
    if (incremental)
        m_painter.BeginIncremental(target, background);
    else
        m_painter.Begin(target, background);  // cleared band by band as it is drawn
    m_drawList = engine ? &ui::DrawListOf(*engine) : &m_ownDrawList;
    if (engine)
        m_drawList->Collect(*engine);
    else
        m_drawList->Clear();
    const auto& items = m_drawList->items();
    if (m_memosCollection != m_drawList->collection()) {
        m_memosCollection = m_drawList->collection();
        FollowGraphics();
    }
    if (m_memos.size() < items.size()) m_memos.resize(items.size());
    // What lies under the last graphic that paints the whole screen opaque is never seen: the screens a full-screen
    // screen hides are neither compared nor drawn (the picture is the same, as the painter would start there too).
    size_t firstSeen = 0;
    if (!layerRoot)
        for (size_t index = items.size(); index-- > 0;)
            if (CoversTargetOpaquely(items[index], worldToPixels, target)) {
                firstSeen = index;
                break;
            }
    UpdateNodes(firstSeen, worldToPixels);
    if (m_placements.size() < items.size()) m_placements.resize(items.size());
    // Graphics under one mask follow one another with the same clip list: its rectangle is worked out once.
    std::span<const RectTransform* const> lastClips;
    bool lastClipKnown = false;
    PixelRect lastClip;
    for (size_t index = firstSeen; index < items.size(); ++index) {
        // Most of a still frame's time goes to waiting for graphics and their objects to come in from memory: ask for
        // the ones a few places on while this one is drawn.
        constexpr size_t kAhead = 4;
        if (index + kAhead < items.size()) {
            // The whole of both: a graphic's fields and an object's transform and parent span several lines.
            const ui::DrawItem& ahead = items[index + kAhead];
            for (size_t line = 0; line < 256; line += 64) {
                __builtin_prefetch(reinterpret_cast<const char*>(ahead.graphic) + line);
                __builtin_prefetch(reinterpret_cast<const char*>(ahead.owner) + line);
            }
            if (items[index + 1].owner) __builtin_prefetch(items[index + 1].owner->rectTransform());
            // A label's kept layout lies in a map of its own: its fields are compared with the label's.
            if (index + kAhead < m_memos.size())
                if (const LaidText* laid = m_memos[index + kAhead].laid) {
                    __builtin_prefetch(laid);
                    __builtin_prefetch(reinterpret_cast<const char*>(laid) + 64);
                    __builtin_prefetch(reinterpret_cast<const char*>(laid) + 128);
                }
        }
        const ui::DrawItem& item = items[index];
        if (!item.visible || !item.graphic) continue;
        SceneObject* owner = item.owner;
        if (!owner || !owner->rectTransform()) continue;
        if (layerRoot && owner != layerRoot && !owner->IsChildOf(layerRoot)) continue;
        Placement& place = m_placements[index];
        const uint64_t stamp = ItemStamp(index);
        if (stamp == 0 || place.stamp != stamp) {
            if (!lastClipKnown || item.clips.data() != lastClips.data() || item.clips.size() != lastClips.size()) {
                lastClip = {0, 0, target.width(), target.height()};
                for (const RectTransform* c : item.clips) lastClip = Intersect(lastClip, ClipOf(*c, worldToPixels));
                lastClips = item.clips;
                lastClipKnown = true;
            }
            place.stamp = stamp;
            place.clip = lastClip;
            place.toPixels = worldToPixels * owner->WorldMatrix();
            place.rect = owner->rectTransform()->rect();
        }
        const PixelRect clip = place.clip;
        if (clip.empty()) continue;
        ItemMemo& memo = m_memos[index];
        if (memo.graphic != item.graphic || memo.generation != m_cacheGeneration) {
            memo = ItemMemo{};
            memo.graphic = item.graphic;
            memo.generation = m_cacheGeneration;
        }
        const Affine2& toPixels = place.toPixels;
        // The exact type first, by the address of its name (one per type in this program; a miss only falls
        // through to the casts): a failed dynamic_cast walks the class tree comparing names, and so does
        // type_info's own comparison of two different types.
        const char* type = typeid(*item.graphic).name();
        const size_t firstCommand = m_painter.recordedCount();
        if (type == typeid(ui::Image).name())
            DrawImage(static_cast<const ui::Image&>(*item.graphic), toPixels, place.rect, clip, memo);
        else if (type == typeid(ui::Text).name())
            DrawText(static_cast<const ui::Text&>(*item.graphic), toPixels, place.rect, clip, memo);
        else if (auto* image = dynamic_cast<const ui::Image*>(item.graphic))
            DrawImage(*image, toPixels, place.rect, clip, memo);
        else if (auto* text = dynamic_cast<const ui::Text*>(item.graphic))
            DrawText(*text, toPixels, place.rect, clip, memo);
        memo.frame = m_painter.frameId();
        memo.first = firstCommand;
        memo.count = m_painter.recordedCount() - firstCommand;
    }
    if (overlay && engine) {
        // Overlay rectangles are screen pixels from the top-left; local space here is screen pixels, y up.
        const auto& labels = engine->overlay().labels();
        if (m_laidOverlay.size() < labels.size()) m_laidOverlay.resize(labels.size());
        for (size_t i = 0; i < labels.size(); ++i) {
            const OverlayLabel& label = labels[i];
            Rect local{label.rect.x, screenH - label.rect.y - label.rect.height, label.rect.width, label.rect.height};
            LaidOverlay& laid = m_laidOverlay[i];
            const size_t firstCommand = m_painter.recordedCount();
            const bool same = laid.valid && laid.text == label.text && laid.fontSize == label.fontSize &&
                              laid.color == label.color && laid.local == local && laid.toPixels == worldToPixels;
            if (!same) {
                TextSettings st;
                st.fontSize = label.fontSize;
                st.color = label.color;
                st.richText = false;
                m_text.Layout(worldToPixels, local, ParseTextSpans(label.text, st.color, st.bold, st.richText), st,
                              {0, 0, 1 << 30, 1 << 30}, laid.quads);
                laid.valid = true;
                laid.text = label.text;
                laid.fontSize = label.fontSize;
                laid.color = label.color;
                laid.local = local;
                laid.toPixels = worldToPixels;
            }
            if (!same || !m_painter.Repeat(laid.frame, laid.first, laid.count))
                for (const Quad& q : laid.quads) m_painter.Draw(q);
            laid.frame = m_painter.frameId();
            laid.first = firstCommand;
            laid.count = m_painter.recordedCount() - firstCommand;
        }
    }
    m_painter.Finish();
    // Forget the layouts of labels no longer drawn once they outnumber the ones drawn.
    if (m_laidTexts.size() > 2 * m_textsThisRender + 64) {
        std::erase_if(m_laidTexts, [this](const auto& kv) { return kv.second.lastRender != m_renderCount; });
        ++m_cacheGeneration;
    }
}

void UiRenderer::FollowGraphics() {
    const auto& items = m_drawList->items();
    std::vector<ItemMemo>& followed = m_followedMemos;  // its storage kept from one collection to the next
    followed.clear();
    followed.resize(items.size());
    // Where each old graphic was, made only once several graphics in a row were not found near: a graphic new
    // to the list is found nowhere, and looking for it costs nothing more than the look a few places on.
    std::unordered_map<const void*, size_t> oldPlaces;
    size_t j = 0, missed = 0;
    const size_t old = m_memos.size();
    for (size_t i = 0; i < items.size(); ++i) {
        const void* graphic = items[i].graphic;
        if (!graphic) continue;
        // Most collections add or take a few graphics (a capsule under the finger, a label switched on): the
        // others follow in the same order, so the next one or one a few places on is this one.
        constexpr size_t kLookAhead = 8;
        size_t at = SIZE_MAX;
        for (size_t k = j; k < old && k < j + kLookAhead; ++k)
            if (m_memos[k].graphic == graphic) {
                at = k;
                break;
            }
        if (at == SIZE_MAX && ++missed >= kLookAhead) {
            if (oldPlaces.empty())
                for (size_t k = 0; k < old; ++k)
                    if (m_memos[k].graphic) oldPlaces.emplace(m_memos[k].graphic, k);
            if (auto it = oldPlaces.find(graphic); it != oldPlaces.end() && m_memos[it->second].graphic == graphic)
                at = it->second;
        }
        if (at == SIZE_MAX) continue;
        missed = 0;
        followed[i] = std::move(m_memos[at]);
        m_memos[at].graphic = nullptr;  // taken
        if (at >= j) j = at + 1;
    }
    m_memos.swap(followed);
}

int32_t UiRenderer::NodeOfPlace(int32_t place) {
    const auto& places = m_drawList->places();
    if (m_placeNodes[static_cast<size_t>(place)] >= 0) return m_placeNodes[static_cast<size_t>(place)];
    // The places above it that have no node yet, then their nodes from the top down: parents first.
    m_placeChain.clear();
    for (int32_t p = place; p >= 0 && m_placeNodes[static_cast<size_t>(p)] < 0;
         p = places[static_cast<size_t>(p)].parent)
        m_placeChain.push_back(p);
    for (size_t k = m_placeChain.size(); k-- > 0;) {
        const int32_t p = m_placeChain[k];
        const ui::DrawPlace& at = places[static_cast<size_t>(p)];
        const int32_t parent = at.parent >= 0 ? m_placeNodes[static_cast<size_t>(at.parent)] : -1;
        const SceneObject& object = *at.object;
        m_placeNodes[static_cast<size_t>(p)] = static_cast<int32_t>(m_nodes.size());
        m_nodes.push_back(
            {&object, object.rectTransform(), parent, m_stamp, PlaceFieldsOf(object, object.rectTransform())});
    }
    return m_placeNodes[static_cast<size_t>(place)];
}

void UiRenderer::UpdateNodes(size_t firstSeen, const Affine2& worldToPixels) {
    const uint64_t now = ++m_stamp;
    const auto& items = m_drawList->items();
    if (m_nodesCollection == m_drawList->collection() && m_nodesFirstSeen == firstSeen &&
        std::memcmp(&m_nodesWorldToPixels, &worldToPixels, sizeof worldToPixels) == 0 &&
        m_itemNodes.size() == items.size()) {
        // The draw list stands, so every object it reaches is still there to read.
        const size_t count = m_nodes.size();
        for (size_t i = 0; i < count; ++i) {
            // The fields of an object and of its rectangle are a few lines of memory each, far apart: ask for the
            // ones a few nodes on while this one is compared.
            constexpr size_t kAhead = 6;
            if (i + kAhead < count) {
                const TransformNode& ahead = m_nodes[i + kAhead];
                __builtin_prefetch(reinterpret_cast<const char*>(ahead.object) + 128);
                __builtin_prefetch(reinterpret_cast<const char*>(ahead.object) + 192);
                __builtin_prefetch(ahead.rect);
                __builtin_prefetch(reinterpret_cast<const char*>(ahead.rect) + 64);
            }
            TransformNode& node = m_nodes[i];
            if (!SamePlaceFields(*node.object, node.rect, node.fields)) {
                node.fields = PlaceFieldsOf(*node.object, node.rect);
                node.stamp = now;
            } else if (node.parent >= 0 && m_nodes[static_cast<size_t>(node.parent)].stamp == now) {
                node.stamp = now;
            }
        }
        return;
    }
    // Made anew: every node is new this frame, so no placement worked out before holds.
    m_nodesCollection = m_drawList->collection();
    m_nodesFirstSeen = firstSeen;
    m_nodesWorldToPixels = worldToPixels;
    // Nodes by the draw list's places, which name each object the items hang from and every one above it, parents
    // first: an object's node is found by its place, and a mask's, which is above what it clips, up its chain.
    const auto& places = m_drawList->places();
    m_nodes.clear();
    m_clipNodes.clear();
    m_placeNodes.assign(places.size(), -1);
    m_itemNodes.assign(items.size(), ItemNodes{});
    std::span<const RectTransform* const> lastClips;
    ItemNodes lastClipRange;
    bool lastClipsFound = true;
    for (size_t index = firstSeen; index < items.size(); ++index) {
        const ui::DrawItem& item = items[index];
        if (!item.owner || item.place < 0 || static_cast<size_t>(item.place) >= places.size() ||
            places[static_cast<size_t>(item.place)].object != item.owner)
            continue;  // not tracked: its place is worked out every frame
        if (item.clips.data() != lastClips.data() || item.clips.size() != lastClips.size()) {
            lastClips = item.clips;
            lastClipRange.firstClip = static_cast<uint32_t>(m_clipNodes.size());
            lastClipsFound = true;
            for (const RectTransform* c : item.clips) {
                int32_t p = item.place;
                while (p >= 0 && places[static_cast<size_t>(p)].object != c->sceneObject())
                    p = places[static_cast<size_t>(p)].parent;
                if (p < 0) {
                    lastClipsFound = false;
                    break;
                }
                m_clipNodes.push_back(NodeOfPlace(p));
            }
            lastClipRange.clipCount = static_cast<uint32_t>(m_clipNodes.size()) - lastClipRange.firstClip;
        }
        if (!lastClipsFound) continue;
        ItemNodes& nodes = m_itemNodes[index];
        nodes.node = NodeOfPlace(item.place);
        nodes.firstClip = lastClipRange.firstClip;
        nodes.clipCount = lastClipRange.clipCount;
    }
}

uint64_t UiRenderer::ItemStamp(size_t index) const {
    const ItemNodes& nodes = m_itemNodes[index];
    if (nodes.node < 0) return 0;
    // A node's stamp is never older than its parent's, and a change takes the newest stamp there is: the newest of
    // the item's nodes tells when its place last changed.
    uint64_t stamp = m_nodes[static_cast<size_t>(nodes.node)].stamp;
    for (uint32_t i = 0; i < nodes.clipCount; ++i)
        stamp = std::max(stamp, m_nodes[static_cast<size_t>(m_clipNodes[nodes.firstClip + i])].stamp);
    return stamp;
}

bool UiRenderer::CoversTargetOpaquely(const ui::DrawItem& item, const Affine2& worldToPixels,
                                      const RenderSurface& target) {
    if (!item.visible || !item.graphic || !item.owner || !item.owner->rectTransform()) return false;
    if (typeid(*item.graphic) != typeid(ui::Image)) return false;
    const auto& image = static_cast<const ui::Image&>(*item.graphic);
    if (image.color.a < 1 || image.type != ui::Image::Type::Simple || image.preserveAspect) return false;
    if (const ui::SpritePtr& sprite = image.activeSprite()) {
        uint64_t serial = 0;
        const Texture* texture = TextureFor(*sprite, serial);
        if (!texture || !texture->opaque()) return false;
    }
    const PixelRect whole{0, 0, target.width(), target.height()};
    for (const RectTransform* c : item.clips)
        if (!(Intersect(ClipOf(*c, worldToPixels), whole) == whole)) return false;
    const Affine2 m = worldToPixels * item.owner->WorldMatrix();
    if (m.b != 0 || m.c != 0) return false;  // turned or skewed
    const Rect r = item.owner->rectTransform()->rect();
    const Vec2 p0 = m.Apply({r.x, r.y}), p1 = m.Apply({r.x + r.width, r.y + r.height});
    return std::min(p0.x, p1.x) <= 0 && std::max(p0.x, p1.x) >= static_cast<float>(whole.width) &&
           std::min(p0.y, p1.y) <= 0 && std::max(p0.y, p1.y) >= static_cast<float>(whole.height);
}

void UiRenderer::DrawImage(const ui::Image& image, const Affine2& toPixels, const Rect& rect, PixelRect clip,
                           ItemMemo& memo) {
    const ui::SpritePtr& sprite = image.activeSprite();
    const Texture* texture = nullptr;
    uint64_t serial = 0;
    if (sprite) {
        if (memo.texture && memo.pixels == sprite->pixels.get() && SameOwner(memo.owner, sprite->pixels)) {
            texture = memo.texture;
            serial = memo.textureSerial;
        } else {
            texture = TextureFor(*sprite, serial);
            const void* graphic = memo.graphic;
            memo = ItemMemo{};
            memo.graphic = graphic;
            memo.generation = m_cacheGeneration;
            if (texture) {
                memo.pixels = sprite->pixels.get();
                memo.owner = sprite->pixels;
                memo.texture = texture;
                memo.textureSerial = serial;
            }
        }
        if (!texture) return;  // a picture that did not load draws nothing rather than a white box
    }
    const ImageInputs inputs{serial,
                             sprite ? sprite->border : ui::SpriteBorder{},
                             image.color,
                             toPixels,
                             rect,
                             clip,
                             static_cast<int>(image.type),
                             static_cast<int>(image.fillMethod),
                             image.fillOrigin,
                             image.fillClockwise,
                             image.preserveAspect,
                             image.fillAmount};
    if (memo.frame != 0 && memo.image == inputs && m_painter.Repeat(memo.frame, memo.first, memo.count)) return;
    memo.image = inputs;
    Quad q;
    q.toPixels = toPixels;
    q.local = inputs.rect;
    q.texture = texture;
    q.textureSerial = serial;
    q.color = image.color;
    q.clip = clip;
    using Type = ui::Image::Type;
    using Fill = ui::Image::FillMethod;
    if (image.preserveAspect && texture && image.type != Type::Sliced) {
        float aspect = static_cast<float>(texture->width()) / static_cast<float>(texture->height());
        Rect& r = q.local;
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r.x += (r.width - w) / 2, r.width = w;
        } else {
            float h = r.width / aspect;
            r.y += (r.height - h) / 2, r.height = h;
        }
    }
    const ui::SpriteBorder b = inputs.border;
    if (image.type == Type::Sliced && texture && (b.left > 0 || b.right > 0 || b.top > 0 || b.bottom > 0)) {
        const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
        const float border[4] = {b.left, b.bottom, b.right, b.top};
        const float borderUv[4] = {b.left / w, b.bottom / h, b.right / w, b.top / h};
        m_painter.DrawSliced(q, border, borderUv);
        return;
    }
    if (image.type == Type::Filled) {
        switch (image.fillMethod) {
            case Fill::Horizontal:
                Painter::CropStraightFill(q, true, image.fillOrigin, image.fillAmount);
                break;
            case Fill::Vertical:
                Painter::CropStraightFill(q, false, image.fillOrigin, image.fillAmount);
                break;
            case Fill::Radial90:
                q.radial = RadialFill::Radial90;
                break;
            case Fill::Radial180:
                q.radial = RadialFill::Radial180;
                break;
            case Fill::Radial360:
                q.radial = RadialFill::Radial360;
                break;
        }
        q.fillOrigin = image.fillOrigin;
        q.fillClockwise = image.fillClockwise;
        q.fillAmount = image.fillAmount;
        if (q.radial != RadialFill::None) {
            // The UI numbers radial-360 origins bottom, left, top, right; the painter bottom, right, top, left.
            if (q.radial == RadialFill::Radial360 && (q.fillOrigin == 1 || q.fillOrigin == 3))
                q.fillOrigin = 4 - q.fillOrigin;
        }
    }
    m_painter.Draw(q);
}

void UiRenderer::DrawText(const ui::Text& text, const Affine2& toPixels, const Rect& rect, PixelRect clip,
                          ItemMemo& memo) {
    if (text.text.empty()) return;
    const bool bold =
        text.fontStyle == ui::Text::FontStyle::Bold || text.fontStyle == ui::Text::FontStyle::BoldAndItalic;
    const bool wrap = text.horizontalOverflow == ui::Text::HorizontalOverflow::Wrap;
    const bool truncate = text.verticalOverflow == ui::Text::VerticalOverflow::Truncate;
    if (!memo.laid) memo.laid = &m_laidTexts[&text];
    LaidText& laid = *memo.laid;
    laid.lastRender = m_renderCount;
    ++m_textsThisRender;
    const bool same = laid.valid && laid.text == text.text && laid.color == text.color &&
                      laid.fontSize == text.fontSize && laid.fontStyle == static_cast<int>(text.fontStyle) &&
                      laid.alignment == static_cast<int>(text.alignment) && laid.richText == text.richText &&
                      laid.wrap == wrap && laid.truncate == truncate && laid.lineSpacing == text.lineSpacing &&
                      laid.letterSpacing == text.letterSpacing && laid.toPixels == toPixels && laid.rect == rect &&
                      laid.clip == clip;
    if (!same) {
        TextSettings st;
        st.fontSize = text.fontSize;
        st.color = text.color;
        st.align = text.alignment;
        st.wrap = wrap;
        st.truncate = truncate;
        st.bold = bold;
        st.lineSpacing = text.lineSpacing;
        st.letterSpacing = text.letterSpacing;
        std::vector<TextSpan> spans;
        for (auto& run : text.Runs()) spans.push_back({run.text, run.color, st.bold});
        m_text.Layout(toPixels, rect, spans, st, clip, laid.quads);
        laid.valid = true;
        laid.text = text.text;
        laid.color = text.color;
        laid.fontSize = text.fontSize;
        laid.fontStyle = static_cast<int>(text.fontStyle);
        laid.alignment = static_cast<int>(text.alignment);
        laid.richText = text.richText;
        laid.wrap = wrap;
        laid.truncate = truncate;
        laid.lineSpacing = text.lineSpacing;
        laid.letterSpacing = text.letterSpacing;
        laid.toPixels = toPixels;
        laid.rect = rect;
        laid.clip = clip;
    }
    if (same && memo.frame != 0 && m_painter.Repeat(memo.frame, memo.first, memo.count)) return;
    for (const Quad& q : laid.quads) m_painter.Draw(q);
}

}  // namespace engine
