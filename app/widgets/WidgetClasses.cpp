/*
 * Ties component names to loaders that build a widget and fill its fields from template JSON.
 * RegisterWidgetClasses hands each loader to the registry, which keeps it for later use. The
 * helpers above it read the scroll view settings shared by two widgets and lists of strings.
 * Loaders only set up data; scene paths are stored as text because the objects they name are
 * looked up once the component is created.
 */
#include "app/widgets/WidgetClasses.h"

#include <memory>

#include "app/widgets/CanvuiSpriteAnimation.h"
#include "app/widgets/EventTriggerListener.h"
#include "app/widgets/GridLayout.h"
#include "app/widgets/OutLog.h"
#include "app/widgets/PooledScrollRect.h"
#include "app/widgets/ScrollMenuControl.h"
#include "app/widgets/TextSpacing.h"
#include "app/widgets/TypewriterEffect.h"
#include "app/widgets/VHScrollRect.h"
#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiJson.h"

namespace {

using Json = engine::ComponentRegistry::Json;
using engine::ui::ReadBool;
using engine::ui::ReadFloat;
using engine::ui::ReadInt;
using engine::ui::ReadString;

// The scroll view's own properties, as the toolkit's loader reads them.
void ReadScrollRect(const Json& p, const char* t, engine::ui::ScrollRect& c) {
    // Takes the base class, so VHScrollRect and PooledScrollRect share one reader; t is the
    // widget's own name, handed on to each read.
    ReadString(p, t, "content", c.contentPath);
    ReadString(p, t, "viewport", c.viewportPath);
    ReadString(p, t, "horizontalScrollbar", c.horizontalScrollbarPath);
    ReadString(p, t, "verticalScrollbar", c.verticalScrollbarPath);
    ReadBool(p, t, "horizontal", c.horizontal);
    ReadBool(p, t, "vertical", c.vertical);
    engine::ui::ReadEnum(p, t, "movementType", {"Unrestricted", "Elastic", "Clamped"}, c.movementType);
    ReadFloat(p, t, "elasticity", c.elasticity);
    ReadBool(p, t, "inertia", c.inertia);
    ReadFloat(p, t, "decelerationRate", c.decelerationRate);
}

// A list of strings under key; entries that are not strings are left out with a log line.
std::vector<std::string> ReadStrings(const Json& p, const char* t, const char* key) {
    std::vector<std::string> out;
    auto it = p.find(key);
    // A missing key is normal and gives an empty list without a log line; a value of the wrong
    // kind gives an empty list with a warning.
    if (it == p.end()) return out;
    if (!it->is_array()) {
        engine::Log::Warning(std::string(t) + ": property '" + key + "' is not a list");
        return out;
    }
    for (auto& v : *it) {
        // A skipped entry moves the later ones up one place, which matters for BtnImages, where
        // the position decides which mark an image is.
        if (v.is_string())
            out.push_back(v.get<std::string>());
        else
            engine::Log::Warning(std::string(t) + ": property '" + key + "' has an entry that is not a text");
    }
    return out;
}

// The name is the key the loader is stored under, so it has to match the component name used in
// templates.
void Register(const char* name, engine::ComponentRegistry::Loader loader) {
    engine::ComponentRegistry::Instance().Register(name, std::move(loader));
}

}  // namespace

void RegisterWidgetClasses() {
    Register("EventTriggerListener", [](const Json&) { return std::make_unique<EventTriggerListener>(); });
    Register("OutLog", [](const Json&) { return std::make_unique<OutLog>(); });
    Register("CanvuiSpriteAnimation", [](const Json& p) {
        auto c = std::make_unique<CanvuiSpriteAnimation>();
        const char* t = "CanvuiSpriteAnimation";
        ReadFloat(p, t, "FPS", c->FPS);
        ReadBool(p, t, "AutoPlay", c->AutoPlay);
        ReadBool(p, t, "Loop", c->Loop);
        // The key is spelled like the field; templates must use this same spelling.
        ReadBool(p, t, "Foward", c->Foward);
        // Sprites are resolved here, while loading, and keep the list's order as the frame order.
        for (auto& path : ReadStrings(p, t, "SpriteFrames"))
            c->SpriteFrames.push_back(engine::ui::Image::ResolveSprite(path));
        return c;
    });
    Register("TextSpacing", [](const Json& p) {
        auto c = std::make_unique<TextSpacing>();
        ReadFloat(p, "TextSpacing", "_textSpacing", c->_textSpacing);
        return c;
    });
    Register("TypewriterEffect", [](const Json& p) {
        auto c = std::make_unique<TypewriterEffect>();
        // The local starts from the field's default, so the default stands if the read leaves it
        // untouched. The component raises values below 1 to 1 when it starts.
        int cps = c->charsPerSecond;
        ReadInt(p, "TypewriterEffect", "charsPerSecond", cps);
        c->charsPerSecond = cps;
        return c;
    });
    Register("GridLayout", [](const Json& p) {
        auto c = std::make_unique<GridLayout>();
        const char* t = "GridLayout";
        // The integers pass through locals that begin with the defaults and are copied back after
        // the reads; leftOffset is a float and is read straight into its field.
        int columns = c->columns, h = c->hSpacing, v = c->vSpacing;
        ReadInt(p, t, "columns", columns);
        ReadInt(p, t, "hSpacing", h);
        ReadInt(p, t, "vSpacing", v);
        c->columns = columns, c->hSpacing = h, c->vSpacing = v;
        ReadFloat(p, t, "leftOffset", c->leftOffset);
        return c;
    });
    Register("ScrollMenuControl", [](const Json& p) {
        auto c = std::make_unique<ScrollMenuControl>();
        // Only the paths are kept here; OnCreated resolves them relative to the component's
        // object.
        ReadString(p, "ScrollMenuControl", "m_Scrollbar", c->scrollbarPath);
        c->btnImagePaths = ReadStrings(p, "ScrollMenuControl", "BtnImages");
        return c;
    });
    Register("VHScrollRect", [](const Json& p) {
        auto c = std::make_unique<VHScrollRect>();
        // The shared settings come first, then the one property of this class. The enclosing view
        // is not read from the template, since OnCreated finds it.
        ReadScrollRect(p, "VHScrollRect", *c);
        ReadBool(p, "VHScrollRect", "isVertical", c->isVertical);
        return c;
    });
    Register("PooledScrollRect", [](const Json& p) {
        auto c = std::make_unique<PooledScrollRect>();
        // Only the scroll settings come from the template; the item callback and index limit are
        // left for the owner to set in code.
        ReadScrollRect(p, "PooledScrollRect", *c);
        return c;
    });
}
