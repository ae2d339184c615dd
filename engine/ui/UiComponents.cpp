/*
 * Builds UI components from the JSON properties of a template and registers the builders by type
 * name. A loader makes a component with its defaults, overwrites the fields whose keys are present
 * and hands ownership to the caller, so a missing or badly shaped value costs one field and not
 * the component. Loaders do not see the object tree: references to other objects are stored as
 * path strings for later, while the sprites of images are resolved at once. Enum values are
 * matched by their position in a list of names.
 */
#include "engine/ui/UiComponents.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/SkeletonAnimation.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiJson.h"

namespace engine::ui {

namespace {

using Json = ComponentRegistry::Json;

// Shared by a text's alignment and a grid's childAlignment. ReadEnum casts the position found to
// the enum, so the order must stay that of TextAnchor: "MiddleCenter" is entry 4, as in the enum.
constexpr const char* kAnchors[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                    "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};

// Takes the fields as the component's constructor left them, so a type's own default survives an
// absent key: a SkeletonAnimation stays raycastTarget = false unless its template says otherwise.
void ReadGraphic(const Json& p, const char* type, Graphic& g) {
    ReadColor(p, type, "color", g.color);
    ReadBool(p, type, "raycastTarget", g.raycastTarget);
}

// The target graphic is kept as a path because the object it names cannot be looked up from the
// properties alone; the reference is resolved when the object is created.
void ReadSelectable(const Json& p, const char* type, Selectable& s) {
    ReadBool(p, type, "interactable", s.interactable);
    ReadString(p, type, "targetGraphic", s.targetGraphicPath);
}

// Null when the key is absent, empty or not a string, since `path` then stays empty; ResolveSprite
// is called just for a real path.
SpritePtr ReadSprite(const Json& p, const char* type, const char* key) {
    std::string path;
    ReadString(p, type, key, path);
    return path.empty() ? nullptr : Image::ResolveSprite(path);
}

// The fields are read independently, so a template may give, say, sizeDelta alone and keep the
// default anchors and pivot. Depth has a key of its own because the position is a two-part vector.
std::unique_ptr<Component> LoadRectTransform(const Json& p) {
    auto c = std::make_unique<RectTransform>();
    const char* t = "RectTransform";
    ReadVec2(p, t, "anchorMin", c->anchorMin);
    ReadVec2(p, t, "anchorMax", c->anchorMax);
    ReadVec2(p, t, "pivot", c->pivot);
    ReadVec2(p, t, "anchoredPosition", c->anchoredPosition);
    ReadFloat(p, t, "anchoredZ", c->anchoredZ);
    ReadVec2(p, t, "sizeDelta", c->sizeDelta);
    return c;
}

std::unique_ptr<Component> LoadCanvas(const Json& p) {
    auto c = std::make_unique<Canvas>();
    ReadInt(p, "Canvas", "sortingOrder", c->sortingOrder);
    ReadBool(p, "Canvas", "overrideSorting", c->overrideSorting);
    return c;
}

std::unique_ptr<Component> LoadCanvasScaler(const Json& p) {
    auto c = std::make_unique<CanvasScaler>();
    const char* t = "CanvasScaler";
    // The names stand for positions: "ScaleWithScreenSize" is read as 1 and cast to the mode.
    // Reordering the list would change what existing templates mean.
    ReadEnum(p, t, "uiScaleMode", {"ConstantPixelSize", "ScaleWithScreenSize"}, c->uiScaleMode);
    ReadVec2(p, t, "referenceResolution", c->referenceResolution);
    ReadFloat(p, t, "matchWidthOrHeight", c->matchWidthOrHeight);
    ReadFloat(p, t, "scaleFactor", c->scaleFactor);
    return c;
}

std::unique_ptr<Component> LoadImage(const Json& p) {
    auto c = std::make_unique<Image>();
    const char* t = "Image";
    ReadGraphic(p, t, *c);
    c->sprite = ReadSprite(p, t, "sprite");
    c->overrideSprite = ReadSprite(p, t, "overrideSprite");
    // "type" names the component in a template, so the image kind has a key of its own.
    ReadEnum(p, t, "imageType", {"Simple", "Sliced", "Tiled", "Filled"}, c->type);
    ReadEnum(p, t, "fillMethod", {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"}, c->fillMethod);
    ReadInt(p, t, "fillOrigin", c->fillOrigin);
    ReadBool(p, t, "fillClockwise", c->fillClockwise);
    // The amount is applied through its setter, which needs a local to read into. It starts from
    // the current value, so an absent key passes the default back unchanged.
    float fill = c->fillAmount;
    ReadFloat(p, t, "fillAmount", fill);
    c->SetFillAmount(fill);
    ReadBool(p, t, "fillCenter", c->fillCenter);
    ReadBool(p, t, "preserveAspect", c->preserveAspect);
    // The material is an optional object of named integers. A value of another shape is logged and
    // the rest of the image still loads.
    if (auto it = p.find("material"); it != p.end()) {
        if (!it->is_object()) {
            Log::Error("Image: property 'material' is not an object of integers; default kept");
        } else {
            for (auto& [name, v] : it->items()) {
                // Checked entry by entry, so one bad value does not cost the others. The test is
                // on the JSON type: 1 is accepted, while 1.0 and true are logged and left out.
                if (v.is_number_integer())
                    c->material.SetInt(name, v.get<int>());
                else
                    Log::Error("Image: material property '" + name + "' is not an integer; left out");
            }
        }
    }
    return c;
}

// The texture goes through the same sprite reader as an Image's pictures, so it is null when no
// path is given.
std::unique_ptr<Component> LoadRawImage(const Json& p) {
    auto c = std::make_unique<RawImage>();
    ReadGraphic(p, "RawImage", *c);
    c->texture = ReadSprite(p, "RawImage", "texture");
    return c;
}

std::unique_ptr<Component> LoadText(const Json& p) {
    auto c = std::make_unique<Text>();
    const char* t = "Text";
    ReadGraphic(p, t, *c);
    ReadString(p, t, "text", c->text);
    ReadString(p, t, "font", c->font);
    ReadInt(p, t, "fontSize", c->fontSize);
    // The list follows the declaration of Text::FontStyle, as the position is cast to it: "Italic"
    // is 2. The two overflow lists below follow their enums in the same way.
    ReadEnum(p, t, "fontStyle", {"Normal", "Bold", "Italic", "BoldAndItalic"}, c->fontStyle);
    ReadEnum(p, t, "alignment", kAnchors, c->alignment);
    ReadBool(p, t, "richText", c->richText);
    ReadEnum(p, t, "horizontalOverflow", {"Wrap", "Overflow"}, c->horizontalOverflow);
    ReadEnum(p, t, "verticalOverflow", {"Truncate", "Overflow"}, c->verticalOverflow);
    ReadFloat(p, t, "lineSpacing", c->lineSpacing);
    ReadFloat(p, t, "letterSpacing", c->letterSpacing);
    return c;
}

std::unique_ptr<Component> LoadButton(const Json& p) {
    auto c = std::make_unique<Button>();
    ReadSelectable(p, "Button", *c);
    return c;
}

// The check mark and the group stay paths here; the live references are made when the object is
// created.
std::unique_ptr<Component> LoadToggle(const Json& p) {
    auto c = std::make_unique<Toggle>();
    const char* t = "Toggle";
    ReadSelectable(p, t, *c);
    // Read into a local because the state is private to the toggle. An absent key leaves it off,
    // and the setter used does not notify, so loading a template is not reported as a change.
    bool on = false;
    ReadBool(p, t, "isOn", on);
    c->SetIsOnWithoutNotify(on);
    ReadString(p, t, "graphic", c->graphicPath);
    ReadString(p, t, "group", c->groupPath);
    return c;
}

std::unique_ptr<Component> LoadToggleGroup(const Json& p) {
    auto c = std::make_unique<ToggleGroup>();
    ReadBool(p, "ToggleGroup", "allowSwitchOff", c->allowSwitchOff);
    return c;
}

// The label and the placeholder are stored as paths to other objects. The starting text is set
// without notifying, as a toggle's state is.
std::unique_ptr<Component> LoadInputField(const Json& p) {
    auto c = std::make_unique<InputField>();
    const char* t = "InputField";
    ReadSelectable(p, t, *c);
    ReadInt(p, t, "characterLimit", c->characterLimit);
    ReadString(p, t, "textComponent", c->textComponentPath);
    ReadString(p, t, "placeholder", c->placeholderPath);
    std::string text;
    ReadString(p, t, "text", text);
    c->SetTextWithoutNotify(text);
    return c;
}

// Content, viewport and both scrollbars are other objects, so they are read as paths; the
// remaining keys are plain settings of the scrolling itself.
std::unique_ptr<Component> LoadScrollRect(const Json& p) {
    auto c = std::make_unique<ScrollRect>();
    const char* t = "ScrollRect";
    ReadString(p, t, "content", c->contentPath);
    ReadString(p, t, "viewport", c->viewportPath);
    ReadString(p, t, "horizontalScrollbar", c->horizontalScrollbarPath);
    ReadString(p, t, "verticalScrollbar", c->verticalScrollbarPath);
    ReadBool(p, t, "horizontal", c->horizontal);
    ReadBool(p, t, "vertical", c->vertical);
    ReadEnum(p, t, "movementType", {"Unrestricted", "Elastic", "Clamped"}, c->movementType);
    ReadFloat(p, t, "elasticity", c->elasticity);
    ReadBool(p, t, "inertia", c->inertia);
    ReadFloat(p, t, "decelerationRate", c->decelerationRate);
    return c;
}

std::unique_ptr<Component> LoadScrollbar(const Json& p) {
    auto c = std::make_unique<Scrollbar>();
    const char* t = "Scrollbar";
    ReadSelectable(p, t, *c);
    ReadEnum(p, t, "direction", {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"}, c->direction);
    ReadString(p, t, "handleRect", c->handleRectPath);
    ReadInt(p, t, "numberOfSteps", c->numberOfSteps);
    // Size and value sit behind accessors, so they are copied out, overwritten where the template
    // has a key, and set again. With just "size" given, the value written back is the one the new
    // scrollbar had.
    float size = c->size(), value = c->value();
    ReadFloat(p, t, "size", size);
    ReadFloat(p, t, "value", value);
    c->SetSize(size);
    // Set without notifying, so building the scrollbar does not announce a scroll.
    c->SetValueWithoutNotify(value);
    return c;
}

std::unique_ptr<Component> LoadCanvasGroup(const Json& p) {
    auto c = std::make_unique<CanvasGroup>();
    ReadBool(p, "CanvasGroup", "interactable", c->interactable);
    return c;
}

std::unique_ptr<Component> LoadMask(const Json& p) {
    auto c = std::make_unique<Mask>();
    ReadBool(p, "Mask", "showMaskGraphic", c->showMaskGraphic);
    return c;
}

std::unique_ptr<Component> LoadGrid(const Json& p) {
    auto c = std::make_unique<GridLayoutGroup>();
    const char* t = "GridLayoutGroup";
    // Padding is a nested object whose sides are read one by one: {"left": 8} changes the left
    // side and keeps the other three defaults. Errors inside it are logged under the grid's type
    // name.
    if (auto it = p.find("padding"); it != p.end()) {
        if (it->is_object()) {
            ReadInt(*it, t, "left", c->padding.left);
            ReadInt(*it, t, "right", c->padding.right);
            ReadInt(*it, t, "top", c->padding.top);
            ReadInt(*it, t, "bottom", c->padding.bottom);
        } else {
            Log::Error("GridLayoutGroup: property 'padding' is not an object; default kept");
        }
    }
    ReadVec2(p, t, "cellSize", c->cellSize);
    ReadVec2(p, t, "spacing", c->spacing);
    ReadEnum(p, t, "startCorner", {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"}, c->startCorner);
    ReadEnum(p, t, "startAxis", {"Horizontal", "Vertical"}, c->startAxis);
    ReadEnum(p, t, "childAlignment", kAnchors, c->childAlignment);
    ReadEnum(p, t, "constraint", {"Flexible", "FixedColumnCount", "FixedRowCount"}, c->constraint);
    ReadInt(p, t, "constraintCount", c->constraintCount);
    return c;
}

// The axes are independent, so a template can fit the height to the content and leave the width
// alone.
std::unique_ptr<Component> LoadFitter(const Json& p) {
    auto c = std::make_unique<ContentSizeFitter>();
    ReadEnum(p, "ContentSizeFitter", "horizontalFit", {"Unconstrained", "PreferredSize"}, c->horizontalFit);
    ReadEnum(p, "ContentSizeFitter", "verticalFit", {"Unconstrained", "PreferredSize"}, c->verticalFit);
    return c;
}

// Unlike an Image's sprite, previewSprite is kept as the name it was given; no sprite is resolved
// here.
std::unique_ptr<Component> LoadSkeleton(const Json& p) {
    auto c = std::make_unique<SkeletonAnimation>();
    const char* t = "SkeletonAnimation";
    ReadGraphic(p, t, *c);
    ReadString(p, t, "skeletonDataName", c->skeletonDataName);
    ReadString(p, t, "animationName", c->animationName);
    ReadString(p, t, "previewSprite", c->previewSprite);
    ReadBool(p, t, "loop", c->loop);
    ReadFloat(p, t, "timeScale", c->timeScale);
    return c;
}

// Position is meaning here too: "Linear" is 0, "OutQuad" 5 and "Flash" 22. The order must match
// the type of Animator::Motion's ease; a name inserted in the middle would shift those after it.
constexpr const char* kEases[] = {"Linear",     "InSine",    "OutSine",    "InOutSine",    "InQuad",  "OutQuad",
                                  "InOutQuad",  "InCubic",   "OutCubic",   "InOutCubic",   "InQuart", "OutQuart",
                                  "InOutQuart", "InExpo",    "OutExpo",    "InOutExpo",    "InBack",  "OutBack",
                                  "InOutBack",  "InElastic", "OutElastic", "InOutElastic", "Flash"};

// "states": {"<trigger>": [{"path", "property", "by", "to", "delay", "duration", "ease"}, ...]}.
std::unique_ptr<Component> LoadAnimator(const Json& p) {
    auto c = std::make_unique<Animator>();
    ReadString(p, "Animator", "controllerName", c->controllerName);
    const auto states = p.find("states");
    // An animator without states is valid and keeps just its controller name.
    if (states == p.end()) return c;
    if (!states->is_object()) {
        Log::Error("Animator: property 'states' is not an object");
        return c;
    }
    for (const auto& [trigger, list] : states->items()) {
        std::vector<Animator::Motion> motions;
        // The loop body has braces, so the else further down pairs with this test and not with the
        // one inside the loop.
        if (list.is_array())
            for (const auto& m : list) {
                // An entry that is not an object is passed over; its neighbours still load.
                if (!m.is_object()) continue;
                // A new motion for each entry, so keys left out fall back to the defaults and not
                // to the values of the entry before.
                Animator::Motion motion;
                ReadString(m, "Animator", "path", motion.path);
                ReadString(m, "Animator", "property", motion.property);
                ReadFloat(m, "Animator", "by", motion.by);
                ReadFloat(m, "Animator", "to", motion.to);
                ReadFloat(m, "Animator", "delay", motion.delay);
                ReadFloat(m, "Animator", "duration", motion.duration);
                ReadEnum(m, "Animator", "ease", kEases, motion.ease);
                motions.push_back(std::move(motion));
            }
        else
            Log::Error("Animator: state '" + trigger + "' is not a list of motions");
        // The trigger is set whatever its value was; one that was not a list ends up with no
        // motions. Moving the list is fine because the next trigger starts with a new one.
        c->states.Set(trigger, std::move(motions));
    }
    return c;
}

// For component types without template properties. It takes the properties and ignores them so
// that it has the same signature as the other loaders and can be registered like them.
template <typename T>
std::unique_ptr<Component> LoadPlain(const Json&) {
    return std::make_unique<T>();
}

}  // namespace

// The string is the type name a template uses for the component, so renaming one here breaks the
// templates that use it. A new component type needs a loader above and a line here; a type without
// properties can use LoadPlain, as RectMask2D does.
void RegisterUiComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Register("RectTransform", LoadRectTransform);
    r.Register("Canvas", LoadCanvas);
    r.Register("CanvasScaler", LoadCanvasScaler);
    r.Register("Image", LoadImage);
    r.Register("RawImage", LoadRawImage);
    r.Register("Text", LoadText);
    r.Register("Button", LoadButton);
    r.Register("Toggle", LoadToggle);
    r.Register("ToggleGroup", LoadToggleGroup);
    r.Register("InputField", LoadInputField);
    r.Register("ScrollRect", LoadScrollRect);
    r.Register("Scrollbar", LoadScrollbar);
    r.Register("CanvasGroup", LoadCanvasGroup);
    r.Register("Mask", LoadMask);
    r.Register("RectMask2D", LoadPlain<RectMask2D>);
    r.Register("GridLayoutGroup", LoadGrid);
    r.Register("ContentSizeFitter", LoadFitter);
    r.Register("SkeletonAnimation", LoadSkeleton);
    r.Register("Animator", LoadAnimator);
}

}  // namespace engine::ui
